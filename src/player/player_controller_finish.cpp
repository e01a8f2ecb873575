// PlayerController: the finish flag, the slide down the pole, the results and what the level end saves.
#include <algorithm>
#include <string>

#include "config/static_strings.h"
#include "platform/scene/colorable.h"
#include "platform/physics/physics.h"
#include "platform/device/prefs.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/tween.h"
#include "platform/ui/ui_text.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/run_events.h"
#include "player/player_controller_internal.h"
#include "state/game_manager.h"

namespace leap {

namespace {

constexpr float kPoleFoot = -6.92f;       // where the slide ends, at the foot of the pole
constexpr float kSlideSeconds = 1.017f;
constexpr float kSlideTopY = 3.25f;       // a hero above this is put down to it first
constexpr float kFlagDrop = 8.75f;
constexpr float kFlagDropSeconds = 2;
constexpr float kFadeSeconds = 1;
constexpr float kCountUpTick = 0.05f;     // real seconds per step of the score count-up
constexpr int kCountUpSteps = 40;

TweenParams linear(float seconds, const char* onComplete = "", OpArg arg = {}) {
  TweenParams p;
  p.time = seconds;
  p.ease = Ease::Linear;
  p.onComplete = onComplete;
  p.onCompleteParams = std::move(arg);
  return p;
}

// The higher the hero catches the pole, the more it pays.
int flagAward(float height) {
  if (height > 8.5f) return 2500;
  if (height > 7) return 2000;
  if (height > 5.5f) return 1500;
  if (height > 4) return 1000;
  return 500;
}

// The label is a world-space text; a UI text serves too.
void setLabelText(Entity* label, const std::string& s) {
  if (!label) return;
  if (auto* m = label->getComponentInChildren<TextMesh>(true))
    m->text = s;
  else if (Text* t = label->getComponentInChildren<Text>(true))
    t->text = s;
}

Colorable* labelColour(Entity* label) {
  if (!label) return nullptr;
  if (auto* m = label->getComponentInChildren<TextMesh>(true)) return m;
  return label->getComponentInChildren<Text>(true);
}

}  // namespace

// ---- the flag ----

void PlayerController::FinishFlagContact(Entity& flag) {
  if (levelFinished) return;
  // Bounded runs (the headless runner's --until flag) wait for this moment.
  RunEvents::raise(world(), RunEvent::Flag);
  if (GameSounds* s = sounds()) s->MuteMusic(true);
  playSound(&GameSounds::PlayFlagDownSound);
  const Vec3 p = entity().position();
  const int award = flagAward(p.y - flag.position().y + 7);
  // Straight into the score: the HUD bar is hidden from here on.
  GameManager::Instance().score += award;

  if (Entity* label = world().find("FinishScoreText")) {
    ScoreText = label;
    setLabelText(label, std::to_string(award));
    const Vec3 lp = label->position();
    label->setPosition({lp.x, p.y + 3, lp.z});
    world().tweens().moveY(label, p.y + 3 + 4, linear(1));
    TweenParams fade = linear(0.3f);
    fade.delay = 1;
    fade.onUpdate = "UpdateScoreTextAlpha";
    world().tweens().valueTo(&entity(), 1, 0, fade);
  }
  flagObject = world().find("WavingFlag");
  LevelFinish(flag.position().x);
}

void PlayerController::UpdateScoreTextAlpha(float val) {
  Entity* label = ScoreText.get();
  if (!label) return;
  if (Colorable* c = labelColour(label)) c->setTint({1, 1, 1, val});
}

void PlayerController::LevelFinish(float x) {
  cancelInvoke("CountDown");
  if (HudView* h = hud()) h->HideMainGUI();
  walkActivated = false;
  levelFinished = true;
  isEnteringBonus = true;
  isProtected = true;
  SetJumpFrame();
  WalkAnimation();  // runs while levelFinished, so the walk sprites cycle during the slide
  if (Rigidbody2D* rb = rigid.get()) {
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({0, 0});
  }
  animationSpeed = animationSpeedSlow;

  const Vec3 p = entity().position();
  const float sx = x - (lifes == 1 ? 0.75f : 1.0f);
  const float sy = std::min(p.y, kSlideTopY);
  entity().setPosition({sx, sy, p.z});
  if (Rigidbody2D* rb = rigid.get()) rb->setPosition({sx, sy});
  if (BoxCollider2D* c = coll.get()) c->setEnabled(false);

  world().tweens().moveY(&entity(), kPoleFoot, linear(kSlideSeconds, "MoveToCastle", x));
  if (Entity* f = flagObject.get()) world().tweens().moveY(f, f->position().y - kFlagDrop, linear(kFlagDropSeconds));
}

void PlayerController::MoveToCastle(float) { FinishCastle(); }

void PlayerController::FinishCastle() {
  CancelWalkAnimation();
  SetIdleFrame();
  world().tweens().fadeTo(&entity(), 0, linear(kFadeSeconds, "LevelFinished", false));
}

void PlayerController::LevelFinished(bool gameComplete) {
  LevelFinishedgameComplete = gameComplete;
  if (HudView* h = hud()) h->LoadingGUIBreak(true);
  invoke("LevelFinishedInvoke", static_cast<float>(StaticStrings::SetBreakBeforeShowingAdsForSeconds));
}

// ---- results ----

void PlayerController::LevelFinishedInvoke() {
  GameManager& gm = GameManager::Instance();
  gm.checkpointReached = false;  // the next attempt starts at the level start
  if (HudView* h = hud()) h->LevelFinishShow(LevelFinishedgameComplete);

  const int level = gm.CurrentLevel;
  Prefs* prefs = player_detail::prefsOf(world());
  // The whole result in one transaction: a crash leaves all of it or none (stars are written only with a new
  // best, so a score without its stars would be lost for good).
  Prefs::Batch result(prefs);
  const int highScore = prefs ? prefs->getInt(StaticStrings::LevelKey(StaticStrings::PrefsPoints, level)) : 0;
  int stars = 1;
  const float maxScore = static_cast<float>(gm.maxScore);
  const float score = static_cast<float>(gm.score);
  if (score >= maxScore * 6 / 10) stars = 2;
  if (stars == 2 && score >= maxScore * 7.5f / 10) stars = 3;

  bool newHighScore = false;
  if (highScore < gm.score) {
    if (prefs) {
      prefs->setInt(StaticStrings::LevelKey(StaticStrings::PrefsPoints, level), gm.score);
      prefs->setInt(StaticStrings::LevelKey(StaticStrings::PrefsStars, level), stars);
    }
    newHighScore = true;
  }
  if (prefs) {
    const int next = level + 1;
    if (prefs->getInt(StaticStrings::PrefsMaxUnlockedLvl) < next && next <= StaticStrings::LevelsCount)
      prefs->setInt(StaticStrings::PrefsMaxUnlockedLvl, next);
    prefs->setInt(StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, next), 1);
    prefs->setInt(StaticStrings::PrefsCoins, gm.coins);
    prefs->setString(StaticStrings::PrefsPlayerState, std::to_string(lifes) + ";" + std::to_string(level));
    prefs->setInt("FlameVal", gm.FlameVal);
    prefs->setInt("LeaserVal", gm.LeaserVal);
    prefs->setInt("BombVal", gm.BombVal);
    prefs->setInt("BulletVal", gm.BulletVal);
    prefs->setInt("FlameDropVal", gm.FlameDropVal);
    prefs->setInt("LeaserDropVal", gm.LeaserDropVal);
    prefs->setInt("BombDropVal", gm.BombDropVal);
    prefs->setInt("BulletDropVal", gm.BulletDropVal);
  }
  CountDownCoins(newHighScore, highScore);
}

