// EnemyStone: a dropped stone. It falls at 15 units a second, with its sound when it is dropped on screen,
// and is removed once below the level (nothing else would ever clear a stone that misses).
#pragma once

#include "platform/scene/component.h"

namespace leap {

class EnemyStone final : public ComponentT<EnemyStone> {
 public:
  LEAP_TYPE(EnemyStone)

  static constexpr float kSpeed = 15.0f;
  static constexpr float kFallOutY = -14.0f;

  static void describe(TypeBuilder<EnemyStone>& t);

  void awake() override;
  void start() override;
  void fixedUpdate() override;
};

}  // namespace leap
