/*
 * Ties the methods of CallProbe to the names they can be called by, from score, coin and time
 * texts to sounds and music. Tests ask the probe for such names through has and count.
 */
#include "player_fixture.h"

namespace leap::test {

void CallProbe::describe(TypeBuilder<CallProbe>& t) {
  using C = CallProbe;
  // The compiler does not check a string against its method, so renaming a method means changing
  // its string as well.
  t.op("UpdateScoreText", &C::UpdateScoreText)
      .op("ResetScoreText", &C::ResetScoreText)
      .op("UpdateCoinsText", &C::UpdateCoinsText)
      .op("ResetCoinsText", &C::ResetCoinsText)
      .op("UpdateTimeText", &C::UpdateTimeText)
      .op("ShowHurryUpText", &C::ShowHurryUpText)
      .op("TimeoutShow", &C::TimeoutShow)
      .op("GameOverShow", &C::GameOverShow)
      .op("PlayJumpNormalSound", &C::PlayJumpNormalSound)
      .op("PlayJumpWaterSound", &C::PlayJumpWaterSound)
      .op("PlayEnemyStompSound", &C::PlayEnemyStompSound)
      .op("PlayCoinSound", &C::PlayCoinSound)
      .op("PlayPlayerGrowupSound", &C::PlayPlayerGrowupSound)
      .op("PlayPlayerDecreaseSound", &C::PlayPlayerDecreaseSound)
      .op("PlayGameOverSound", &C::PlayGameOverSound)
      .op("PlayRunningTimeSound", &C::PlayRunningTimeSound)
      .op("PlayWeaponseEmptySound", &C::PlayWeaponseEmptySound)
      .op("MuteMusic", &C::MuteMusic);
}

}  // namespace leap::test
