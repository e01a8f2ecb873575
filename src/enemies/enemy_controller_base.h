// EnemyControllerBase: the component every enemy and most hazards carry; the contract between an enemy and
// the player, the player's projectiles, blocks and the kind components beside it. Its work is split over:
//   enemy_controller_base.cpp       fields, lifecycle, the physics step, walking, frames and shooting
//   enemy_controller_base_life.cpp  hits, the blink, the shell pause and slide, deaths, contacts
//
// What an enemy template carries: on the root a Rigidbody2D, a SpriteRenderer, a BoxCollider2D tagged "Enemy"
// (solid; it becomes a trigger when the enemy dies, so the body falls through everything), this component,
// optionally an Animator (fetched, never driven here) and a child "Flamed" (the burning picture, scale 0);
// and one child sensor with an EnemyTriggerController, which is the only way contacts reach this component.
//
// Facing: the art faces left. SpriteRenderer::flipX off means facing and moving left, on means right.
//
// The enemy waits, paused, until the main camera comes within 0.55 camera widths; then it walks at
// movementVelocity and turns when it is stopped, at "EnemyObstacle" markers and at other enemies. Timed calls
// ("BeginWalk", "WalkAnimation", ...) and tween completions ("DecreaseLifeAnimation", "DisableEnemy") name the
// operations listed in describe(). Scores go to the HUD ("UpdateScoreText") and sounds to the music manager,
// both reached through GameManager by operation name; when either is missing the call is skipped.
//
// Enemies meet each other and the player's projectiles only through their sensors (the project's layer matrix
// keeps layer "Enemy" from colliding with itself and with "PlayerBullet"): a solid touch would slow a sliding
// shell and bounce a bullet away before the sensor reports it.
//
// Everything runs on the game thread, from the physics step, contact handlers, timed calls and tween
// completions. No operation destroys the player; DisableEnemy deactivates and destroys this enemy.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/base/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "player/enemy_stomp_target.h"

namespace leap {

class GameSounds;
class Rigidbody2D;
class SpriteRenderer;
class BoxCollider2D;
class Animator;
class Camera;
class Collider2D;

class EnemyControllerBase final : public ComponentT<EnemyControllerBase>, public EnemyStompTarget {
 public:
  LEAP_TYPE(EnemyControllerBase)

  // ---- configuration (the template's values; these are the defaults) ----
  float movementVelocity = 3.5f;         // walking speed, units per second
  float animationSpeed = 0.05f;          // seconds per walk, shot and long-death frame; <= 0 stops the walk cycle
  float waitSecondsToAnimateDie = 1.0f;  // before the death fade starts
  float dieFadeOutDuration = 1.0f;
  float adjustYPos = 0;  // the builder raises the enemy by this much above its map position
  float movemeneDelay = 0;  // from first coming near the camera to walking
  int lifes = 1;            // dead below 1
  bool collidesWithOtherEnemies = true;
  bool animateWhenDecreaseLife = false;  // blink, briefly invulnerable, after a hit that does not kill
  bool decreaseLifeWhenCollidedWithPlayer = false;
  bool dontDestroyWhenDie = false;  // the long death animation leaves the object in place
  bool isKillable = true;
  bool isKillableByStomp = true;
  bool isKillableByBullet = true;
  bool isKillableWhenPlayerProtectedByStar = true;
  bool startWalkAfterCreate = true;  // turn when stopped against something
  bool isBoss = false;               // scores 7000; turns at markers even when not a dynamic body
  bool firstBulletKill = true;       // one projectile hit kills; otherwise it costs one life
  bool flipAfterDieByBullet = true;  // deaths by projectile or contact flip and fall
  bool DestroyImmediatelyAfterDie = false;
  bool canSlide = false;  // a shell: a stomp pauses it, a touch on a paused one kicks it
  int pauseEnemyWhenLifesCount = 0;  // a hit leaving exactly this many lives pauses the enemy for a while
  bool isKinematic = false;
  bool canShot = false;
  int shotCount = 1;       // shots per shooting turn
  int shotOnFrame = -1;    // shot frame that releases the projectile; negative: the last
  bool fallDownAfterDie = false;
  int shotEveryLoopCount = -1;  // shoot after this many walk cycles; < 1 never
  Vec2 spawnBulletAtPosition{0, 0};
  std::vector<const Sprite*> walkSprites;  // empty: the enemy never walks
  std::vector<const Sprite*> dieSprites;   // one: shown still (a shell's picture); several: played in order
  std::vector<const Sprite*> ShotSprites;
  Ref<Entity> BulletPrefab;

