// PlayerController: the behaviour on the player entity that the level builder creates. One class holds all of
// the hero's state; its work is split over several source files:
//   player_controller.cpp           fields, lifecycle, per-frame and physics-step work, sprites
//   player_controller_move.cpp      walking, running, jumping, squatting, ground contacts
//   player_controller_input.cpp     the key map and the developer keys
//   player_controller_contacts.cpp  body sensor dispatch, stomp rules, checkpoint snapshot
//   player_controller_life.cpp      power levels, growth, protection, death, the level timer
//   player_controller_weapons.cpp   weapons, weapon panel, air-drop spawner
//   player_controller_bonus.cpp     pipes, balloon, swimming, the flag and the level end
//
// The player template: root tagged "Player" with Rigidbody2D, BoxCollider2D and this component; a child
// "Sprite" (spriteObject) with the SpriteRenderer; a child "dieEffect"; a feet sensor (PlayerFeetController,
// tag "PlayerFeet"), a body sensor (PlayerTriggerController) and a head collider (tag "PlayerHead").
//
// Movement is kinematic on top of the physics: the horizontal speed is written into the body every physics
// step, the take-off speed is written directly, and an extra pull is subtracted while moving down.
//
// Outside calls (the controls, blocks, enemies, HUD) go through the public operations; most begin with guards
// on the state flags and do nothing when a guard fails. Timed calls and tween completions name operations of
// the table in describe(). The HUD and the music manager are reached through GameManager by operation name;
// when they are missing, the call is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/base/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "player/array_sprite2d.h"

namespace leap {

class Rigidbody2D;
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
class Image;
class Text;
class EnemyStompTarget;
class GameSounds;
class HudView;

// A frame set: rows of sprites indexed by the colour variant.
using FrameSet = std::vector<ArraySprite2D>;

// State dumps show the frame set last used by its first sprite ("hero/idle_0"). Never set from data.
template <>
struct FieldCodec<const FrameSet*> {
  static constexpr bool kHasRefs = false;
  static bool parse(const FrameSet*&, std::string_view, LoadContext&, std::string& err) {
    err = "a frame-set pointer is run-time state";
    return false;
  }
  static void dump(const FrameSet* const& v, JsonOut& o) {
    if (v && !v->empty() && !(*v)[0].array.empty() && (*v)[0].array[0])
      o.value((*v)[0].array[0]->name);
    else
      o.null();
  }
};

class PlayerController final : public ComponentT<PlayerController> {
 public:
  LEAP_TYPE(PlayerController)

  // ---- fields set by the template (movement and frames) ----
  float animationSpeedSlow = 0.15f;  // seconds per walk sprite; also per swim sprite
  float animationSpeedFast = 0.05f;  // seconds per walk sprite while running fast
  float moveVelocitySlow = 11;
  float moveVelocityFast = 18;
  float moveVelocitySwimSlow = 5;  // swimming with the feet on ground
  float moveVelocitySwimFast = 8;  // swimming with nothing under the feet
  FrameSet idleFrames, jumpFrames, squatFrames, shotFrames, dieFrames, walkFrames, swimFrames;
  Ref<Entity> spriteObject;          // the child "Sprite" with the renderer
  Ref<Entity> cameraColliderPrefab;  // template of the invisible wall at the camera's left edge
  Ref<Entity> bubble;                // template spawned at each swim stroke
  const AudioClip* DiamondClip = nullptr;
  float growAnimationDelay = 0.06f;  // seconds per step of the grow or shrink animation

  // ---- fields set by the template (weapons) ----
  Ref<Entity> BulletPrefab, BoomPrefab, Fire_flame, Leaser;  // projectile templates
  Ref<Entity> AirDropRewardedVideo;                          // air-drop template

  // ---- tunables the scene does not set ----
  float jumpDistance = 20;      // take-off speed of a jump, units per second
  float jumpDistanceSwim = 17;  // speed of a swim stroke
  Vec3 smallScale{0.9f, 0.55f, 1};
  Vec3 bigScale{0.9f, 0.9f, 1};
  Vec3 smallSpriteScale{0.8f, 1, 1};
  Vec3 bigSpriteScale{1, 1, 1};

