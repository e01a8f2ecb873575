/*
 * Copies GameManager's score and coins into the HUD texts after comparing them with the numbers
 * last shown. Those start at -1, so the pass made from start() already fills the texts for any
 * balance from 0 up.
 */
#include "ui/hud_digits.h"

#include <string>

#include "config/static_strings.h"
#include "state/game_manager.h"

namespace leap {

void HudDigits::describe(TypeBuilder<HudDigits>& t) {
  t.field("scoreDigits", &HudDigits::scoreDigits)
      .field("coinsDigits", &HudDigits::coinsDigits)
      .field("storeCoins", &HudDigits::storeCoins);
}

void HudDigits::lateUpdate() {
  const GameManager& g = GameManager::Instance();
  if (g.score != shownScore_) {
    shownScore_ = g.score;
    if (Text* t = scoreDigits.get()) t->text = std::to_string(g.score);
  }
  if (g.coins != shownCoins_) {
    shownCoins_ = g.coins;
    // Built once, for both coin texts.
    const std::string n = std::to_string(g.coins);
    if (Text* t = coinsDigits.get()) t->text = n;
    if (Text* t = storeCoins.get()) t->text = StaticStrings::coinsText + " " + n;
  }
}

LEAP_COMPONENT(HudDigits)

}  // namespace leap
