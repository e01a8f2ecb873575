// PlayerController: the pipes into and out of the bonus area, the balloon ride to the clouds and swimming.
// The finish flag and the level end are in player_controller_finish.cpp.
#include "audio/game_sounds.h"
#include "config/enums.h"
#include "level/game_background.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap {

namespace {

constexpr float kPipeDepth = 4;       // how far the hero sinks into a pipe
constexpr float kPipeSeconds = 1.5f;  // one sink or one rise
constexpr float kPipeTopGap = 0.04f;  // the rise ends this much above the spawn point
constexpr float kBaloonRideTop = 14;  // the ride ends at this height, above the view
constexpr float kBaloonRideSeconds = 2;

TweenParams linear(float seconds, const char* onComplete = "") {
  TweenParams p;
  p.time = seconds;
  p.ease = Ease::Linear;
  p.onComplete = onComplete;
  return p;
}

// Puts the hero at (x, y), keeping its z, and its body with it at once.
void placeAt(PlayerController& pc, float x, float y) {
  const Vec3 pos = pc.entity().position();
  pc.entity().setPosition({x, y, pos.z});
  if (Rigidbody2D* rb = pc.rigid.get()) rb->setPosition({x, y});
}

void setBody(PlayerController& pc, bool colliderOn, BodyType type) {
  if (BoxCollider2D* c = pc.coll.get()) c->setEnabled(colliderOn);
  if (Rigidbody2D* rb = pc.rigid.get()) rb->setBodyType(type);
}

void stopBody(PlayerController& pc) {
  if (Rigidbody2D* rb = pc.rigid.get()) rb->setVelocity({0, 0});
}

void setSortingOrder(PlayerController& pc, int order) {
  if (SpriteRenderer* r = pc.render.get()) r->sortingOrder = order;
}

}  // namespace

// ---- pipes ----

void PlayerController::StartPipeTransition() {
  const char* target = collidesWithBonusEnter ? "MoveToBonus" : collidesWithBonusExit ? "ExitBonus" : nullptr;
  if (!target) return;
  const Vec3 p = entity().position();
  placeAt(*this, bonusEnterXPos, p.y);
  isEnteringBonus = true;
  // Without its collider the hero sinks through the pipe; a kinematic body keeps gravity and the walking
  // rules from pulling it while the tween moves it.
  stopBody(*this);
  setBody(*this, false, BodyType::Kinematic);
  setSortingOrder(*this, -1000);  // behind the pipe
  isProtected = true;
  world().tweens().moveY(&entity(), p.y - kPipeDepth, linear(kPipeSeconds, target));
  playSound(&GameSounds::PlayEnterPipeSound);
}

void PlayerController::MoveToBonus() {
  GameManager& gm = GameManager::Instance();
  const bool water = gm.BonusLevelType == Enums::Water;
  if (water) {
    isSwimming = true;
    moveVelocity = moveVelocitySwimFast;
  }
  exitedBonus = false;
  if (Entity* cam = mainCamera())
    if (auto* back = cam->getComponent<GameBackground>()) back->setBonusBackground(static_cast<int>(gm.BonusLevelType));
  isProtected = false;
  setSortingOrder(*this, 1);
  // The camera and its wall now cover the bonus area only.
  gm.mapBoundsMin = gm.bonusMapPosition + 2;
  gm.mapBoundsMax = gm.mapWidth;
  placeAt(*this, gm.bonusFallPosition.x, gm.bonusFallPosition.y);
  feetContact = 0;
  setBody(*this, true, BodyType::Dynamic);
  stopBody(*this);
  isEnteringBonus = false;
  // The swim cycle starts once the feet are off the pipe's ground, so its first sprite shows too.
  if (water) SetJumpFrame();
  switch (gm.BonusLevelType) {
    case Enums::Clouds: playSound(&GameSounds::PlayCloudsMusic); break;
    case Enums::Underground: playSound(&GameSounds::PlayUndergroundMusic); break;
    case Enums::Water: playSound(&GameSounds::PlayWaterMusic); break;
  }
}

void PlayerController::ExitBonusBase(float x, float y) {
  GameManager& gm = GameManager::Instance();
  exitedBonus = true;
  isSwimming = false;
  moveVelocity = moveVelocitySlow;
  stopBody(*this);
  walkActivated = false;
  placeAt(*this, x, y);
  // The camera wall moves forward again from the next physics step.
  gm.mapBoundsMin = 0;
  gm.mapBoundsMax = gm.bonusMapPosition;
  if (Entity* cam = mainCamera())
    if (auto* back = cam->getComponent<GameBackground>()) back->resetBackground();
  playSound(&GameSounds::PlayMainClip);
}

void PlayerController::ExitBonus() {
  const Vec2 spawn = GameManager::Instance().bonusSpawnPosition;
  // Start inside the exit pipe of the main course and rise out of it.
  ExitBonusBase(spawn.x, spawn.y - kPipeDepth);
  world().tweens().moveY(&entity(), spawn.y + kPipeTopGap, linear(kPipeSeconds, "ExitBonusFinish"));
  SetIdleFrame();
}

void PlayerController::ExitBonusFinish() {
  isProtected = false;
  setSortingOrder(*this, 1);
  feetContact = 1;
  setBody(*this, true, BodyType::Dynamic);
  stopBody(*this);
  isEnteringBonus = false;
}

// ---- the balloon ride ----

void PlayerController::BaloonContact(Entity& baloon) {
  // One ride at a time: the balloon rises with the hero and may touch the sensor again on the way.
  if (isEnteringBonus || isDead) return;
  Flip(false);
  SetJumpFrame();
  stopBody(*this);
  isEnteringBonus = true;
  walkActivated = false;
  if (Rigidbody2D* rb = rigid.get()) rb->setBodyType(BodyType::Kinematic);
  // Hang under the balloon: a big hero hangs lower and further left.
  const Vec3 b = baloon.position();
  if (lifes == 1)
    placeAt(*this, b.x - 0.9f, b.y - 2.48f);
  else
    placeAt(*this, b.x - 1.16f, b.y - 2.8f);
  playSound(&GameSounds::PlayBaloonSound);
  const float py = entity().position().y;
  world().tweens().moveY(&entity(), kBaloonRideTop, linear(kBaloonRideSeconds, "MoveToClouds"));
  // The balloon keeps its offset above the hero.
  world().tweens().moveY(&baloon, b.y - py + kBaloonRideTop, linear(kBaloonRideSeconds));
}

void PlayerController::MoveToClouds() {
  isEnteringBonus = false;
  if (Rigidbody2D* rb = rigid.get()) rb->setBodyType(BodyType::Dynamic);
  MoveToBonus();
}

// ---- swimming ----

void PlayerController::SwimAnimation() { startRoutine(SwimRoutine()); }

Routine PlayerController::SwimRoutine() {
  if (isDead) co_return;
  for (;;) {
    swimAnimationinished = false;
    const int n = swimFrames.empty() ? 0 : static_cast<int>(swimFrames[0].array.size());
    for (int i = 0; i < n; ++i) {
      if (feetContact == 0 && !isDead) setRendererSprite(swimFrames, i);
      co_await WaitSeconds(animationSpeedSlow);
    }
    swimAnimationinished = true;
    // Strokes keep the cycle going while the hero floats; it stops on the ground, at death and out of the water.
    if (feetContact != 0 || isDead || !isSwimming || n == 0) co_return;
  }
}

}  // namespace leap