  // ---- run-time state: movement ----
  float animationSpeed = 0;
  float moveVelocity = 0;
  bool walkActivated = false;
  bool walkRight = false;
  int feetContact = 0;  // ground colliders under the feet; never negative
  bool canIncreaseJump = false;
  float jumpStart = 0;
  int currentFrame = 0;
  const FrameSet* currentFrameArray = nullptr;
  int currentFrameIndex = 0;
  int playerColor = 0;  // 0 normal look, 1 powered look
  Ref<Entity> cameraCollider;
  Ref<Entity> backgroundObject;  // the main camera's entity
  Ref<Entity> Playermap;         // the mini-map marker
  Ref<SpriteRenderer> render;
  Ref<Rigidbody2D> rigid;
  Ref<BoxCollider2D> coll;

  // ---- run-time state: input ----
  bool canShotNow = true;  // the next A press or X key may fire
  bool ShiftClicked = false;
  bool AlttClicked = false;

  // ---- run-time state: contacts ----
  bool collidesWithTrap = false;
  bool collidesWithBonusEnter = false;
  bool collidesWithBonusExit = false;
  float bonusEnterXPos = 0;

  // ---- run-time state: life ----
  int lifes = 1;  // power level 1..3; 0 once dead
  bool canShot = false;
  bool isDead = false;
  bool growingUp = false;
  bool isProtected = false;
  bool isProtectedByStar = false;
  int time = 0;  // level time left, in ticks of 0.5 s

  // ---- run-time state: weapons ----
  bool ActiveRandomColorsEffect = false;
  bool WeaponsButtonsAlreadyInitialzed = false;
  Ref<Entity> bomb_Button, Fire_Button, Leaser_Button, Bullet_Button;
  Ref<Image> bomb_Button_IMG, Fire_Button_IMG, Leaser_Button_IMG, Bullet_Button_IMG;
  Ref<Text> Bomb_ValTxt, Leaser_ValTxt, Flamer_ValTxt, Bullet_ValTxt;
  Ref<Entity> AdsController_Cs;  // the entity tagged "MainCamera" that carries the advert components

  // ---- run-time state: bonus areas and level end ----
  bool isEnteringBonus = false;
  bool exitedBonus = false;
  bool isSwimming = false;
  bool swimAnimationinished = true;
  bool levelFinished = false;
  bool LevelFinishedgameComplete = false;
  Ref<Entity> flagObject;  // "WavingFlag"
  Ref<Entity> ScoreText;   // "FinishScoreText"

  static void describe(TypeBuilder<PlayerController>& t);

  // ---- lifecycle ----
  void awake() override;        // start protection
  void start() override;        // start-up sequence, restore from checkpoint or saved state
  void update() override;       // weapon panel, developer keys, effects, mini-map, key map
  void fixedUpdate() override;  // camera wall, fall check, trap, velocity rules

  // ---- movement (player_controller_move.cpp) ----
  void StartWalk(bool GoLeft);
  void CancelWalk();
  void Flip(bool GoLeft);
  bool isFlipped();
  void WalkAnimation();
  void CancelWalkAnimation();
  void CancelMoveInvoke();
  void ResumeWalkAnimation();
  void ChangeVelocity();
  void RunFast();
  void CancelRunFast();
  void RunFastest();
  void Jump();
  void JumpEnemy();
  void IncreaseJump();
  void cancelCanIncreaseJump();
  void Squat();
  void IncreaseFeetContact();
  void DecreaseFeetContact();
  // Feet sensor events; only colliders tagged "Physics" count as ground.
  void TriggerEnter2DPlayerFeet(Collider2D& other);
  void TriggerStay2DPlayerFeet(Collider2D& other);
  void TriggerExit2DPlayerFeet(Collider2D& other);

  // ---- sprites (player_controller.cpp) ----
  // Shows sprite `index` of row `playerColor` of `array` and remembers both, so a colour change can re-show it.
  void setRendererSprite(const FrameSet& array, int index);
  void SetIdleFrame();
  void SetJumpFrame();
  void SetSquatFrame();
  bool isFalling();
  float GetXVelocity();
  float GetYVelocity();
  float rendererHeight();  // half the height of the shown sprite's bounds
  bool isWalkActivated();

