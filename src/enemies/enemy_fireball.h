// EnemyFireball: leaps from below the view to three quarters of the way up it and falls back head first,
// once every `delay` + 2 s; the first leap waits a random 0 to 1 s after the enemy component has started.
// Heights are measured from the camera's centre in units of its orthographic size (below: 1.25, up to: 0.75),
// so where the map places the fireball vertically does not matter.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;
class SpriteRenderer;

class EnemyFireball final : public ComponentT<EnemyFireball> {
 public:
  LEAP_TYPE(EnemyFireball)

  static constexpr float kBelow = 1.25f;  // rest height, orthographic sizes under the camera's centre
  static constexpr float kUpTo = 0.75f;   // top of the leap, orthographic sizes over it
  static constexpr float kLegTime = 1.0f;

  float delay = 2.0f;

  static void describe(TypeBuilder<EnemyFireball>& t);

  void awake() override;
  void start() override;
  void update() override;
  void moveUp();
  void moveDown();

  float restY() const { return initY; }
  float topY() const { return moveTo; }
  float firstDelay() const { return delayInit; }

 private:
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  float initY = 0;
  float moveTo = 0;
  Ref<SpriteRenderer> render;
  float delayInit = 0;
};

}  // namespace leap
