/*
 * Drives an enemy from its wait for the camera through walking, turning and shooting. start caches
 * the components; fixedUpdate queues BeginWalk while the camera is near, and StartWalk then sets
 * the velocity and begins the frame cycle. WalkAnimation and ShotAnimation keep themselves going
 * by timed calls, hand over to one another and share currentFrame. paused, isSliding and lifes
 * help decide whether and how fast the physics step turns the enemy. StopMovement drops the timed
 * calls, so anything meant to follow it has to be scheduled after it.
 */
#include "enemies/enemy_controller_base.h"

#include <cmath>

#include "audio/game_sounds.h"
#include "platform/base/random.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "ui/hud_view.h"

namespace leap {

void EnemyControllerBase::describe(TypeBuilder<EnemyControllerBase>& t) {
  using E = EnemyControllerBase;
  t.field("movementVelocity", &E::movementVelocity)
      .field("animationSpeed", &E::animationSpeed)
      .field("waitSecondsToAnimateDie", &E::waitSecondsToAnimateDie)
      .field("dieFadeOutDuration", &E::dieFadeOutDuration)
      .field("adjustYPos", &E::adjustYPos)
      .field("movemeneDelay", &E::movemeneDelay)
      .field("lifes", &E::lifes)
      .field("collidesWithOtherEnemies", &E::collidesWithOtherEnemies)
      .field("animateWhenDecreaseLife", &E::animateWhenDecreaseLife)
      .field("decreaseLifeWhenCollidedWithPlayer", &E::decreaseLifeWhenCollidedWithPlayer)
      .field("dontDestroyWhenDie", &E::dontDestroyWhenDie)
      .field("isKillable", &E::isKillable)
      .field("isKillableByStomp", &E::isKillableByStomp)
      .field("isKillableByBullet", &E::isKillableByBullet)
      .field("isKillableWhenPlayerProtectedByStar", &E::isKillableWhenPlayerProtectedByStar)
      .field("startWalkAfterCreate", &E::startWalkAfterCreate)
      .field("isBoss", &E::isBoss)
      .field("firstBulletKill", &E::firstBulletKill)
      .field("flipAfterDieByBullet", &E::flipAfterDieByBullet)
      .field("DestroyImmediatelyAfterDie", &E::DestroyImmediatelyAfterDie)
      .field("canSlide", &E::canSlide)
      .field("pauseEnemyWhenLifesCount", &E::pauseEnemyWhenLifesCount)
      .field("isKinematic", &E::isKinematic)
      .field("canShot", &E::canShot)
      .field("shotCount", &E::shotCount)
      .field("shotOnFrame", &E::shotOnFrame)
      .field("fallDownAfterDie", &E::fallDownAfterDie)
      .field("shotEveryLoopCount", &E::shotEveryLoopCount)
      .field("spawnBulletAtPosition", &E::spawnBulletAtPosition)
      .field("walkSprites", &E::walkSprites)
      .field("dieSprites", &E::dieSprites)
      .field("ShotSprites", &E::ShotSprites)
      .field("BulletPrefab", &E::BulletPrefab);
  t.state("isWalkable", &E::isWalkable)
      .state("walkLoopsCount", &E::walkLoopsCount)
      .state("started", &E::started)
      .state("slideVelocity", &E::slideVelocity)
      .state("increaseLifeTime", &E::increaseLifeTime)
      .state("currentFrame", &E::currentFrame)
      .state("isSliding", &E::isSliding)
      .state("paused", &E::paused)
      .state("isProtected", &E::isProtected)
      .state("shotCountDone", &E::shotCountDone)
      .state("ActiveRandomColorsEffect", &E::ActiveRandomColorsEffect);
  // invoke and onComplete name operations by these strings, so a renamed one has to change at its
  // callers too. Flip is overloaded, and the cast picks the version without arguments.
  t.op("BeginWalk", &E::BeginWalk)
      .op("StartWalk", &E::StartWalk)
      .op("Flip", static_cast<void (E::*)()>(&E::Flip))
      .op("StopMovement", &E::StopMovement)
      .op("ResumeMovementInvoke", &E::ResumeMovementInvoke)
      .op("ResumeMovement", &E::ResumeMovement)
      .op("ResetRigid", &E::ResetRigid)
      .op("Slide", &E::Slide)
      .op("DecreaseLife", &E::DecreaseLife)
      .op("DecreaseLifeToZero", &E::DecreaseLifeToZero)
      .op("IncreaseLife", &E::IncreaseLife)
      .op("DecreaseLifeAnimation", &E::DecreaseLifeAnimation)
      .op("Die", &E::Die)
      .op("DieFlipVertical", &E::DieFlipVertical)
      .op("DieAnimation", &E::DieAnimation)
      .op("DieAnimationLong", &E::DieAnimationLong)
      .op("DieAnimationFallDown", &E::DieAnimationFallDown)
      .op("FadeOut", &E::FadeOut)
      .op("DisableEnemy", &E::DisableEnemy)
      .op("WalkAnimation", &E::WalkAnimation)
      .op("ShotAnimation", &E::ShotAnimation)
      .op("InstatiateBullet", &E::InstatiateBullet)
      .op("DisableFlamedEffect", &E::DisableFlamedEffect)
      .op("DisableRandomColorsEffect", &E::DisableRandomColorsEffect);
}

Rigidbody2D* EnemyControllerBase::body() const { return rigid.get(); }
SpriteRenderer* EnemyControllerBase::renderer() const { return render.get(); }
BoxCollider2D* EnemyControllerBase::collider() const { return coll.get(); }

void EnemyControllerBase::start() {
  rigid = getComponent<Rigidbody2D>();
  // The picture may sit on a child in some templates; the root's comes first.
  render = getComponentInChildren<SpriteRenderer>(true);
  animator = getComponentInChildren<Animator>(true);
  coll = getComponent<BoxCollider2D>();
  // Without walk frames StartWalk returns at once, giving no velocity and leaving the enemy
  // paused.
  isWalkable = !walkSprites.empty();
  if (isKinematic)
    if (Rigidbody2D* rb = rigid.get()) rb->setKinematic(true);
  paused = true;
  if (canShot && shotOnFrame < 0) shotOnFrame = static_cast<int>(ShotSprites.size()) - 1;
}

void EnemyControllerBase::fixedUpdate() {
  if (ActiveRandomColorsEffect) {
    if (SpriteRenderer* r = render.get()) {
      Random* rnd = world().services().random;
      auto channel = [rnd] { return static_cast<float>(rnd ? rnd->range(0, 255) : 0) / 255.0f; };
      float red = channel(), green = channel(), blue = channel();
      r->color = Color{red, green, blue, 1};
    }
  }
  // With a movemeneDelay of 0.5 s a call is queued on each near step, and the earliest starts the
  // walk even if the camera has moved away by then. Returning here also keeps the turn and
  // fall-out rules off a waiting enemy.
  if (!started) {
    // Scheduled every step while near; the first call to run cancels the others.
    if (isOnScreen()) invoke("BeginWalk", movemeneDelay);
    return;
  }
  if (lifes >= 1 && !paused && isWalkable && startWalkAfterCreate) {
    if (Rigidbody2D* rb = rigid.get()) {
      Vec2 v = rb->velocity();
      // Below the engine's small threshold the direction reads as none: the enemy is stopped.
      float len = std::sqrt(v.x * v.x + v.y * v.y);
      // Only the horizontal share counts: {0, -5} gives 0 and turns the enemy although it is
      // falling, while {-3.5, 0} gives -1 and leaves it walking. The length test also avoids
      // dividing by zero.
      float dirX = len < 1e-5f ? 0.0f : v.x / len;
      if (dirX == 0.0f) {
        Flip();
        if (isSliding) playSound(&GameSounds::PlaySlidingEnemyBounceSound);
      }
    }
  }
  if (entity().position().y <= kFallOutY) DisableEnemy();
}

bool EnemyControllerBase::isFlipped() const {
  const SpriteRenderer* r = render.get();
  return r && r->flipX;
}

// The camera is kept between calls and looked up again when it is gone or inactive. With a
// cameraWidth of 20 the reach is 11 units to either side; height does not count.
bool EnemyControllerBase::isOnScreen() {
  Camera* cam = mainCamera_.get();
  if (!cam || !cam->isActiveAndEnabled()) {
    cam = Camera::findMain(world());
    mainCamera_ = cam;
  }
  if (!cam) return false;
  float dx = std::fabs(cam->entity().position().x - entity().position().x);
  return dx <= kOnScreenWidths * GameManager::Instance().cameraWidth;
}

bool EnemyControllerBase::bodyIsKinematic() const {
  const Rigidbody2D* rb = rigid.get();
  return rb && rb->isKinematic();
}

void EnemyControllerBase::showSprite(const Sprite* s) {
  if (SpriteRenderer* r = render.get()) r->sprite = s;
}

// ---------------------------------------------------------------- movement

void EnemyControllerBase::BeginWalk() {
  // started ends the queuing in fixedUpdate, and cancelInvoke clears the calls already queued. The
  // cancel has to precede StartWalk, which schedules the next walk frame.
  started = true;
  cancelInvoke();
  StartWalk();
}

void EnemyControllerBase::StartWalk() {
  if (!isWalkable) return;
  Vec2 v = GetVelocity(false);
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity(v);
  // With a movementVelocity of 0 the enemy animates but stays paused, so the turn rule does not
  // flip it on every step.
  if (v.x != 0) paused = false;
  WalkAnimation();
}

Vec2 EnemyControllerBase::GetVelocity(bool flip) {
  float speed = isSliding ? slideVelocity : movementVelocity;
  // Templates turned about the vertical axis walk off to the right.
  float x = entity().rotation().y == 0 ? -speed : speed;
  if (flip) x = -x;
  return {x, 0};
}

// Takes the side from the picture, not from the rotation: flipX on means it was going right, so it
// now goes left. Without a renderer there is no side to read and the enemy is sent right.
void EnemyControllerBase::Flip() {
  float speed = isSliding ? slideVelocity : movementVelocity;
  SpriteRenderer* r = render.get();
  float x;
  if (r && r->flipX) {
    r->flipX = false;
    x = -speed;
  } else {
    if (r) r->flipX = true;
    x = speed;
  }
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({x, rb->velocity().y});
}

void EnemyControllerBase::Flip(bool GoLeft) {
  if (SpriteRenderer* r = render.get()) r->flipX = !GoLeft;
}

void EnemyControllerBase::StopMovement() {
  world().tweens().stopAll(&entity());
  isSliding = false;
  paused = true;
  if (Rigidbody2D* rb = rigid.get()) {
    // Zero gravity, zero velocity and a kinematic body together hold the enemy in place, even in
    // mid-air, until ResetRigid hands it back to physics.
    rb->setGravityScale(0);
    rb->setVelocity({0, 0});
    rb->setKinematic(true);
  }
  cancelInvoke();
}

void EnemyControllerBase::ResumeMovementInvoke() { invoke("ResumeMovement", increaseLifeTime); }

// With lifes 2 and pauseEnemyWhenLifesCount 1, a hit leaves 1 and pauses; this returns it to 2, so
// the next hit can pause it again. ResetRigid goes before StartWalk because the body is still
// kinematic and without gravity.
void EnemyControllerBase::ResumeMovement() {
  paused = false;
  lifes += 1;  // the shell gets back the life that paused it
  ResetRigid();
  StartWalk();
}

void EnemyControllerBase::ResetRigid() {
  if (Rigidbody2D* rb = rigid.get()) {
    rb->setKinematic(false);
    rb->setGravityScale(1);
  }
  if (BoxCollider2D* c = coll.get()) c->isTrigger = false;
}

// Cancelling the timed calls drops the pending ResumeMovement, which would otherwise add a life
// and restart the walk frames during the slide. With isSliding set, later turns through Flip use
// slideVelocity.
void EnemyControllerBase::Slide(bool left) {
  paused = false;
  cancelInvoke();
  ResetRigid();
  isSliding = true;
  Flip(left);
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({left ? -slideVelocity : slideVelocity, 0});
}

// ---------------------------------------------------------------- frames and shooting

void EnemyControllerBase::WalkAnimation() {
  if (animationSpeed <= 0 || walkSprites.empty()) return;
  const int n = static_cast<int>(walkSprites.size());
  currentFrame = (currentFrame + 1) % n;
  showSprite(walkSprites[currentFrame]);
  if (canShot && shotEveryLoopCount >= 1 && currentFrame == n - 1) {
    // walkLoopsCount starts at 0, so with shotEveryLoopCount 3 it reads 0, 1, 2 and 3 at
    // successive last frames: the first shooting turn comes at the fourth, then at every third, as
    // the count wraps from 3 to 1.
    if (walkLoopsCount == shotEveryLoopCount) {
      cancelInvoke("WalkAnimation");
      invoke("ShotAnimation", animationSpeed);
    } else {
      invoke("WalkAnimation", animationSpeed);
    }
    walkLoopsCount = walkLoopsCount % shotEveryLoopCount + 1;
    return;
  }
  invoke("WalkAnimation", animationSpeed);
}

void EnemyControllerBase::ShotAnimation() {
  if (ShotSprites.empty()) {
    // A shooter without shot frames just goes on walking.
    invoke("WalkAnimation", animationSpeed);
    return;
  }
  const int n = static_cast<int>(ShotSprites.size());
  currentFrame = (currentFrame + 1) % n;
  showSprite(ShotSprites[currentFrame]);
  // The projectile leaves one frame time after this frame appears. It is a timed call of its own,
  // so cancelling ShotAnimation below does not drop it, while StopMovement does.
  if (currentFrame == shotOnFrame) invoke("InstatiateBullet", animationSpeed);
  if (currentFrame == n - 1) {
    shotCountDone += 1;
    cancelInvoke("ShotAnimation");
    currentFrame = 0;
    // With shotCount 2 the first pass raises the count to 1 and runs the shot frames again; the
    // second reaches 2, resets it and goes back to walking. The test is for equality, so shotCount
    // has to be at least 1.
    if (shotCountDone == shotCount) {
      shotCountDone = 0;
      invoke("WalkAnimation", animationSpeed);
    } else {
      invoke("ShotAnimation", animationSpeed);
    }
    return;
  }
  invoke("ShotAnimation", animationSpeed);
}

void EnemyControllerBase::InstatiateBullet() {
  const Entity* tpl = BulletPrefab.get();
  if (!tpl) return;
  Vec3 p = entity().position();
  world().instantiate(*tpl, Vec3{p.x + spawnBulletAtPosition.x, p.y + spawnBulletAtPosition.y, 0}, Quat{});
}

// Undoes the burn that TriggerStay2D applies: white removes the black tint, and scale 0 hides the
// flame child without destroying it, so a later hit can show it again.
void EnemyControllerBase::DisableFlamedEffect() {
  if (SpriteRenderer* r = render.get()) r->color = Color::white();
  if (Entity* f = entity().find("Flamed")) f->setLocalScale({0, 0, 0});
}

void EnemyControllerBase::DisableRandomColorsEffect() {
  ActiveRandomColorsEffect = false;
  if (SpriteRenderer* r = render.get()) r->color = Color::white();
}

// ---------------------------------------------------------------- HUD and sounds

void EnemyControllerBase::addScore() {
  if (HudView* hud = GameManager::Instance().hud(world())) hud->UpdateScoreText(isBoss ? kBossScore : kScore, false);
}

void EnemyControllerBase::sendToMusic(void (GameSounds::*sound)()) {
  if (GameSounds* s = GameManager::Instance().sounds(world())) (s->*sound)();
}

void EnemyControllerBase::playSound(void (GameSounds::*sound)()) {
  if (isOnScreen()) sendToMusic(sound);
}

// Copies the values at the time of the call, so later changes to the fields do not show in the
// result.
EnemyStompFlags EnemyControllerBase::stompFlags() const {
  EnemyStompFlags f;
  f.decreaseLifeWhenCollidedWithPlayer = decreaseLifeWhenCollidedWithPlayer;
  f.DestroyImmediatelyAfterDie = DestroyImmediatelyAfterDie;
  f.isKillable = isKillable;
  f.isKillableByStomp = isKillableByStomp;
  f.isKillableWhenPlayerProtectedByStar = isKillableWhenPlayerProtectedByStar;
  f.isBoss = isBoss;
  f.canSlide = canSlide;
  return f;
}

LEAP_COMPONENT(EnemyControllerBase)

}  // namespace leap