  // ---- input (player_controller_input.cpp) ----
  void KeyboardKeys();     // the key map, every frame while not paused and not dead
  // Developer switches (Left Shift / Left Alt with P, F, S), only when the run was started with --dev.
  void DevelopmentKeys();

  // ---- contacts (player_controller_contacts.cpp) ----
  void TriggerEnter2D(Collider2D& other);  // body sensor
  void TriggerExit2D(Collider2D& other);
  bool isOverOtherObject(Entity& other);
  void StompEnemy(EnemyStompTarget& e);
  void SaveCheckpoint(Entity& checkpoint);

  // ---- life (player_controller_life.cpp) ----
  void IncreaseLife();
  void IncreaseLifeTo(int life);
  void DecreaseLife();
  void GrowAnimation(bool growUp, bool shotState);  // starts the step-wise routine
  void ChangeFrames(bool normalState);
  void ProtectPlayerOn();
  void ProtectPlayerOff();
  void StartProtectedAnimation(int i);
  void StartProtectedByStar(int i);
  void DisableProtectedByStar();
  void Die(bool addForce);  // starts the step-wise death routine
  void startTimer();
  void StopTimer();
  void CountDown();
  bool GetDead();
  int GetLifesCount();
  void DieAnimTov();

  // ---- weapons (player_controller_weapons.cpp) ----
  void Shot();
  void ShotBullet();
  void Shot_Fire_flame();
  void Shot_Leaser();
  void Shot_Boom();
  void resumeAfterShot();
  void setCanShot(bool canShotValue);
  void SetWeaponsVar();
  void MakeWeaponsButtonsAlreadyInitialzed();
  void AddWeaponsevalTo(std::string To);
  void DisableRandomColorsEffect();
  void SpawnWatchVideoAirdrop();
  // Per-frame weapon work, in the frame order: panel set-up first; the unlimited flag and the colour flicker
  // after the developer keys.
  void WeaponsPanelSetupFrame();
  void WeaponsEffectsFrame();

  // ---- bonus areas and level end (player_controller_bonus.cpp) ----
  void MoveToBonus();
  void ExitBonusBase(float x, float y);
  void ExitBonus();
  void ExitBonusFinish();
  void MoveToClouds();
  void SwimAnimation();  // starts the step-wise swim cycle
  void LevelFinish(float x);
  void MoveToCastle(float x);
  void FinishCastle();
  void LevelFinished(bool gameComplete);
  void LevelFinishedInvoke();
  void CountDownCoins(bool newHighScore, int highScore);  // starts the step-wise count-up
  WaitRealSeconds WaitForRealSeconds(float seconds);
  void UpdateScoreTextAlpha(float val);
  void CallLoadMenuScene();
  bool isLevelFinished();
  // Called from Squat when the squat is accepted: starts a pipe transition when on an entry or exit.
  void StartPipeTransition();
  // Contacts of the body sensor handled by the bonus and level-end work.
  void BaloonContact(Entity& baloon);
  void FinishFlagContact(Entity& flag);

  // ---- links to the HUD and the music manager (player_controller.cpp) ----
  // The level's sound manager and HUD (null when this world has none: every call below skips then).
  GameSounds* sounds();
  HudView* hud();
  // One sound or music operation of the sound manager, when there is one.
  void playSound(void (GameSounds::*sound)());
  // The HUD's UpdateScoreText(score, reset) and UpdateCoinsText(coins, reset): with reset false the amount is
  // added; with reset true it becomes the shown and kept value.
  void HudUpdateScoreText(int score, bool reset);
  void HudUpdateCoinsText(int coins, bool reset);
  // The main camera's entity (tag "MainCamera"), or null.
  Entity* mainCamera();

 private:
  Routine GrowRoutine(bool growUp, bool shotState);
  Routine DieRoutine(bool addForce);
  Routine SwimRoutine();
  Routine CountDownCoinsRoutine(bool newHighScore, int highScore);
  void applyScales(bool big);
  void reshowPose();
  bool showsSprite(const FrameSet& set, int index) const;
  void setHorizontalVelocity(float vx);
  void setVerticalVelocity(float vy);
};

}  // namespace leap
// header complete
