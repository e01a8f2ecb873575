/*
 * Turns its entity about z by a step scaled to frame time, with sense and speed settled in awake,
 * before update first uses them.
 */
#include "enemies/enemy_chain.h"

#include "enemies/enemy_controller_base.h"
#include "platform/base/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"

namespace leap {

void EnemyChain::describe(TypeBuilder<EnemyChain>& t) {
  t.field("rotateAngle", &EnemyChain::rotateAngle)
      .field("StaticSpeed", &EnemyChain::StaticSpeed)
      .state("direction", &EnemyChain::direction);
}

void EnemyChain::awake() {
  baseScript = getComponent<EnemyControllerBase>();
  if (StaticSpeed) return;
  Random* r = world().services().random;
  // range leaves out its upper bound, so this draws 0 or 1. Without a random service the chain
  // turns clockwise at 50.
  direction = (r ? r->range(0, 2) : 0) == 1 ? -1 : 1;
  rotateAngle = static_cast<float>(50 + (r ? r->range(0, 30) : 0));
}

void EnemyChain::update() {
  const EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started()) return;
  const float dt = world().time().deltaTime;
  if (dt == 0) return;
  const Vec3 e = entity().localRotation().eulerAngles();
  // A positive direction lowers z: at 60 degrees a second and a dt of 0.02 s, z drops by 1.2
  // degrees.
  entity().setLocalRotation(Quat::euler(e.x, e.y, e.z - dt * rotateAngle * static_cast<float>(direction)));
}

LEAP_COMPONENT(EnemyChain)

}  // namespace leap
