// EnemyStompTarget: what the player's contact rules ask of an enemy it touches. The common enemy component
// implements it (alongside its component base); the player finds it on the entity of the "Enemy" collider or
// the nearest parent that has it, and skips the contact when none does.
//
// All calls are made on the game thread from the player's contact handler, after the physics step; they may
// change the enemy freely (disable, destroy, start timed calls) but must not destroy the player.
#pragma once

namespace leap {

class Entity;

// The enemy's configuration flags that decide how a contact with the player goes.
struct EnemyStompFlags {
  bool decreaseLifeWhenCollidedWithPlayer = false;
  bool DestroyImmediatelyAfterDie = false;
  bool isKillable = true;
  bool isKillableByStomp = true;
  bool isKillableWhenPlayerProtectedByStar = true;
  bool isBoss = false;
  bool canSlide = false;  // a shell that rests and slides
};

class EnemyStompTarget {
 public:
  virtual ~EnemyStompTarget() = default;

  virtual EnemyStompFlags stompFlags() const = 0;
  // The entity whose position and box collider stand for the enemy (its root).
  virtual Entity& stompEntity() = 0;

  virtual bool isDead() = 0;
  virtual bool GetProtected() = 0;  // e.g. just hit and blinking
  virtual bool isPaused() = 0;      // a shell at rest
  virtual bool GetSliding() = 0;    // a shell on the move
  virtual void Slide(bool left) = 0;
  virtual void StopMovement() = 0;
  virtual void ResumeMovementInvoke() = 0;
  virtual void DecreaseLife() = 0;
  virtual void DisableEnemy() = 0;
  virtual void DieFlipVertical(bool DontUseDefaultSound) = 0;
};

}  // namespace leap
