// EnemyObstacle: on an enemy turn marker (an invisible trigger tagged "EnemyObstacle"). Another marker that
// overlaps it switches it off, so enemies walk on across the joint of two adjoining ground blocks; leaving
// switches it on again (which an inactive marker no longer hears, so the switch-off holds for the level).
// Markers are static, and static colliders never meet, so a marker with this component needs a kinematic
// Rigidbody2D for the overlap to be seen.
#pragma once

#include "platform/scene/component.h"

namespace leap {

class EnemyObstacle final : public ComponentT<EnemyObstacle> {
 public:
  LEAP_TYPE(EnemyObstacle)
  static constexpr const char* kTag = "EnemyObstacle";

  static void describe(TypeBuilder<EnemyObstacle>&) {}

  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace leap
