/*
 * Works out where a block's two enemy markers belong from its position and box collider. Nothing
 * here follows later changes, so setEnemyObstaclesPositions must be called again after the block
 * is moved or resized.
 */
#include "objects/physics_collider_object.h"

#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace leap {

void PhysicsColliderObject::describe(TypeBuilder<PhysicsColliderObject>& t) {
  t.field("leftEnemyObstacle", &PhysicsColliderObject::leftEnemyObstacle)
      .field("rightEnemyObstacle", &PhysicsColliderObject::rightEnemyObstacle)
      .op("setEnemyObstaclesPositions", &PhysicsColliderObject::setEnemyObstaclesPositions);
}

void PhysicsColliderObject::awake() { coll = getComponent<BoxCollider2D>(); }

void PhysicsColliderObject::setEnemyObstaclesPositions() {
  // Lets the call work even when awake has not run yet.
  if (!coll) coll = getComponent<BoxCollider2D>();
  BoxCollider2D* box = coll.get();
  if (!box) return;
  const Vec3 p = entity().position();
  // A box 4 wide and 2 high without offset, at (10, 0), gives top 1.5 and markers at x 7.5 and
  // 12.5.
  const float top = p.y + box->offset.y + box->size.y / 2 + 0.5f;
  auto place = [&](const Ref<Entity>& marker, float x) {
    if (Entity* m = marker.get()) m->setPosition({x, top, m->position().z});
  };
  place(leftEnemyObstacle, p.x + box->offset.x - box->size.x / 2 - 0.5f);
  place(rightEnemyObstacle, p.x + box->offset.x + box->size.x / 2 + 0.5f);
}

LEAP_COMPONENT(PhysicsColliderObject)

}  // namespace leap
