/*
 * Acts as go-between for the mushroom named by `parent`: awake shapes the sensor box, contacts are
 * handed on unfiltered, and Activate enables the box when MushroomBonus calls it.
 */
#include "objects/mushroom_trigger.h"

#include "objects/mushroom_bonus.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace leap {

void Mushroom_Trigger::describe(TypeBuilder<Mushroom_Trigger>& t) { t.field("parent", &Mushroom_Trigger::parent); }

void Mushroom_Trigger::awake() {
  coll = getComponent<BoxCollider2D>();
  BoxCollider2D* mine = coll.get();
  Entity* p = parent.get();
  MushroomBonus* m = p ? p->getComponent<MushroomBonus>() : nullptr;
  BoxCollider2D* theirs = p ? p->getComponent<BoxCollider2D>() : nullptr;
  if (!mine || !theirs) {
    if (!m) world().error("Mushroom_Trigger on \"" + entity().name + "\": its parent is no mushroom with a box");
    return;
  }
  // A mushroom box 1 wide and 1 high gives a sensor 1.3 wide and 0.8 high, since kReach counts on
  // both sides.
  mine->size = {theirs->size.x + 2 * kReach, theirs->size.y * kHeightShare};
  mine->offset = theirs->offset;
}

void Mushroom_Trigger::onTriggerEnter2D(Collider2D& other) {
  if (Entity* p = parent.get())
    if (auto* m = p->getComponent<MushroomBonus>()) m->TriggerEnter2D(other);
}

void Mushroom_Trigger::Activate() {
  if (BoxCollider2D* c = coll.get()) c->setEnabled(true);
}

void Mushroom_Trigger::onDestroy() {
  // The mushroom may itself be going and taking this child along; the check avoids destroying it a
  // second time.
  if (Entity* p = parent.get())
    if (!p->destroyed()) world().destroy(p);
}

LEAP_COMPONENT(Mushroom_Trigger)

}  // namespace leap
