// BulletController: the behaviour of every projectile the player fires: bullet, flame, laser and bomb.
//
// The kind is read from the instance's name, as the copies are named after their templates: a name with
// "Boom" is a bomb, "Fire_flame" a flame, "Leaser" a laser, anything else a bullet. Every projectile
// template carries the tag "Bullet", a Rigidbody2D and a BoxCollider2D; a bullet also has a ParticleSystem
// (its explosion) and a bomb an Animator with the state "bombExposionAnimation", both on the root or a
// child.
//
// Life of each kind:
//   bullet  flies at 25 (facing side), bounces on every solid hit; explodes (Disable) when something slows
//           it from the side or an enemy spends it; destroyed when its particles end or it leaves the view.
//   flame   stands still before the player for 1 s.
//   laser   follows the player (4 units before it) for 1 s.
//   bomb    rolls at 5 and bounces for 2 s (or until it meets a "PhysicsCollider" surface), lies still
//           for 1 s, explodes and is gone 1 s later.
//
// Enemies look for isActive and call Disable when a projectile touches them; flames and lasers ignore
// that, so one beam hurts everything it covers.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Rigidbody2D;
class SpriteRenderer;
class ParticleSystem;

class BulletController final : public ComponentT<BulletController> {
 public:
  LEAP_TYPE(BulletController)

  enum class Kind { Bullet, Flame, Laser, Bomb };

  // Speeds and times of the projectiles; the templates may tune them.
  float speed = 25;            // bullets, flames and lasers
  float bombSpeed = 5;
  float bulletFallPull = 1.5f;  // extra downward speed per physics step while falling
  float bombFallPull = 0.1f;
  float bounceSpeed = 8;       // vertical speed after a bounce
  float beamSeconds = 1;       // life of a flame or a laser
  float bombRollSeconds = 2;
  float bombFuseSeconds = 1;   // still bomb until the explosion
  float explosionSeconds = 1;  // explosion until the bomb is gone
  float laserDistance = 4;     // laser's distance before the player

  // Run-time state (not set from data).
  bool isActive = false;  // set at start; enemies only react to active projectiles
  Ref<Rigidbody2D> rigid;
  Ref<SpriteRenderer> render;
  Ref<ParticleSystem> explodeParticle;
  float initVelocity = 0;
  bool particleStarted = false;
  bool ForceBoomMovementstop = false;

  static void describe(TypeBuilder<BulletController>& t);

  // Spent by a hit: a bullet hides, stops and shows its explosion; a bomb explodes; flames and lasers
  // go on. Called by enemies (and by the bullet itself when it hits something from the side).
  void Disable();
  // Removes the projectile at once (timed call for flames and lasers, off-screen or burnt-out bullets).
  void DestroyObject();
  // Stops a rolling bomb and lights its 1 s fuse (timed call, or a "PhysicsCollider" hit).
  void StopBoomvelocity();
  // The bomb's explosion: sound, animation, removal after explosionSeconds. Runs once.
  void boomExplosion();

  Kind kind() const { return kind_; }

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter2D(const Collision2D& c) override;

  // The kind a projectile of this name is.
  static Kind kindOf(const std::string& name);

 private:
  bool isBeam() const { return kind_ == Kind::Flame || kind_ == Kind::Laser; }
  // Player's facing and position through GameManager; false when there is no player.
  bool playerFacesLeft() const;
  Kind kind_ = Kind::Bullet;
  Ref<Entity> mainCamera_;
  bool exploded_ = false;
};

}  // namespace leap
