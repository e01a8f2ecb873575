// EnemyControllerBase: hits, the blink, deaths and what the sensor reports.
#include <string>

#include "enemies/enemy_controller_base.h"
#include "audio/game_sounds.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "platform/scene/world.h"
#include "player/bullet_controller.h"

namespace leap {

namespace {

// The collider may sit on a child such as the sensor, so the controller is looked for up the
// hierarchy.
EnemyControllerBase* enemyOf(Collider2D& c) { return c.entity().getComponentInParent<EnemyControllerBase>(); }

bool nameHas(const Entity& e, const char* word) { return e.name.find(word) != std::string::npos; }

}  // namespace

// ---------------------------------------------------------------- life

void EnemyControllerBase::DecreaseLife() {
  // Death is tested first, so the default pauseEnemyWhenLifesCount of 0 never pauses. The resume
  // has to be queued after StopMovement, which would cancel it.
  lifes -= 1;
  if (lifes <= 0) {
    Die();
  } else if (lifes == pauseEnemyWhenLifesCount) {
    StopMovement();
    if (dieSprites.size() == 1) showSprite(dieSprites[0]);  // the shell
    ResumeMovementInvoke();
  } else if (animateWhenDecreaseLife) {
    DecreaseLifeAnimation(0);
  }
}

void EnemyControllerBase::DecreaseLifeToZero() {
  lifes = 0;
  Die();
}

// Each fade starts the next step when it completes. Even steps go to 0.4 and odd ones to 1, so
// step 7 leaves the enemy opaque and step 8 lifts the protection after about 0.8 s.
void EnemyControllerBase::DecreaseLifeAnimation(int i) {
  if (i == 8) {
    isProtected = false;
    return;
  }
  if (i == 0) isProtected = true;
  TweenParams p;
  p.time = 0.1f;
  p.onComplete = "DecreaseLifeAnimation";
  p.onCompleteParams = i + 1;
  world().tweens().fadeTo(&entity(), i % 2 == 1 ? 1.0f : 0.4f, std::move(p));
}

// ---------------------------------------------------------------- deaths

void EnemyControllerBase::Die() {
  // StopMovement zeroes the velocity, so the drop set by DieAnimationFallDown has to follow it.
  // The body stays kinematic and without gravity, sinking at a steady 15 units a second: from y 1
  // to the removal height of -14 takes one second.
  if (canSlide) {
    cancelInvoke();
    StopMovement();
    if (BoxCollider2D* c = coll.get()) c->isTrigger = true;
    DieAnimationFallDown();
    return;
  }
  StopMovement();
  // StopMovement has switched gravity off, so it is restored here; with the collider a trigger,
  // the body drops instead of fading.
  if (fallDownAfterDie) {
    DieAnimation(false);
    if (BoxCollider2D* c = coll.get()) c->isTrigger = true;
    if (Rigidbody2D* rb = rigid.get()) {
      rb->setKinematic(false);
      rb->setGravityScale(1);
    }
  } else {
    if (BoxCollider2D* c = coll.get()) c->isTrigger = true;
    DieAnimation(true);
  }
}

void EnemyControllerBase::DieAnimationFallDown() {
  if (!dieSprites.empty()) showSprite(dieSprites[0]);
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({0, -15});
}

void EnemyControllerBase::DieAnimation(bool fadeOut) {
  addScore();
  // With several pictures the long animation replaces the fade, and fadeOut has no effect.
  if (dieSprites.size() > 1) {
    DieAnimationLong(false);
    return;
  }
  if (!dieSprites.empty()) showSprite(dieSprites[0]);
  if (entity().activeInHierarchy() && fadeOut) FadeOut();
}

void EnemyControllerBase::DieAnimationLong(bool /*fadeOut*/) { startRoutine(DieAnimationLongRoutine()); }

Routine EnemyControllerBase::DieAnimationLongRoutine() {
  for (size_t i = 0; i < dieSprites.size(); ++i) {
    showSprite(dieSprites[i]);
    co_await WaitSeconds{animationSpeed};
  }
  if (!dontDestroyWhenDie) DisableEnemy();
}

void EnemyControllerBase::FadeOut() { startRoutine(FadeOutRoutine()); }

// At the defaults the enemy goes about 2 s after its death: 1 s of waiting and 1 s of fading.
Routine EnemyControllerBase::FadeOutRoutine() {
  co_await WaitSeconds{waitSecondsToAnimateDie};
  TweenParams p;
  p.time = dieFadeOutDuration;
  p.onComplete = "DisableEnemy";
  world().tweens().fadeTo(&entity(), 0, std::move(p));
}

void EnemyControllerBase::DieFlipVertical(bool DontUseDefaultSound) {
  if (!DontUseDefaultSound) playSound(&GameSounds::PlayEnemyDeadSound);
  if (!flipAfterDieByBullet) {
    if (DestroyImmediatelyAfterDie) {
      DisableEnemy();
    } else {
      lifes = 0;
      Die();
    }
  } else {
    world().tweens().stopAll(&entity());
    lifes = 0;
    // This also drops a pending ResumeMovement, which would give the dead enemy a life back.
    cancelInvoke();
    if (Rigidbody2D* rb = rigid.get()) {
      rb->setGravityScale(1);
      rb->setKinematic(false);
    }
    if (BoxCollider2D* c = coll.get()) c->isTrigger = true;
    SpriteRenderer* r = render.get();
    if (r) r->flipY = true;
    if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({0, 0});
    if (canSlide && !dieSprites.empty()) showSprite(dieSprites[0]);
    // The old velocity is cleared first, so it does not add to the hop. The push goes against the
    // facing: left when flipX is on, right when it is off.
    if (Rigidbody2D* rb = rigid.get()) rb->addImpulse({r && r->flipX ? -4.0f : 4.0f, 10.0f});
  }
  // Also after a death through Die, whose DieAnimation has already paid once.
  addScore();
}

void EnemyControllerBase::DisableEnemy() {
  entity().setActive(false);
  world().destroy(&entity());
}

// ---------------------------------------------------------------- contacts

void EnemyControllerBase::TriggerEnter2D(Collider2D& other) {
  if (lifes < 1 || paused) return;
  const std::string& tag = other.entity().tag;
  // A sliding shell ignores markers and blocks; its hits on other enemies are handled in
  // TriggerStay2D.
  if (isSliding) {
    if (tag == "Trap") DieFlipVertical(false);
    return;
  }
  if (tag == "Enemy" && collidesWithOtherEnemies) {
    EnemyControllerBase* e = enemyOf(other);
    if (e && e != this && e->lifes >= 1 && e->collidesWithOtherEnemies && !e->isSliding && !bodyIsKinematic())
      Flip();
    return;
  }
  if (tag == "EnemyObstacle") {
    Rigidbody2D* rb = rigid.get();
    if (rb && rb->velocity().y == 0 && (rb->bodyType == BodyType::Dynamic || isBoss)) {
      Flip();
      return;
    }
  }
  if (tag == "BlockTrigger" && !bodyIsKinematic()) DieFlipVertical(false);
}

void EnemyControllerBase::TriggerStay2D(Collider2D& other) {
  // paused is not tested here, so a projectile also hits a waiting or paused enemy.
  if (lifes < 1) return;
  Entity& o = other.entity();
  if (isSliding && o.tag == "Enemy" && collidesWithOtherEnemies) {
    EnemyControllerBase* e = enemyOf(other);
    // Two sliding shells both die; a killable enemy dies and the shell slides on; one that cannot
    // be killed ends the shell. The lifes test keeps a dead body that still overlaps from counting
    // again.
    if (e && e != this && e->lifes >= 1 && e->collidesWithOtherEnemies) {
      if (e->isSliding) {
        e->DieFlipVertical(false);
        DieFlipVertical(false);
      } else if (e->isKillable) {
        e->DieFlipVertical(false);
      } else {
        DieFlipVertical(false);
      }
    }
  }
  if (o.tag != "Bullet") return;
  BulletController* b = o.getComponentInParent<BulletController>();
  if (!b || !b->isActive) return;
  if (!isProtected && isKillable && isKillableByBullet) {
    const Entity& shot = b->entity();
    if (nameHas(shot, "Leaser")) {
      ActiveRandomColorsEffect = true;
      invoke("DisableRandomColorsEffect", 2);
    }
    const bool flame = nameHas(shot, "Fire_flame");
    if (flame) {
      if (Entity* f = entity().find("Flamed")) {
        playSound(&GameSounds::Play__firespellSound);
        if (SpriteRenderer* r = render.get()) r->color = Color{0, 0, 0, 1};
        f->setLocalScale({4, 4, 4});
        invoke("DisableFlamedEffect", 2);
      }
    }
    // With firstBulletKill off, an enemy with 3 lifes takes three hits. In the last case a flame
    // passes true, which leaves out the default death sound.
    if (DestroyImmediatelyAfterDie) {
      DisableEnemy();
    } else if (!firstBulletKill) {
      DecreaseLife();
    } else if (!flipAfterDieByBullet) {
      lifes = 0;
      Die();
    } else {
      DieFlipVertical(flame);
    }
  }
  // This stands outside the test above, so the projectile is used up even on an enemy it cannot
  // hurt.
  b->Disable();
}

}  // namespace leap