  // What counts as "on screen" for waking up and for sounds: within this many camera widths of the camera.
  static constexpr float kOnScreenWidths = 0.55f;
  // Below this height an enemy that has started is removed.
  static constexpr float kFallOutY = -14.0f;
  static constexpr int kScore = 100;
  static constexpr int kBossScore = 7000;

  static void describe(TypeBuilder<EnemyControllerBase>& t);

  // ---- lifecycle ----
  void start() override;
  // Colour flicker; waking up near the camera; the turn-when-stopped rule; removal below kFallOutY.
  void fixedUpdate() override;

  // ---- queries ----
  bool Started() const { return started; }
  bool isDead() override { return lifes < 1; }
  bool isPaused() override { return paused; }
  bool GetSliding() override { return isSliding; }
  bool GetProtected() override { return isProtected; }
  bool isFlipped() const;
  void setPaused(bool p) { paused = p; }
  // |camera x - x| <= 0.55 camera widths; false without a main camera.
  bool isOnScreen();
  int currentFrameIndex() const { return currentFrame; }
  int completedWalkLoops() const { return walkLoopsCount; }
  bool randomColorsActive() const { return ActiveRandomColorsEffect; }

  // ---- movement ----
  void BeginWalk();  // timed call: starts walking, once
  void StartWalk();
  // Walking (or sliding) velocity along the facing the rotation gives: left unless turned about y.
  Vec2 GetVelocity(bool flip);
  void Flip();             // turn round, keeping the vertical speed
  void Flip(bool GoLeft);  // face a side; the velocity is not touched
  void StopMovement() override;  // still, kinematic and paused; cancels every timed call and tween
  void ResumeMovementInvoke() override;  // ResumeMovement after increaseLifeTime
  void ResumeMovement();        // a paused shell regains its life and walks
  void ResetRigid();
  void Slide(bool left) override;  // kick a paused shell along at slideVelocity

  // ---- life and death ----
  void DecreaseLife() override;
  void DecreaseLifeToZero();
  void IncreaseLife() { lifes += 1; }
  void DecreaseLifeAnimation(int i);  // the blink: eight fades of 0.1 s, protected meanwhile
  void Die();
  void DieFlipVertical(bool DontUseDefaultSound) override;
  void DieAnimation(bool fadeOut);
  void DieAnimationLong(bool fadeOut);
  void DieAnimationFallDown();
  void FadeOut();
  void DisableEnemy() override;

  // ---- frames, shooting, effects ----
  void WalkAnimation();
  void ShotAnimation();
  void InstatiateBullet();
  void DisableFlamedEffect();
  void DisableRandomColorsEffect();

  // ---- contacts, from the sensor child only ----
  void TriggerEnter2D(Collider2D& other);
  void TriggerStay2D(Collider2D& other);

  // ---- what the player's contact rules read ----
  EnemyStompFlags stompFlags() const override;
  Entity& stompEntity() override { return entity(); }

  Rigidbody2D* body() const;
  SpriteRenderer* renderer() const;
  BoxCollider2D* collider() const;

  // One effect of the level's sound manager: playSound only while this enemy is on screen, sendToMusic always.
  // The kind components beside this one use them too.
  void playSound(void (GameSounds::*sound)());
  void sendToMusic(void (GameSounds::*sound)());

 private:
  void showSprite(const Sprite* s);
  void addScore();
  bool bodyIsKinematic() const;
  Routine DieAnimationLongRoutine();
  Routine FadeOutRoutine();

  // ---- run-time state ----
  bool isWalkable = false;
  int walkLoopsCount = 0;
  bool started = false;
  float slideVelocity = 19.0f;
  float increaseLifeTime = 5.0f;
  Ref<Rigidbody2D> rigid;
  Ref<SpriteRenderer> render;
  Ref<Animator> animator;
  Ref<BoxCollider2D> coll;
  int currentFrame = 0;
  bool isSliding = false;
  bool paused = true;  // waiting for the camera
  bool isProtected = false;
  int shotCountDone = 0;
  bool ActiveRandomColorsEffect = false;
  Ref<Camera> mainCamera_;
};

}  // namespace leap
