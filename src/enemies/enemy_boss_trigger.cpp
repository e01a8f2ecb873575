/*
 * Passes trigger contacts from its own entity to the EnemyBoss2 on another one, without filtering
 * them.
 */
#include "enemies/enemy_boss_trigger.h"

#include "enemies/enemy_boss2.h"
#include "platform/scene/world.h"

namespace leap {

void EnemyBossTrigger::describe(TypeBuilder<EnemyBossTrigger>& t) {
  t.field("mainEnemy", &EnemyBossTrigger::mainEnemy);
}

void EnemyBossTrigger::awake() {
  // A boss set in the template wins over the parent.
  if (!mainEnemy.get()) mainEnemy = entity().parent();
  if (!mainEnemy.get()) world().error("EnemyBossTrigger on \"" + entity().name + "\": no boss set and no parent");
}

void EnemyBossTrigger::onTriggerEnter2D(Collider2D& other) {
  // Contacts are dropped when the target has no EnemyBoss2.
  if (Entity* e = mainEnemy.get())
    if (auto* boss = e->getComponent<EnemyBoss2>()) boss->TriggerEnter2D(other);
}

LEAP_COMPONENT(EnemyBossTrigger)

}  // namespace leap
