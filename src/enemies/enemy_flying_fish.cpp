/*
 * Runs a leap as a chain of named calls: update() starts moveUp(), whose tween ends in moveDown(),
 * whose tween ends in reset(), which schedules enableAttack(). Two flags guard the chain: started
 * covers the flight, and canAttack stays false until the rest is over, so update() cannot begin a
 * second leap on top of a running one.
 */
#include "enemies/enemy_flying_fish.h"

#include <cmath>

#include "audio/game_sounds.h"
#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"
#include "platform/render/all.h"
#include "platform/scene/tween.h"

namespace leap {

void EnemyFlyingFish::describe(TypeBuilder<EnemyFlyingFish>& t) {
  using F = EnemyFlyingFish;
  t.field("delayGoDown", &F::delayGoDown).field("moveSpeedUp", &F::moveSpeedUp).field("moveSpeedDown", &F::moveSpeedDown);
  t.state("started", &F::started)
      .state("initY", &F::initY)
      .state("moveTo", &F::moveTo)
      .state("delayInit", &F::delayInit)
      .state("timeUp", &F::timeUp)
      .state("timeDown", &F::timeDown)
      .state("canAttack", &F::canAttack);
  t.op("moveUp", &F::moveUp).op("moveDown", &F::moveDown).op("reset", &F::reset).op("enableAttack", &F::enableAttack);
}

void EnemyFlyingFish::start() {
  baseScript = getComponent<EnemyControllerBase>();
  render = getComponentInChildren<SpriteRenderer>(true);
  moveTo = 0.75f * enemy_kind::ortho(world());
  initY = entity().position().y;
  timeUp = distance() * moveSpeedUp;
  timeDown = distance() * moveSpeedDown;
}

float EnemyFlyingFish::distance() const { return std::fabs(initY - moveTo); }

void EnemyFlyingFish::update() {
  if (enemy_kind::timeStopped(world())) return;
  if (started || !canAttack) return;
  const Entity* p = enemy_kind::player(world());
  if (!p || std::fabs(entity().position().x - p->position().x) > kAttackDistance) return;
  started = true;
  canAttack = false;
  moveUp();
}

void EnemyFlyingFish::moveUp() {
  if (EnemyControllerBase* base = baseScript.get()) base->sendToMusic(&GameSounds::PlayFlyingFishSound);
  TweenParams p;
  // With a rest height of -6 and a half height of 5.5 the top is 4.125, a distance of 10.125, so
  // the default 2 s per unit takes 20.25 s.
  p.time = distance() * moveSpeedUp;
  p.onComplete = "moveDown";
  world().tweens().moveY(&entity(), moveTo, std::move(p));
}

void EnemyFlyingFish::moveDown() {
  TweenParams p;
  p.time = distance() * moveSpeedDown;
  p.delay = delayGoDown;
  p.onComplete = "reset";
  world().tweens().moveY(&entity(), initY, std::move(p));
}

void EnemyFlyingFish::reset() {
  // Clearing started alone does not allow a new leap: canAttack is still false and holds update()
  // back for kRestSeconds more.
  started = false;
  invoke("enableAttack", kRestSeconds);
}

void EnemyFlyingFish::enableAttack() { canAttack = true; }

LEAP_COMPONENT(EnemyFlyingFish)

}  // namespace leap
