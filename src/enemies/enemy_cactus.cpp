/*
 * Cycles an enemy out of its pipe and back. update() only gives the first push; after that
 * startMovement() runs the waiting routine moveUp(), its tween completes into moveBack(), and that
 * tween completes into startMovement() again. With the default times and the player away, one
 * round takes 3 + 1.5 + 3 + 1.5 = 9 seconds.
 */
#include "enemies/enemy_cactus.h"

#include <cmath>

#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"
#include "platform/base/random.h"
#include "platform/scene/tween.h"

namespace leap {

void EnemyCactus::describe(TypeBuilder<EnemyCactus>& t) {
  t.field("moveYDistance", &EnemyCactus::moveYDistance)
      .field("moveTime", &EnemyCactus::moveTime)
      .field("moveDelay", &EnemyCactus::moveDelay);
  t.state("initY", &EnemyCactus::initY)
      .state("moveToY", &EnemyCactus::moveToY)
      .state("started", &EnemyCactus::started)
      .state("firstStart", &EnemyCactus::firstStart);
  t.op("startMovement", &EnemyCactus::startMovement).op("moveBack", &EnemyCactus::moveBack);
}

void EnemyCactus::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initY = entity().position().y;
  moveToY = initY + moveYDistance;
}

void EnemyCactus::update() {
  if (enemy_kind::timeStopped(world())) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started() || firstStart) return;
  firstStart = true;
  started = true;
  Random* rnd = world().services().random;
  const float r = rnd ? rnd->range(0.0f, 1.0f) : 0.0f;
  // The delay runs from 0.005 s to about 0.505 s; without a random service it is 0.005 s.
  invoke("startMovement", (r + 0.01f) * 0.5f);
}

void EnemyCactus::startMovement() { startRoutine(moveUp()); }

// With no player in the level nobody stands next to the pipe.
bool EnemyCactus::playerAway() const {
  const Entity* p = enemy_kind::player(world());
  // Only x counts, so a player right above the pipe holds it down too, as does one exactly 3 units
  // away.
  return !p || std::fabs(p->position().x - entity().position().x) > kSafeDistance;
}

Routine EnemyCactus::moveUp() {
  for (;;) {
    co_await WaitSeconds{moveDelay};
    if (playerAway()) {
      TweenParams p;
      p.name = kTweenName;
      p.time = moveTime;
      p.onComplete = "moveBack";
      world().tweens().moveY(&entity(), moveToY, std::move(p));
      // The routine ends with the rise; the next one starts only after the sinking tween
      // completes, so two never overlap.
      co_return;
    }
  }
}

void EnemyCactus::moveBack() {
  TweenParams p;
  p.name = kTweenName;
  p.time = moveTime;
  p.delay = moveDelay;
  p.onComplete = "startMovement";
  world().tweens().moveY(&entity(), initY, std::move(p));
}

LEAP_COMPONENT(EnemyCactus)

}  // namespace leap
