/*
 * Steers one fired projectile from launch to removal, by a kind settled once in start from the
 * entity's name. start sets the launch speed and the timed calls; fixedUpdate then holds beams
 * still, pulls falling projectiles down harder and decides when a bullet is spent, while
 * collisions supply the bounces. Bullets end through Disable and their particles, beams through a
 * timer, bombs through StopBoomvelocity and boomExplosion. The flags particleStarted,
 * ForceBoomMovementstop and exploded_ keep those stages from being entered twice.
 */
#include "player/bullet_controller.h"

#include <cmath>
#include <string>

#include "audio/game_sounds.h"
#include "platform/physics/physics.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap {

namespace {

// A scene without a sound manager (a test) simply stays silent.
void playSound(World& w, void (GameSounds::*sound)()) {
  if (GameSounds* s = GameManager::Instance().sounds(w)) (s->*sound)();
}

}  // namespace

void BulletController::describe(TypeBuilder<BulletController>& t) {
  using B = BulletController;
  t.field("speed", &B::speed)
      .field("bombSpeed", &B::bombSpeed)
      .field("bulletFallPull", &B::bulletFallPull)
      .field("bombFallPull", &B::bombFallPull)
      .field("bounceSpeed", &B::bounceSpeed)
      .field("beamSeconds", &B::beamSeconds)
      .field("bombRollSeconds", &B::bombRollSeconds)
      .field("bombFuseSeconds", &B::bombFuseSeconds)
      .field("explosionSeconds", &B::explosionSeconds)
      .field("laserDistance", &B::laserDistance)
      .state("isActive", &B::isActive)
      .state("initVelocity", &B::initVelocity)
      .state("particleStarted", &B::particleStarted)
      .state("ForceBoomMovementstop", &B::ForceBoomMovementstop)
      .op("Disable", &B::Disable)
      .op("DestroyObject", &B::DestroyObject)
      .op("StopBoomvelocity", &B::StopBoomvelocity)
      .op("boomExplosion", &B::boomExplosion);
}

// The tests run from the top, the first match wins and case counts: "Fire_flame_2" gives Flame,
// while a name holding both "Boom" and "Leaser" gives Bomb.
BulletController::Kind BulletController::kindOf(const std::string& name) {
  if (name.find("Boom") != std::string::npos) return Kind::Bomb;
  if (name.find("Fire_flame") != std::string::npos) return Kind::Flame;
  if (name.find("Leaser") != std::string::npos) return Kind::Laser;
  return Kind::Bullet;
}

bool BulletController::playerFacesLeft() const {
  PlayerController* p = GameManager::Instance().playerController.get();
  return p && p->isFlipped();
}

void BulletController::start() {
  kind_ = kindOf(entity().name);
  rigid = getComponent<Rigidbody2D>();
  render = getComponentInChildren<SpriteRenderer>();
  explodeParticle = getComponentInChildren<ParticleSystem>();
  mainCamera_ = world().findWithTag("MainCamera");

  if (isBeam()) invoke("DestroyObject", beamSeconds);
  if (kind_ == Kind::Bomb) {
    invoke("StopBoomvelocity", bombRollSeconds);
  } else if (auto* box = getComponent<BoxCollider2D>()) {
    box->size = {0.75f, 0.75f};
  }
  float v = kind_ == Kind::Bomb ? bombSpeed : speed;
  // The sign carries the direction: a bullet fired left at speed 25 starts at -25, and fixedUpdate
  // compares later speeds with this signed value.
  if (playerFacesLeft()) v = -v;
  initVelocity = v;
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({v, 0});
  isActive = true;
}

