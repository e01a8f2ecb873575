/*
 * Each frame after the common start compares the fish's x with the bonus area's left edge plus
 * kEdgeMargin and destroys the entity at or below it: an edge at 100 removes it at 104.
 */
#include "enemies/enemy_fish.h"

#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"

namespace leap {

void EnemyFish::describe(TypeBuilder<EnemyFish>& t) { t.state("baseScript", &EnemyFish::baseScript); }

void EnemyFish::awake() { baseScript = getComponent<EnemyControllerBase>(); }

void EnemyFish::update() {
  if (enemy_kind::timeStopped(world())) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started()) return;
  if (entity().position().x <= GameManager::Instance().bonusMapPosition + kEdgeMargin) world().destroy(&entity());
}

LEAP_COMPONENT(EnemyFish)

}  // namespace leap
