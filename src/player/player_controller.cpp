// PlayerController: start-up, the per-frame and physics-step work, the sprite shown, and the links to the HUD
// and the music manager.
#include "player/player_controller.h"

#include <string>

#include "audio/game_sounds.h"
#include "level/camera_follow_player.h"
#include "level/game_background.h"
#include "platform/base/log.h"
#include "platform/base/printable.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "platform/render/camera.h"
#include "platform/ui/all.h"
#include "player/player_controller_internal.h"
#include "state/game_context.h"
#include "ui/hud_view.h"

namespace leap {

using player_detail::gm;
using player_detail::prefsOf;

namespace {

// "2;5" -> 2 and 5. False for anything that is not two whole numbers joined by ';'.
bool parsePlayerState(const std::string& s, int& lifes, int& level) {
  // On failure the outputs may be half written: "2;x" sets lifes to 2 and still returns false, so
  // they count only when this returns true. "2;5;1" fails on its three parts.
  auto parts = text::split(s, ';');
  return parts.size() == 2 && text::parseInt(parts[0], lifes) && text::parseInt(parts[1], level);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PlayerController::awake() {
  if (StaticStrings::ProtectPlayerAtBegening) {
    isProtected = true;
    StartProtectedAnimation(0);
    invoke("ProtectPlayerOff", static_cast<float>(StaticStrings::ProtectPlayerAtBegeningForDelay));
  }
}

// The order matters: the player registers itself in GameManager, then the checkpoint or Reset has
// its say, and only then is the camera wall placed at mapBoundsMin. A checkpoint takes precedence
// over the saved power level, which is read only in the other branch.
void PlayerController::start() {
  GameManager& g = gm();
  StaticStrings::playerreadyonscene = true;
  StaticStrings::AirDropRewardedVideoNextSpawnedAtPos = 0;
  invokeRepeating("SpawnWatchVideoAirdrop", 5, 3);

  Entity* cam = mainCamera();
  AdsController_Cs = cam;
  if (cam)
    if (auto* follow = cam->getComponent<CameraFollowPlayer>()) follow->followedObject = &entity();

  // reshowPose needs a remembered set; with this one a restored power level 3 shows the first idle
  // sprite of row 1.
  currentFrameArray = &idleFrames;
  time = StaticStrings::TimeForLevel;
  backgroundObject = cam;
  g.player = &entity();
  g.playerController = this;
  if (Entity* s = spriteObject.get()) render = s->getComponent<SpriteRenderer>();

  Prefs* prefs = prefsOf(world());
  g.coins = prefs ? prefs->getInt(StaticStrings::PrefsCoins) : 0;
  HudUpdateCoinsText(g.coins, true);

  applyScales(false);

  if (g.checkpointReached) {
    Vec3 p = entity().position();
    entity().setPosition({g.checkpointPosition.x, g.checkpointPosition.y, p.z});
    g.mapBoundsMin = g.checkpointMinMapBounds;
    g.mapBoundsMax = g.checkpointMaxMapBounds;
    isSwimming = g.checkpointIsSwimming;
    exitedBonus = g.checkpointExitedBonus;
    if (cam)
      if (auto* bg = cam->getComponent<GameBackground>()) bg->SetSprites(g.checkpointBackgroundSprites);
    HudUpdateScoreText(g.scoreCheckpoint, true);
  } else {
    g.Reset();
    std::string saved = prefs ? prefs->getString(StaticStrings::PrefsPlayerState) : std::string();
    int savedLifes = 0, savedLevel = 0;
    // The power level carries over to the level after the saved one at most: "3;4" counts in level
    // 5, but in level 6 the player starts small. A first number outside 1 to 3 changes nothing.
    if (!saved.empty()) {
      if (!parsePlayerState(saved, savedLifes, savedLevel)) {
        // A damaged save only costs the carried power level; the level starts small.
        world().error("preference \"" + StaticStrings::PrefsPlayerState + "\": expected \"lifes;level\", got \"" +
                      printable(saved) + "\"; starting small");
      } else if (g.CurrentLevel <= savedLevel + 1) {
        if (savedLifes == 3) {
          lifes = 3;
          applyScales(true);
          playerColor = 1;
          canShot = true;
          reshowPose();
        } else if (savedLifes == 2) {
          lifes = 2;
          applyScales(true);
        } else if (savedLifes == 1) {
          lifes = 1;
        }
      }
    }
    HudUpdateScoreText(0, true);
  }

  rigid = getComponent<Rigidbody2D>();
  coll = getComponent<BoxCollider2D>();
  animationSpeed = animationSpeedSlow;
  moveVelocity = moveVelocitySlow;

  if (const Entity* tpl = cameraColliderPrefab.get()) {
    Entity* wall = world().instantiate(*tpl);
    Vec3 wp = wall->position();
    wall->setPosition({g.mapBoundsMin, wp.y, wp.z});
    cameraCollider = wall;
  }
}

// The mini-map marker is looked up by tag only while the reference is empty, so a marker found now
// is first moved in the next frame. The key map runs last, and not while time is stopped or the
// player is dead.
void PlayerController::update() {
  WeaponsPanelSetupFrame();
  if (GameContext::of(world()).developerMode) DevelopmentKeys();
  WeaponsEffectsFrame();

  if (Entity* marker = Playermap.get()) {
    Vec3 lp = entity().localPosition();
    if (auto* rt = marker->getComponent<RectTransform>())
      rt->setAnchoredPosition({lp.x, lp.y});
    else
      marker->setLocalPosition({lp.x, lp.y, marker->localPosition().z});
  } else if (Entity* found = world().findWithTag("playermap")) {
    Playermap = found;
  }

  if (world().timeScale() != 0 && !isDead) KeyboardKeys();
}

void PlayerController::fixedUpdate() {
  Rigidbody2D* rb = rigid.get();
  if (!rb) return;
  GameManager& g = gm();
  if (!isDead) {
    // The camera wall only moves forward, so the player cannot walk back past the screen's left edge.
    float w = g.cameraWidth;
    float x = entity().position().x;
    // With w 20, x 30 and mapBoundsMin 5 the limit becomes 20. Walking back to 25 would give 15,
    // which is not ahead of 20, so the wall stays. The last test stops the wall near the right end
    // of the map.
    if (x > w / 2 && g.mapBoundsMin < x - w / 2 && x < g.mapBoundsMax - w / 2) {
      g.mapBoundsMin = x - w / 2;
      if (Entity* wall = cameraCollider.get()) {
        Vec3 wp = wall->position();
        wall->setPosition({g.mapBoundsMin, wp.y, wp.z});
      }
    }
    if (!isEnteringBonus && entity().position().y <= -14) Die(false);
    // isDead is read again because the fall check above may just have killed the player. Growth
    // holds off both the trap damage and the walking push.
    if (!isDead && !growingUp) {
      if (collidesWithTrap && !isProtected) DecreaseLife();
      Vec2 v = rb->velocity();
      if (walkActivated && static_cast<int>(std::fabs(v.x)) == 0)
        setHorizontalVelocity(isFlipped() ? -moveVelocity : moveVelocity);
    }
  }

  Vec2 v = rb->velocity();
  if (v.y < 0) {
    canIncreaseJump = false;
    if (rb->bodyType == BodyType::Dynamic) rb->setLinearDrag(0);
    // The extra pull makes the fall snappier than the rise; not under water.
    if (!isSwimming || isDead) setVerticalVelocity(rb->velocity().y - 1.5f);
    // The sprite test keeps this from repeating: once the jump frame shows, later falling steps
    // leave it alone. The walk animation is cancelled first so that it does not replace the jump
    // frame.
    if (feetContact == 0 && !isSwimming && !showsSprite(jumpFrames, 0)) {
      CancelWalkAnimation();
      SetJumpFrame();
    }
  } else if (!growingUp && !levelFinished) {
    rb->setLinearDrag(3);
  }

  // Written last, so on a dynamic body the direction in walkRight wins over the push above, and
  // the walking speed is renewed in each step despite the drag.
  if (!isDead && walkActivated && rb->bodyType == BodyType::Dynamic)
    setHorizontalVelocity(walkRight ? moveVelocity : -moveVelocity);
}

// ---------------------------------------------------------------- sprites

void PlayerController::setRendererSprite(const FrameSet& array, int index) {
  // Both are kept before the range checks, so a pose without a sprite in the present colour row is
  // still the one reshowPose tries after a colour change. The set is kept by address and must
  // outlive that use, as the member frame sets do.
  currentFrameArray = &array;
  currentFrameIndex = index;
  SpriteRenderer* r = render.get();
  if (!r) return;
  if (playerColor < 0 || playerColor >= static_cast<int>(array.size())) return;
  const auto& row = array[static_cast<size_t>(playerColor)].array;
  if (index < 0 || index >= static_cast<int>(row.size())) return;
  r->setSprite(row[static_cast<size_t>(index)]);
}

bool PlayerController::showsSprite(const FrameSet& set, int index) const {
  SpriteRenderer* r = render.get();
  if (!r || playerColor < 0 || playerColor >= static_cast<int>(set.size())) return false;
  const auto& row = set[static_cast<size_t>(playerColor)].array;
  return index >= 0 && index < static_cast<int>(row.size()) && r->sprite == row[static_cast<size_t>(index)];
}

void PlayerController::reshowPose() {
  if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
}

void PlayerController::SetIdleFrame() {
  if (!isDead) setRendererSprite(idleFrames, 0);
}

void PlayerController::SetSquatFrame() {
  if (!isDead) setRendererSprite(squatFrames, 0);
}

void PlayerController::SetJumpFrame() {
  if (isDead) return;
  // Under water the jump pose is a swim cycle; the flag keeps a second one from starting before
  // the last has finished.
  if (!isSwimming)
    setRendererSprite(jumpFrames, 0);
  else if (swimAnimationinished)
    SwimAnimation();
}

bool PlayerController::isFalling() { return GetYVelocity() < 0; }

float PlayerController::GetXVelocity() {
  Rigidbody2D* rb = rigid.get();
  return rb ? rb->velocity().x : 0.0f;
}

float PlayerController::GetYVelocity() {
  Rigidbody2D* rb = rigid.get();
  return rb ? rb->velocity().y : 0.0f;
}

float PlayerController::rendererHeight() {
  SpriteRenderer* r = render.get();
  if (!r) return 0;
  Bounds b = r->bounds();
  return b.size().y / 2;
}

bool PlayerController::isWalkActivated() { return walkActivated; }

void PlayerController::applyScales(bool big) {
  Vec3 s = big ? bigScale : smallScale;
  entity().setLocalScale(s);
  if (Entity* so = spriteObject.get()) so->setLocalScale(big ? bigSpriteScale : smallSpriteScale);
}

// Keeps the vertical part, so writing the walking speed does not disturb a jump or a fall.
void PlayerController::setHorizontalVelocity(float vx) {
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({vx, rb->velocity().y});
}

void PlayerController::setVerticalVelocity(float vy) {
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({rb->velocity().x, vy});
}

// ---------------------------------------------------------------- links

Entity* PlayerController::mainCamera() { return world().findWithTag(Camera::kMainTag); }

GameSounds* PlayerController::sounds() { return gm().sounds(world()); }

HudView* PlayerController::hud() { return gm().hud(world()); }

void PlayerController::playSound(void (GameSounds::*sound)()) {
  if (GameSounds* s = sounds()) (s->*sound)();
}

// start passes reset as true, so the checkpoint score or 0 replaces what the HUD held instead of
// being added to it.
void PlayerController::HudUpdateScoreText(int score, bool reset) {
  if (HudView* h = hud()) h->UpdateScoreText(score, reset);
}

void PlayerController::HudUpdateCoinsText(int coins, bool reset) {
  if (HudView* h = hud()) h->UpdateCoinsText(coins, reset);
}

}  // namespace leap