void PlayerController::CountDownCoins(bool newHighScore, int highScore) {
  startRoutine(CountDownCoinsRoutine(newHighScore, highScore));
}

Routine PlayerController::CountDownCoinsRoutine(bool newHighScore, int highScore) {
  GameManager& gm = GameManager::Instance();
  const int score = gm.score;
  const float maxScore = static_cast<float>(gm.maxScore);
  // About 40 steps whatever the score; a score below 40 still ends (in at most 39 steps).
  const int step = std::max(1, score / kCountUpSteps);
  int counter = 0;
  for (;;) {
    co_await WaitForRealSeconds(kCountUpTick);
    // The last step may overshoot the score; the stars shown are those of the score itself, never more (the
    // level selection shows the same count from the store).
    counter = std::min(counter + step, score);
    const float c = static_cast<float>(counter);
    // Looked up on every tick: the HUD may be gone by the next one (the player left for the menu).
    HudView* h = hud();
    if (!h) continue;
    if (c >= maxScore * 6 / 10) h->UpdateLevelFinishStars(1);
    if (c >= maxScore * 7.5f / 10) h->UpdateLevelFinishStars(2);
    if (counter >= score) {
      h->ShowLevelFinishHighScoreText();
      if (newHighScore) {
        h->UpdateLevelFinishHighScoreText(StaticStrings::newHighscoreText);
        playSound(&GameSounds::PlayHighscoreSound);
      } else {
        h->UpdateLevelFinishHighScoreText(StaticStrings::highscoreText + " " + std::to_string(highScore));
      }
      h->UpdateLevelFinishScoreText(counter);
      h->EnableLevelFinishButtons();
      co_return;
    }
    h->UpdateLevelFinishScoreText(counter);
  }
}

WaitRealSeconds PlayerController::WaitForRealSeconds(float seconds) { return WaitRealSeconds(seconds); }

void PlayerController::CallLoadMenuScene() { world().loadScene("MenuScene"); }

bool PlayerController::isLevelFinished() { return levelFinished; }

}  // namespace leap
