/*
 * Turns a platform into a falling body by a delayed call made when feet enter its trigger, and
 * removes it by height.
 */
#include "objects/platform_gravity.h"

#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace leap {

void Platform_Gravity::describe(TypeBuilder<Platform_Gravity>& t) {
  t.op("setDynamicBody", &Platform_Gravity::setDynamicBody);
}

void Platform_Gravity::update() {
  // Height alone decides, so a platform placed at or below kFallOutY goes at its first update.
  if (entity().position().y <= kFallOutY) world().destroy(&entity());
}

void Platform_Gravity::onTriggerEnter2D(Collider2D& other) {
  if (other.entity().tag == "PlayerFeet") invoke("setDynamicBody", kDelay);
}

void Platform_Gravity::setDynamicBody() {
  if (Rigidbody2D* rb = getComponent<Rigidbody2D>()) rb->setBodyType(BodyType::Dynamic);
}

LEAP_COMPONENT(Platform_Gravity)

}  // namespace leap
