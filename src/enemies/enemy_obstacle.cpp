/*
 * Both handlers answer only to colliders tagged kTag, so other objects passing through leave the
 * marker's active state unchanged.
 */
#include "enemies/enemy_obstacle.h"

#include "platform/physics.h"
#include "platform/world.h"

namespace leap {

void EnemyObstacle::onTriggerEnter2D(Collider2D& other) {
  if (other.entity().tag == kTag) entity().setActive(false);
}

void EnemyObstacle::onTriggerExit2D(Collider2D& other) {
  if (other.entity().tag == kTag) entity().setActive(true);
}

LEAP_COMPONENT(EnemyObstacle)

}  // namespace leap
