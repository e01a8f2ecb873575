// EnemyProjectile: what a shooting creature's projectile template carries to fly: at its first frame its body
// takes `velocity` (and gravity does the rest). Everything else is the common enemy component's: the tag
// "Enemy" hurts the player, and a projectile that has fallen out of the world is removed like any enemy.
#pragma once

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace leap {

class EnemyProjectile final : public ComponentT<EnemyProjectile> {
 public:
  LEAP_TYPE(EnemyProjectile)

  Vec2 velocity{-4, 8};

  static void describe(TypeBuilder<EnemyProjectile>& t);

  void start() override;
};

}  // namespace leap
