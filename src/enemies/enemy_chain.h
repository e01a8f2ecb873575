// EnemyChain: a fire chain ("chain", "chain2") turning about its first ball once the enemy component beside
// it has started. Unless StaticSpeed, it draws its sense and speed at creation: either way round, 50 to 79
// degrees a second; with StaticSpeed it turns clockwise at the template's rotateAngle.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;

class EnemyChain final : public ComponentT<EnemyChain> {
 public:
  LEAP_TYPE(EnemyChain)

  float rotateAngle = 1.0f;  // degrees per second
  bool StaticSpeed = false;

  static void describe(TypeBuilder<EnemyChain>& t);

  void awake() override;
  void update() override;

  int turnSense() const { return direction; }  // +1 clockwise

 private:
  int direction = 1;
  Ref<EnemyControllerBase> baseScript;
};

}  // namespace leap
