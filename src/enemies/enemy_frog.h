// EnemyFrog: sits still on the ground and, every 3 s once the common component has started, jumps (xVel, yVel)
// the way it faces, showing jumpSprites 0.2 s each. Its landing sensor (EnemyFrogTrigger, a child at its feet)
// reports the ground ("Physics"): the frog stops, pauses and shows its sitting frames again. A dead frog's
// pending jumps are cancelled.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace leap {

class EnemyControllerBase;
class Rigidbody2D;
class SpriteRenderer;
class Collider2D;

class EnemyFrog final : public ComponentT<EnemyFrog> {
 public:
  LEAP_TYPE(EnemyFrog)

  float xVel = 10.0f;
  float yVel = 10.0f;
  std::vector<const Sprite*> jumpSprites;

  static constexpr float kJumpEvery = 3.0f;
  static constexpr float kJumpFrameSeconds = 0.2f;

  static void describe(TypeBuilder<EnemyFrog>& t);

  void start() override;
  void update() override;
  void Jump();  // repeating timed call
  // From the landing sensor.
  void TriggerEnter2D(Collider2D& other);

 private:
  Routine JumpAnimation();

  Ref<Rigidbody2D> rigid;
  Ref<SpriteRenderer> render;
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
};

}  // namespace leap
