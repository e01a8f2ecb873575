// Mushroom_Trigger: the mushroom's sensor, a child of it. At creation it takes the mushroom's box a little
// shorter (0.8 of its height, same offset) and a little wider, so that it meets a wall a step before the
// body does and the mushroom turns instead of stopping dead. What enters it goes to MushroomBonus; when the
// sensor goes (the player took it by this collider), the mushroom goes too.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class BoxCollider2D;

class Mushroom_Trigger final : public ComponentT<Mushroom_Trigger> {
 public:
  LEAP_TYPE(Mushroom_Trigger)

  // More than a step of its walk (5 units a second for 0.02 s) on each side.
  static constexpr float kHeightShare = 0.8f, kReach = 0.15f;

  Ref<Entity> parent;  // the mushroom

  static void describe(TypeBuilder<Mushroom_Trigger>& t);

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onDestroy() override;
  // Switched on with the mushroom's own colliders, once it has risen out of its block.
  void Activate();

 private:
  Ref<BoxCollider2D> coll;
};

}  // namespace leap
