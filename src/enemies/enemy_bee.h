// EnemyBee: bobs between its start height and moveDistance above it, one leg every `delay` seconds, once the
// common component has started. The vertical bird ("vbird") flies up and down with the same component and a
// longer leg. When the enemy dies its bobbing stops.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;

class EnemyBee final : public ComponentT<EnemyBee> {
 public:
  LEAP_TYPE(EnemyBee)

  float delay = 3.0f;         // seconds per leg
  float moveDistance = 1.0f;  // height of the bob above the start

  // The bob's tweens carry this name, so stopping them leaves the death fade alone.
  static constexpr const char* kTweenName = "beeMove";

  static void describe(TypeBuilder<EnemyBee>& t);

  void start() override;
  void update() override;
  void moveUp();    // tween completion
  void moveDown();  // tween completion

 private:
  float moveTo = 0;
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  float initY = 0;
};

}  // namespace leap
