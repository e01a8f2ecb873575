/*
 * Deactivates its entity when a trigger contact with a kTag entity begins and activates it when
 * one ends; other tags are ignored.
 */
#include "enemies/enemy_obstacle.h"

#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace leap {

void EnemyObstacle::onTriggerEnter2D(Collider2D& other) {
  if (other.entity().tag == kTag) entity().setActive(false);
}

void EnemyObstacle::onTriggerExit2D(Collider2D& other) {
  if (other.entity().tag == kTag) entity().setActive(true);
}

LEAP_COMPONENT(EnemyObstacle)

}  // namespace leap
