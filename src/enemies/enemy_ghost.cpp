/*
 * Takes the ghost through stages held in two flags: it waits until started, sinks until
 * startedAttack, then leaves the rest to the Attack() routine, which pauses and sweeps left with a
 * tween whose end calls DisableEnemy().
 */
#include "enemies/enemy_ghost.h"

#include "audio/game_sounds.h"
#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"
#include "platform/scene/tween.h"

namespace leap {

void EnemyGhost::describe(TypeBuilder<EnemyGhost>& t) {
  t.field("startWhenDistance", &EnemyGhost::startWhenDistance);
  t.state("started", &EnemyGhost::started).state("startedAttack", &EnemyGhost::startedAttack);
  t.op("DisableEnemy", &EnemyGhost::DisableEnemy);
}

void EnemyGhost::start() { baseScript = getComponent<EnemyControllerBase>(); }

void EnemyGhost::update() {
  if (enemy_kind::timeStopped(world())) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started) {
    const Camera* cam = Camera::findMain(world());
    // The difference is signed, so a ghost 30 units behind the camera's centre gives -30 and
    // starts as well.
    if (base->lifes > 0 && cam && entity().position().x - cam->entity().position().x < startWhenDistance)
      started = true;
    return;
  }
  if (startedAttack) return;
  Vec3 p = entity().position();
  p.y -= kFallPerFrame;
  entity().setPosition(p);
  const Entity* hero = enemy_kind::player(world());
  PlayerController* pc = enemy_kind::playerController(world());
  if (!hero || !pc) return;
  // With the player at height -3 the limit is -1.5; while the player falls, the ghost keeps
  // sinking past it.
  if (p.y < hero->position().y + kAbovePlayer && pc->GetYVelocity() >= 0) {
    if (base->lifes > 0) startRoutine(Attack());
    // Set even when no lives are left, which ends the descent without a sweep.
    startedAttack = true;
  }
}

Routine EnemyGhost::Attack() {
  co_await WaitSeconds{kHoverSeconds};
  EnemyControllerBase* base = baseScript.get();
  // Lives are checked again because the ghost can lose them during the hover.
  if (!base || base->lifes <= 0) co_return;
  base->playSound(&GameSounds::PlayGhostSound);
  TweenParams p;
  p.time = kSweepSeconds;
  p.onComplete = "DisableEnemy";
  world().tweens().moveX(&entity(), entity().position().x - kSweep, std::move(p));
}

void EnemyGhost::DisableEnemy() {
  entity().setActive(false);
  world().destroy(&entity());
}

LEAP_COMPONENT(EnemyGhost)

}  // namespace leap