void BulletController::fixedUpdate() {
  Rigidbody2D* rb = rigid.get();
  if (kind_ == Kind::Laser) {
    if (PlayerController* p = GameManager::Instance().playerController.get()) {
      const Vec3 pos = entity().position();
      const float x = p->entity().position().x + (playerFacesLeft() ? -laserDistance : laserDistance);
      // Only x follows the player; the laser keeps its own height. With the player at 10, facing
      // left, and a distance of 4 it sits at 6.
      entity().setPosition({x, pos.y, pos.z});
    }
  }
  if (isBeam()) {
    if (rb) rb->setVelocity({0, 0});
    return;
  }
  if (rb) {
    Vec2 v = rb->velocity();
    // The pull adds up with each physics step of the fall: a bullet at -2 goes to -3.5. Rising
    // projectiles are left alone.
    if (v.y < 0) {
      if (kind_ == Kind::Bullet) {
        rb->setVelocity({v.x, v.y - bulletFallPull});
      } else if (!ForceBoomMovementstop) {
        rb->setVelocity({v.x, v.y - bombFallPull});
      }
    }
  }
  if (kind_ == Kind::Bomb) return;

  ParticleSystem* ps = explodeParticle.get();
  // Without a particle system this holds in the first step after Disable, so the hidden bullet is
  // removed then instead of staying in the scene.
  if (particleStarted && !(ps && ps->isAlive())) {
    DestroyObject();
    return;
  }
  const float halfView = GameManager::Instance().cameraWidth / 2;
  Entity* cam = mainCamera_.get();
  // With cameraWidth 20 a bullet goes once it is more than 10 units from the camera. A width of 0
  // skips the test, which would otherwise remove nearly every bullet.
  if (cam && halfView > 0) {
    if (std::fabs(entity().position().x - cam->position().x) > halfView) {
      DestroyObject();
      return;
    }
  }
  if (isActive && rb) {
    // Slower than it started: something stopped it from the side.
    const float vx = rb->velocity().x;
    // Fired right, 25 falling to 24 counts as a hit; fired left, -25 rising to -24 does. Disable
    // clears isActive, which ends this check.
    if ((initVelocity > 0 && vx < initVelocity) || (initVelocity < 0 && vx > initVelocity)) Disable();
  }
}

void BulletController::onCollisionEnter2D(const Collision2D& c) {
  if (isBeam()) return;
  Rigidbody2D* rb = rigid.get();
  if (!rb) return;
  if (kind_ == Kind::Bomb) {
    Entity* other = c.entity();
    if (other && other->tag.find("PhysicsCollider") != std::string::npos) {
      StopBoomvelocity();
      return;
    }
    rb->setVelocity(ForceBoomMovementstop ? Vec2{0, 0} : Vec2{rb->velocity().x, bounceSpeed});
    return;
  }
  // A bullet that is already exploding lies still.
  if (particleStarted) return;
  rb->setVelocity({rb->velocity().x, bounceSpeed});
}

void BulletController::Disable() {
  if (isBeam()) return;
  if (kind_ == Kind::Bomb) {
    boomExplosion();
    return;
  }
  if (particleStarted) return;
  if (SpriteRenderer* r = render.get()) r->color = {1, 1, 1, 0};
  isActive = false;
  if (Rigidbody2D* rb = rigid.get()) {
    // Kinematic keeps gravity from moving the hidden bullet while its particles play; the entity
    // has to stay until fixedUpdate sees them end.
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({0, 0});
  }
  if (ParticleSystem* ps = explodeParticle.get()) ps->play();
  particleStarted = true;
}

void BulletController::DestroyObject() { world().destroy(&entity()); }

void BulletController::StopBoomvelocity() {
  // A bomb is stopped once: the roll timer and a "PhysicsCollider" hit must not light two fuses.
  if (ForceBoomMovementstop || exploded_) return;
  ForceBoomMovementstop = true;
  cancelInvoke("StopBoomvelocity");
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({0, 0});
  invoke("boomExplosion", bombFuseSeconds);
}

void BulletController::boomExplosion() {
  // An enemy that meets the bomb explodes it early; the fuse that is still burning must not explode it again.
  if (exploded_) return;
  exploded_ = true;
  // Drops all pending timed calls, so neither the roll timer nor the fuse fires while the entity
  // lives on for explosionSeconds.
  cancelInvoke();
  playSound(world(), &GameSounds::PlayExplosionSound);
  if (Animator* a = getComponentInChildren<Animator>()) {
    if (a->hasState("bombExposionAnimation")) a->playFromStart("bombExposionAnimation");
  }
  world().destroy(&entity(), explosionSeconds);
}

LEAP_COMPONENT(BulletController)

}  // namespace leap
