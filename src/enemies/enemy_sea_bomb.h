// EnemySeaBomb: a mine of the water bonus area that bobs moveDistance up and back, 1 s each way, once the
// common component has started. When it dies it stops bobbing and goes off with an explosion.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;
class SpriteRenderer;

class EnemySeaBomb final : public ComponentT<EnemySeaBomb> {
 public:
  LEAP_TYPE(EnemySeaBomb)

  float delay = 3.0f;  // kept for the templates; the bob's legs are always 1 s
  float moveDistance = 1.0f;

  static constexpr float kLegSeconds = 1.0f;

  static void describe(TypeBuilder<EnemySeaBomb>& t);

  void start() override;
  void update() override;
  void moveUp();    // tween completion
  void moveDown();  // tween completion

  bool exploded() const { return stoped; }

 private:
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  float initY = 0;
  float moveTo = 0;
  Ref<SpriteRenderer> render;
  float delayInit = 0;
  bool stoped = false;
};

}  // namespace leap
