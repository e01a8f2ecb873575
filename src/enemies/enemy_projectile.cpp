/*
 * Hands the configured velocity to the entity's Rigidbody2D once, in start(); an entity without a
 * body is left as it is.
 */
#include "enemies/enemy_projectile.h"

#include "platform/physics/physics.h"
#include "platform/scene/entity.h"

namespace leap {

void EnemyProjectile::describe(TypeBuilder<EnemyProjectile>& t) { t.field("velocity", &EnemyProjectile::velocity); }

void EnemyProjectile::start() {
  if (Rigidbody2D* rb = getComponent<Rigidbody2D>()) rb->setVelocity(velocity);
}

LEAP_COMPONENT(EnemyProjectile)

}  // namespace leap
