/*
 * Runs a crouch, leap and landing cycle on top of the common enemy component. update() sets up one
 * repeating call to Jump(), which halts the walk and schedules AddVelocity() for the leap; the
 * landing comes back through TriggerEnter2D(), which restarts the walk. The common component is
 * paused only between Jump() and AddVelocity().
 */
#include "enemies/enemy_boss2.h"

#include "audio/game_sounds.h"
#include "enemies/enemy_controller_base.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void EnemyBoss2::describe(TypeBuilder<EnemyBoss2>& t) {
  using B = EnemyBoss2;
  t.field("xVel", &B::xVel)
      .field("yVel", &B::yVel)
      .field("jumpSprites", &B::jumpSprites)
      .field("jumpClip", &B::jumpClip)
      .field("fightClip", &B::fightClip)
      .field("groundClip", &B::groundClip);
  t.state("started", &B::started).state("firstGround", &B::firstGround);
  t.op("Jump", &B::Jump).op("AddVelocity", &B::AddVelocity).op("jumpAnimation", &B::jumpAnimation);
}

void EnemyBoss2::start() {
  rigid = getComponent<Rigidbody2D>();
  render = getComponentInChildren<SpriteRenderer>(true);
  baseScript = getComponent<EnemyControllerBase>();
  audioSource = getComponent<AudioSource>();
  if (!baseScript.get()) world().error("EnemyBoss2 on \"" + entity().name + "\": no EnemyControllerBase beside it");
}

void EnemyBoss2::update() {
  if (world().timeScale() == 0) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started()) return;
  // This repeats on every frame of a dead boss and drops both the repeating Jump() and a leap
  // still waiting. A repeat set up below in the same frame is cancelled on the next one.
  if (base->lifes < 1) cancelInvoke();
  if (!started) {
    started = true;
    invokeRepeating("Jump", kFirstJump, kJumpEvery);
  }
}

void EnemyBoss2::Jump() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  // The boss's own sound stays off through crouch and leap; the landing plays it again.
  if (AudioSource* a = audioSource.get()) a->stop();
  playClip(fightClip);
  base->cancelInvoke();  // its walk cycle
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({0, 0});
  base->setPaused(true);
  if (SpriteRenderer* r = render.get())
    if (!jumpSprites.empty()) r->sprite = jumpSprites[0];
  // Counted from the start of the fight, crouches come at 1.5, 6 and 10.5 s and leaps at 2, 6.5
  // and 11 s.
  invoke("AddVelocity", kCrouch);
}

void EnemyBoss2::AddVelocity() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  playClip(jumpClip);
  base->setPaused(false);
  // With the default speeds an unflipped boss leaves at (-10, 10) and a flipped one at (10, 10).
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({base->isFlipped() ? xVel : -xVel, yVel});
  base->movementVelocity = xVel;
}

void EnemyBoss2::TriggerEnter2D(Collider2D& other) {
  EnemyControllerBase* base = baseScript.get();
  // A dead boss keeps its death frames: the walk cycle must not come back over them.
  if (!base || !started || base->lifes < 1 || other.entity().tag != "Physics") return;
  playClip(groundClip);
  if (AudioSource* a = audioSource.get()) a->play();
  firstGround = true;
  // The old walk cycle is cancelled first, because the sensor can touch a second piece of ground
  // with no jump in between, and two cycles would then run together.
  base->cancelInvoke();
  base->WalkAnimation();
}

void EnemyBoss2::jumpAnimation() { startRoutine(jumpAnimationRoutine()); }

Routine EnemyBoss2::jumpAnimationRoutine() {
  for (const Sprite* s : jumpSprites) {
    if (SpriteRenderer* r = render.get()) r->sprite = s;
    co_await WaitSeconds{0.2f};
  }
}

void EnemyBoss2::playClip(const AudioClip* clip) {
  if (!clip) return;
  if (GameSounds* s = GameManager::Instance().sounds(world())) s->PlayClip(clip);
}

LEAP_COMPONENT(EnemyBoss2)

}  // namespace leap
