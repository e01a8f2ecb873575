/*
 * Moves a diamond in two stages: awake starts the rise, whose completion calls Animate by name,
 * and Animate starts both the endless bobbing and the timed removal.
 */
#include "objects/diamond_bonus_block.h"

#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace leap {

void Diamond_Bonus_Block::describe(TypeBuilder<Diamond_Bonus_Block>& t) {
  t.op("Animate", &Diamond_Bonus_Block::Animate);
}

void Diamond_Bonus_Block::awake() {
  TweenParams p;
  p.time = 1;
  p.ease = Ease::Linear;
  p.onComplete = "Animate";
  world().tweens().moveBy(&entity(), {0, kRise, 0}, p);
}

void Diamond_Bonus_Block::Animate() {
  const Vec3 at = entity().position();
  TweenParams p;
  p.time = 1;
  p.ease = Ease::Linear;
  p.loop = LoopType::Loop;
  // The path ends where it began, so the loop repeats without a jump. A diamond made at y 0 has
  // risen to 3.2 and dips to 2.85.
  world().tweens().movePath(&entity(), {{at.x, at.y - kBob, at.z}, at}, p);
  startRoutine(DestroyLater());
}

Routine Diamond_Bonus_Block::DestroyLater() {
  co_await WaitSeconds(kLifeSeconds);
  world().destroy(&entity());
}

LEAP_COMPONENT(Diamond_Bonus_Block)

}  // namespace leap
