// HudDigits: the score and the coin balance as numbers beside their bars, and the balance in the store's coin
// line ("Coins: 37"). The bars say how far; the numbers say how much.
//
// It reads GameManager's score and coins after the frame's work (every change to them goes through the HUD's
// update operations during the frame) and rewrites a text only when its number changed, so an idle HUD builds
// no strings.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_text.h"

namespace leap {

class HudDigits final : public ComponentT<HudDigits> {
 public:
  LEAP_TYPE(HudDigits)

  Ref<Text> scoreDigits;  // beside the score bar
  Ref<Text> coinsDigits;  // beside the coin bar
  Ref<Text> storeCoins;   // the store's coin line

  static void describe(TypeBuilder<HudDigits>& t);

  void start() override { lateUpdate(); }
  void lateUpdate() override;

 private:
  int shownScore_ = -1, shownCoins_ = -1;
};

}  // namespace leap
