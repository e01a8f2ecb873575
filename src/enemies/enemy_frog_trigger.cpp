/*
 * Forwards trigger contacts to the EnemyFrog component of the mainEnemy entity, which awake()
 * fills from the parent when it is empty; with neither, awake() logs an error and contacts are
 * dropped.
 */
#include "enemies/enemy_frog_trigger.h"

#include "enemies/enemy_frog.h"
#include "platform/scene/world.h"

namespace leap {

void EnemyFrogTrigger::describe(TypeBuilder<EnemyFrogTrigger>& t) {
  t.field("mainEnemy", &EnemyFrogTrigger::mainEnemy);
}

void EnemyFrogTrigger::awake() {
  if (!mainEnemy.get()) mainEnemy = entity().parent();
  if (!mainEnemy.get()) world().error("EnemyFrogTrigger on \"" + entity().name + "\": no frog set and no parent");
}

void EnemyFrogTrigger::onTriggerEnter2D(Collider2D& other) {
  if (Entity* e = mainEnemy.get())
    if (EnemyFrog* frog = e->getComponent<EnemyFrog>()) frog->TriggerEnter2D(other);
}

LEAP_COMPONENT(EnemyFrogTrigger)

}  // namespace leap
