/*
 * Sets a thrown object moving once, then checks every frame whether it should go. start() looks up
 * the body and the thrower and gives the velocity a single time; the flight after that is left to
 * physics, while update() adds up the age, tests the end conditions and turns the entity.
 */
#include "enemies/boss_projectile.h"

#include <cmath>

#include "enemies/enemy_boss_base.h"
#include "enemies/enemy_controller_base.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void BossProjectile::describe(TypeBuilder<BossProjectile>& t) {
  using B = BossProjectile;
  t.field("speed", &B::speed).field("rise", &B::rise).field("lifeTime", &B::lifeTime).field("spin", &B::spin);
  t.state("age", &B::age);
}

void BossProjectile::start() {
  rigid = getComponent<Rigidbody2D>();
  // The boss that threw it: the nearest one (a level holds one), looked up once.
  float best = 0;
  for (EnemyBossBase* b : world().findObjectsOfType<EnemyBossBase>()) {
    const float d = std::fabs(b->entity().position().x - entity().position().x);
    // An unset thrower lets the first boss in whatever its distance, as best starts at 0.
    if (!thrower.get() || d < best) {
      thrower = b->getComponent<EnemyControllerBase>();
      best = d;
    }
  }
  // Left is the default when this world has no player.
  float dir = -1;
  const auto& pc = GameManager::Instance().player;
  if (pc.world() == &world())
    if (Entity* hero = pc.get()) dir = hero->position().x >= entity().position().x ? 1.0f : -1.0f;
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({dir * speed, rise});
}

void BossProjectile::update() {
  age += world().time().deltaTime;
  // If start() found no boss, thrower is empty and the first update removes the projectile.
  const bool spent = age >= lifeTime || entity().position().y <= kFallOutY || !throwerAlive();
  if (spent) {
    entity().setActive(false);
    world().destroy(&entity());
    return;
  }
  if (spin != 0) {
    const float z = entity().rotation().eulerAngles().z;
    entity().setRotation(Quat::euler(0, 0, z + spin * world().time().deltaTime));
  }
}

bool BossProjectile::throwerAlive() const {
  const EnemyControllerBase* e = thrower.get();
  return e && e->lifes >= 1;
}

LEAP_COMPONENT(BossProjectile)

}  // namespace leap
