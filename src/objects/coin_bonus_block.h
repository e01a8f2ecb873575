// Coin_Bonus_Block: the coin that pops out of a bonus block. It pays at once (50 points and one coin, with the
// coin sound), jumps 2 above the block, flies 2.8 higher in 0.3 s and drops back to 2 above the block in the
// next 0.3 s, where "Destroy" removes it. It needs no collecting.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class Coin_Bonus_Block final : public ComponentT<Coin_Bonus_Block> {
 public:
  LEAP_TYPE(Coin_Bonus_Block)

  static constexpr int kPoints = 50;
  static constexpr float kJump = 2, kFlight = 2.8f, kFlightSeconds = 0.3f;

  static void describe(TypeBuilder<Coin_Bonus_Block>& t);

  void awake() override;
  // Tween completion: removes the coin.
  void Destroy();
};

}  // namespace leap
