/*
 * Drives a hop cycle: update() sets up the repeating Jump() call once, Jump() unpauses the common
 * component and launches the body, and TriggerEnter2D(), reached from the landing sensor, stops
 * and pauses it until the next call. Both cancel the common component's timed calls before they
 * start their own animation.
 */
#include "enemies/enemy_frog.h"

#include "enemies/enemy_controller_base.h"
#include "enemies/enemy_kind_support.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"

namespace leap {

void EnemyFrog::describe(TypeBuilder<EnemyFrog>& t) {
  t.field("xVel", &EnemyFrog::xVel).field("yVel", &EnemyFrog::yVel).field("jumpSprites", &EnemyFrog::jumpSprites);
  t.state("started", &EnemyFrog::started);
  t.op("Jump", &EnemyFrog::Jump);
}

void EnemyFrog::start() {
  rigid = getComponent<Rigidbody2D>();
  render = getComponentInChildren<SpriteRenderer>(true);
  baseScript = getComponent<EnemyControllerBase>();
}

void EnemyFrog::update() {
  if (enemy_kind::timeStopped(world())) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started()) return;
  // Once started is true the block below is not entered again, so a cancelled repeat is not set up
  // anew.
  if (base->lifes < 1) cancelInvoke();
  if (!started) {
    started = true;
    invokeRepeating("Jump", kJumpEvery, kJumpEvery);
  }
}

void EnemyFrog::Jump() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  base->setPaused(false);
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({base->isFlipped() ? xVel : -xVel, yVel});
  // A turn against a wall in the air keeps the jump's speed.
  base->movementVelocity = xVel;
  // This cancels the common component's timed calls, not the frog's own, so the repeating Jump()
  // goes on.
  base->cancelInvoke();
  startRoutine(JumpAnimation());
}

Routine EnemyFrog::JumpAnimation() {
  for (const Sprite* s : jumpSprites) {
    if (SpriteRenderer* r = render.get()) r->sprite = s;
    co_await WaitSeconds{kJumpFrameSeconds};
  }
}

void EnemyFrog::TriggerEnter2D(Collider2D& other) {
  EnemyControllerBase* base = baseScript.get();
  if (!base || other.entity().tag != "Physics" || !started || base->lifes <= 0) return;
  base->movementVelocity = 0;
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({0, 0});
  base->setPaused(true);
  base->cancelInvoke();
  base->WalkAnimation();
}

LEAP_COMPONENT(EnemyFrog)

}  // namespace leap
