/*
 * Adds rotateAngle to the local z angle on each update, keeping the x and y angles, and rests
 * while the time scale is 0.
 */
#include "enemies/enemy_saw.h"

#include "platform/scene/entity.h"
#include "platform/scene/world.h"

namespace leap {

void EnemySaw::describe(TypeBuilder<EnemySaw>& t) { t.field("rotateAngle", &EnemySaw::rotateAngle); }

void EnemySaw::update() {
  if (world().timeScale() == 0) return;
  const Vec3 e = entity().localRotation().eulerAngles();
  entity().setLocalRotation(Quat::euler(e.x, e.y, e.z + rotateAngle));
}

LEAP_COMPONENT(EnemySaw)

}  // namespace leap
