// EnemySaw: a saw that spins in place, `rotateAngle` degrees every frame.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class EnemySaw final : public ComponentT<EnemySaw> {
 public:
  LEAP_TYPE(EnemySaw)

  float rotateAngle = 1.0f;  // degrees per frame

  static void describe(TypeBuilder<EnemySaw>& t);

  void update() override;
};

}  // namespace leap
