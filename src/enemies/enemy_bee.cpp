/*
 * Moves an enemy up and down with two tweens that start each other: each leg names the other
 * method as its completion, so the loop runs on without update(). update() launches the first leg
 * once, when the common component has started, and from then on only watches the lives.
 */
#include "enemies/enemy_bee.h"

#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"
#include "platform/scene/tween.h"

namespace leap {

void EnemyBee::describe(TypeBuilder<EnemyBee>& t) {
  t.field("delay", &EnemyBee::delay).field("moveDistance", &EnemyBee::moveDistance);
  t.state("moveTo", &EnemyBee::moveTo).state("started", &EnemyBee::started).state("initY", &EnemyBee::initY);
  // The tweens find their completions by these names, so they must match the onComplete strings
  // below.
  t.op("moveUp", &EnemyBee::moveUp).op("moveDown", &EnemyBee::moveDown);
}

// At the first frame, not inside the copy: the builder has moved the bee to its map place by then.
void EnemyBee::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initY = entity().position().y;
  // A bee placed at y 2 with moveDistance 1 travels between 2 and 3.
  moveTo = initY + moveDistance;
}

void EnemyBee::update() {
  if (enemy_kind::timeStopped(world())) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started) {
    if (base->Started()) {
      started = true;
      moveUp();
    }
  } else if (base->lifes <= 0) {
    world().tweens().stopByName(&entity(), kTweenName);
  }
}

void EnemyBee::moveUp() {
  TweenParams p;
  p.name = kTweenName;
  p.time = delay;
  p.onComplete = "moveDown";
  world().tweens().moveY(&entity(), moveTo, std::move(p));
}

void EnemyBee::moveDown() {
  TweenParams p;
  p.name = kTweenName;
  p.time = delay;
  p.onComplete = "moveUp";
  world().tweens().moveY(&entity(), initY, std::move(p));
}

LEAP_COMPONENT(EnemyBee)

}  // namespace leap
