/*
 * Passes the contacts of a child trigger box on to the enemy's controller. An enter is delivered
 * as enter plus stay, and the physics' own stay of that step is then filtered out by collider id
 * and step number. The controller lookup is cached because stays repeat every physics step.
 */
#include "enemies/enemy_trigger_controller.h"

#include <algorithm>

#include "enemies/enemy_controller_base.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace leap {

void EnemyTriggerController::describe(TypeBuilder<EnemyTriggerController>& t) {
  t.field("enemy", &EnemyTriggerController::enemy);
}

void EnemyTriggerController::awake() {
  if (!enemy.get()) enemy = entity().parent();
  Entity* e = enemy.get();
  if (!e) {
    world().error("EnemyTriggerController on \"" + entity().name + "\": no enemy set and no parent");
    return;
  }
  auto* mine = getComponent<BoxCollider2D>();
  const auto* body = e->getComponent<BoxCollider2D>();
  // Copied once, so a later change to the body's box does not reach the sensor.
  if (mine && body) {
    mine->size = body->size;
    mine->offset = body->offset;
  }
}

EnemyControllerBase* EnemyTriggerController::target() const {
  Entity* e = enemy.get();
  if (!e) return nullptr;
  // Components are only appended or removed, so the first controller found stays the first while it lives.
  if (cachedComponent_ && enemy.handle() == cachedEnemy_) {
    // The cached pointer is only compared until it is found in the list, so a component already
    // removed is not dereferenced.
    for (const auto& c : e->components())
      if (c.get() == cachedComponent_) {
        if (!c->destroyed()) return cachedTarget_;
        break;
      }
  }
  cachedTarget_ = e->getComponent<EnemyControllerBase>();
  cachedComponent_ = cachedTarget_;
  cachedEnemy_ = enemy.handle();
  return cachedTarget_;
}

void EnemyTriggerController::onTriggerEnter2D(Collider2D& other) {
  EnemyControllerBase* e = target();
  if (!e) return;
  const uint64_t step = world().time().fixedStepCount;
  // Entering in step 100 suppresses that collider's stay in step 100; in step 101 the numbers
  // differ and stays pass.
  if (step != enteredStep_) {
    enteredStep_ = step;
    enteredNow_.clear();
  }
  enteredNow_.push_back(other.id());
  e->TriggerEnter2D(other);
  e->TriggerStay2D(other);
}

void EnemyTriggerController::onTriggerStay2D(Collider2D& other) {
  // The physics reports a stay in the entering step too; that one was passed on with the enter.
  if (world().time().fixedStepCount == enteredStep_ &&
      std::find(enteredNow_.begin(), enteredNow_.end(), other.id()) != enteredNow_.end())
    return;
  if (EnemyControllerBase* e = target()) e->TriggerStay2D(other);
}

LEAP_COMPONENT(EnemyTriggerController)

}  // namespace leap
