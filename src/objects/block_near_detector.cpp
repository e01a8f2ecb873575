/*
 * Two detectors at opposite sides of a block work as a pair: each remembers what entered it and
 * reads the other's memory every frame to decide whether its own turn marker is on.
 */
#include "objects/block_near_detector.h"

#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace leap {

void BlockNearDetector::describe(TypeBuilder<BlockNearDetector>& t) {
  using B = BlockNearDetector;
  t.field("enemyObstacle", &B::enemyObstacle).field("otherTrigger", &B::otherTrigger).state("other", &B::other);
}

void BlockNearDetector::onTriggerEnter2D(Collider2D& c) {
  // A later entrant replaces the earlier one.
  other = &c.entity();
  active = true;
  if (Entity* m = enemyObstacle.get()) m->setActive(false);
}

void BlockNearDetector::update() {
  Entity* m = enemyObstacle.get();
  if (!m) return;
  const BlockNearDetector* opposite = nullptr;
  if (Entity* o = otherTrigger.get()) opposite = o->getComponent<BlockNearDetector>();
  // With neither side touched both markers are off; if just the left has met something, the right
  // marker goes on.
  const bool on = !other && opposite && opposite->touches();
  if (m->activeSelf() != on) m->setActive(on);
}

LEAP_COMPONENT(BlockNearDetector)

}  // namespace leap
