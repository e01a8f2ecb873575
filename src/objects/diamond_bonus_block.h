// Diamond_Bonus_Block: the diamond that rises 3.2 out of a block in 1 s, then bobs 0.35 down and back once a
// second until the player takes it (tag "Diamond") or 10 s have passed, when it goes.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace leap {

class Diamond_Bonus_Block final : public ComponentT<Diamond_Bonus_Block> {
 public:
  LEAP_TYPE(Diamond_Bonus_Block)

  static constexpr float kRise = 3.2f, kBob = 0.35f, kLifeSeconds = 10;

  static void describe(TypeBuilder<Diamond_Bonus_Block>& t);

  void awake() override;
  // Tween completion of the rise: starts the bobbing and the life-time.
  void Animate();

 private:
  Routine DestroyLater();
};

}  // namespace leap
