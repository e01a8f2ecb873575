// EnemyGhost: comes down from above the view once it is less than startWhenDistance ahead of the camera,
// 0.32 units a frame, until it is below the player's height + 1.5 while the player is not falling. Then it
// hovers half a second (its cry warns the player), and sweeps 62 units to the left in 4 s, where it vanishes.
// It passes just over a small hero standing on the ground; a big or jumping hero has to duck or shoot it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace leap {

class EnemyControllerBase;

class EnemyGhost final : public ComponentT<EnemyGhost> {
 public:
  LEAP_TYPE(EnemyGhost)

  float startWhenDistance = 400.0f;  // how far ahead of the camera it may be when it starts coming down

  static constexpr float kFallPerFrame = 0.32f;
  static constexpr float kAbovePlayer = 1.5f;
  static constexpr float kSweep = 62.0f;
  static constexpr float kSweepSeconds = 4.0f;
  static constexpr float kHoverSeconds = 0.5f;

  static void describe(TypeBuilder<EnemyGhost>& t);

  void start() override;
  void update() override;
  void DisableEnemy();  // tween completion at the end of the sweep: removes the ghost

  bool hasStarted() const { return started; }
  bool attackBegun() const { return startedAttack; }

 private:
  Routine Attack();

  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  bool startedAttack = false;
};

}  // namespace leap
