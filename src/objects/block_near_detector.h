// BlockNearDetector: a sensor at one side of a block that switches the enemy turn marker at that edge. Once
// something has entered it, its marker goes off; every frame the marker is on exactly when nothing is known at
// this side and the detector at the opposite side (`otherTrigger`) has met something. What it met is never
// forgotten, but reads as absent once that object is gone.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class BlockNearDetector final : public ComponentT<BlockNearDetector> {
 public:
  LEAP_TYPE(BlockNearDetector)

  Ref<Entity> enemyObstacle;  // the turn marker at this edge (tag "EnemyObstacle")
  Ref<Entity> otherTrigger;   // the detector at the opposite edge

  static void describe(TypeBuilder<BlockNearDetector>& t);

  void onTriggerEnter2D(Collider2D& other) override;
  void update() override;
  bool touches() const { return static_cast<bool>(other); }

 private:
  bool active = false;
  Ref<Entity> other;
};

}  // namespace leap
