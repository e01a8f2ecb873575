// EnemyStone: a dropped stone. It falls at 15 units a second, with its sound when it is dropped on screen.
// It breaks on the first solid thing it meets that is not a creature or the hero (ground, a block, a
// platform), so it never slides down through the ground in view, and is removed once below the level.
#pragma once

#include "platform/scene/component.h"

namespace leap {
class Collider2D;
}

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
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace leap
