// PhysicsColliderObject: a solid ground block of the map. It puts its two enemy turn markers half a unit
// outside its top corners, where walking enemies turn back; markers of two touching blocks overlap and switch
// each other off, so enemies walk on across the joint.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class BoxCollider2D;

class PhysicsColliderObject final : public ComponentT<PhysicsColliderObject> {
 public:
  LEAP_TYPE(PhysicsColliderObject)

  Ref<Entity> leftEnemyObstacle;
  Ref<Entity> rightEnemyObstacle;

  static void describe(TypeBuilder<PhysicsColliderObject>& t);

  void awake() override;
  // Called by the level builder once it has sized the block's box collider: moves the markers to the two top
  // corners of that box, half a unit out and up. Missing markers are skipped.
  void setEnemyObstaclesPositions();

 private:
  Ref<BoxCollider2D> coll;
};

}  // namespace leap
