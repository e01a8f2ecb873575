/*
 * Bobs by two tweens that name each other's method as completion, so one moveUp() call from
 * update() keeps the motion going. It runs between initY and moveTo, both fixed in start(), until
 * the lives run out and update() breaks the chain.
 */
#include "enemies/enemy_sea_bomb.h"

#include "audio/game_sounds.h"
#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"
#include "platform/render/all.h"
#include "platform/scene/tween.h"

namespace leap {

void EnemySeaBomb::describe(TypeBuilder<EnemySeaBomb>& t) {
  t.field("delay", &EnemySeaBomb::delay).field("moveDistance", &EnemySeaBomb::moveDistance);
  t.state("started", &EnemySeaBomb::started)
      .state("initY", &EnemySeaBomb::initY)
      .state("moveTo", &EnemySeaBomb::moveTo)
      .state("delayInit", &EnemySeaBomb::delayInit)
      .state("stoped", &EnemySeaBomb::stoped);
  t.op("moveUp", &EnemySeaBomb::moveUp).op("moveDown", &EnemySeaBomb::moveDown);
}

void EnemySeaBomb::start() {
  baseScript = getComponent<EnemyControllerBase>();
  render = getComponentInChildren<SpriteRenderer>(true);
  initY = entity().position().y;
  // A bomb placed at height 2 with the default distance bobs between 2 and 3.
  moveTo = initY + moveDistance;
}

void EnemySeaBomb::update() {
  if (enemy_kind::timeStopped(world())) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->Started()) {
    started = true;
    moveUp();
  }
  // Coming after the start above, this also stops a bob begun in the same frame. Without stoped
  // the sound would be sent again on each later frame.
  if (base->lifes < 1 && !stoped) {
    stoped = true;
    world().tweens().stopAll(&entity());
    base->sendToMusic(&GameSounds::PlayExplosionSound);
  }
}

void EnemySeaBomb::moveUp() {
  TweenParams p;
  p.time = kLegSeconds;
  p.delay = delayInit;
  p.onComplete = "moveDown";
  world().tweens().moveY(&entity(), moveTo, std::move(p));
}

void EnemySeaBomb::moveDown() {
  TweenParams p;
  p.time = kLegSeconds;
  p.onComplete = "moveUp";
  world().tweens().moveY(&entity(), initY, std::move(p));
}

LEAP_COMPONENT(EnemySeaBomb)

}  // namespace leap
