// MushroomBonus: the mushroom a small player gets from a block. It rises 1.62 out of the block in 1 s with its
// colliders off, then switches them on, and 0.1 s later walks right at 5 units a second. Its sensor
// (Mushroom_Trigger) turns it back at walls ("Physics") and makes it hop away from a block bumped under it
// ("BlockTrigger"). One that stops dead (stuck in a corner) or falls below y -14 is removed. The player takes
// it by its tag "Mushroom" and grows.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class BoxCollider2D;
class Collider2D;
class Rigidbody2D;

class MushroomBonus final : public ComponentT<MushroomBonus> {
 public:
  LEAP_TYPE(MushroomBonus)

  static constexpr float kRise = 1.62f, kHop = 9, kFallenY = -14;

  Ref<Entity> child;  // carries the second box collider
  float velocity = 5;

  static void describe(TypeBuilder<MushroomBonus>& t);

  void awake() override;
  void update() override;
  void Activate();
  void ActivateInvoke();
  void TriggerEnter2D(Collider2D& other);

  BoxCollider2D* box() const { return coll.get(); }
  bool isStarted() const { return started; }
  bool isGoingRight() const { return goRight; }

 private:
  Ref<BoxCollider2D> coll;
  Ref<BoxCollider2D> collider2;
  Ref<Rigidbody2D> rigid;
  bool goRight = true;
  bool started = false;
};

}  // namespace leap
