// The end of a life, the break panel, the level-complete screen and the ways out of a level.
#include <string>

#include "ads/ad_requests.h"
#include "audio/game_sounds.h"
#include "config/enums.h"
#include "config/static_strings.h"
#include "platform/base/random.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/all.h"
#include "state/game_manager.h"
#include "ui/game_menus_controller.h"
#include "ui/hud_helpers.h"
#include "ui/rewarded_video_ready.h"

namespace leap {

namespace {

GameManager& gm() { return GameManager::Instance(); }

// The buttons may sit anywhere inside the panel (on its frame, in a row).
void setButtonClickable(Entity* panel, const char* name) {
  if (Entity* e = hud::findDescendant(panel, name))
    if (auto* b = e->getComponent<Button>()) b->interactable = true;
}

void moveToAnchoredX(Entity* e, float x) {
  if (!e) return;
  Vec3 p = e->localPosition();
  e->setLocalPosition({x, p.y, p.z});
}

}  // namespace

// ---------------------------------------------------------------- end of a life

void GameMenusController::TimeoutShow() {
  muteMusic(true);
  GUIActive = true;
  world().setTimeScale(0);
  setText(TimeoutText, StaticStrings::timeoutText);
  HideMainGUI();
  hud::setShown(TimeoutGUI.get(), true);
  focusFirstButton(TimeoutGUI.get());
}

void GameMenusController::GameOverShow() {
  LoadingGUIBreak(true);
  muteMusic(true);
  invoke("GameOverShowInvoke", static_cast<float>(StaticStrings::SetBreakBeforeShowingAdsForSeconds));
}

void GameMenusController::GameOverShowInvoke() {
  if (AdRequests* ads = gm().ads(world())) ads->loadAd(static_cast<int>(Enums::GameOver));

  Entity* loading = LoadingGUI.get();
  hud::setShown(loading, false);
  hud::setChildText(loading, "Panel/Text", kPleaseWaitText);

  GUIActive = true;
  setText(TimeoutText, StaticStrings::gameOverText);
  hud::setShown(TimeoutGUI.get(), true);

  // What was left is what the next attempt starts with.
  GameManager& g = gm();
  if (Prefs* prefs = world().services().prefs) {
    Prefs::Batch weapons(prefs);  // the four counters and their drops together
    prefs->setInt("FlameVal", g.FlameVal);
    prefs->setInt("LeaserVal", g.LeaserVal);
    prefs->setInt("BombVal", g.BombVal);
    prefs->setInt("BulletVal", g.BulletVal);
    prefs->setInt("FlameDropVal", g.FlameDropVal);
    prefs->setInt("LeaserDropVal", g.LeaserDropVal);
    prefs->setInt("BombDropVal", g.BombDropVal);
    prefs->setInt("BulletDropVal", g.BulletDropVal);
  }

  // A player who keeps dying is offered to skip the level for a video, whenever one is ready to play.
  StaticStrings::EnableSkipLevelEachDeathCounter += 1;
  if (StaticStrings::EnableSkipLevelEachDeathCounter >= StaticStrings::EnableSkipLevelEachDeath) {
    if (Entity* button = world().findWithTag("WatchVideoButton")) {
      hud::setShown(button, false);
      if (RewardedVideoReady::CanOfferSkipLevel(world())) hud::setShown(button, true);
    }
  }
  focusFirstButton(TimeoutGUI.get());
}

void GameMenusController::LoadingGUIBreak(bool show) {
  Entity* loading = LoadingGUI.get();
  if (!show) {
    hud::setShown(loading, false);
    return;
  }
  muteMusic(true);
  hud::setShown(loading, true);
  hud::setChildText(loading, "Panel/Text", kBreakText);
  if (!loading || breakImages.empty()) return;
  int pick = 0;
  if (Random* r = world().services().random) pick = r->range(0, static_cast<int>(breakImages.size()));
  if (Entity* img = loading->find("Panel/img"))
    if (auto* image = img->getComponent<Image>()) image->sprite = breakImages[static_cast<size_t>(pick)];
}

// ---------------------------------------------------------------- level complete

void GameMenusController::LevelFinishShow(bool gameComplete) {
  // The advert controller shows interstitials on the game-over occasion only, and this screen uses it too.
  if (AdRequests* ads = gm().ads(world())) ads->loadAd(static_cast<int>(Enums::GameOver));
  hud::setShown(HurryUpGUI.get(), false);
  GUIActive = true;
  if (gameComplete) {
    StaticStrings::EnableSkipLevelEachDeathCounter = 0;
    setText(LevelCompleteText, StaticStrings::gameFinishedText);
    hud::setShown(levelCompleteNextLevelButton.get(), false);
    moveToAnchoredX(levelCompleteRestartButton.get(), -kGameFinishedButtonX);
    moveToAnchoredX(levelCompleteMenuButton.get(), kGameFinishedButtonX);
  }
  LoadingGUIBreak(false);
  hud::setShown(LevelFinishGUI.get(), true);
}

void GameMenusController::UpdateLevelFinishScoreText(int score) {
  setText(ScoreLevelFinishText, StaticStrings::scoreLevelCompleteText + "\n" + std::to_string(score));
}

void GameMenusController::UpdateLevelFinishStars(int star) {
  if (star < 0 || star >= static_cast<int>(LevelFinishStars.size())) return;
  if (Image* img = LevelFinishStars[static_cast<size_t>(star)].get()) img->sprite = StarEnabledSprite;
}

void GameMenusController::ShowLevelFinishHighScoreText() {
  if (HighscoreText) hud::setShown(&HighscoreText->entity(), true);
}

void GameMenusController::UpdateLevelFinishHighScoreText(std::string text) { setText(HighscoreText, text); }

void GameMenusController::EnableLevelFinishButtons() {
  Entity* panel = LevelFinishGUI.get();
  setButtonClickable(panel, "RestartButton");
  setButtonClickable(panel, "MenuButton");
  setButtonClickable(panel, "NextLevelButton");
  Entity* next = levelCompleteNextLevelButton.get();
  focusFirstButton(hud::isShown(next) ? next : panel);

  Prefs* prefs = world().services().prefs;
  if (!prefs || prefs->getInt(StaticStrings::PrefsRateWasDone) != 0 || !StaticStrings::EnableRateDialog) return;
  const int every = StaticStrings::ShowRateDialogEvery;
  // A period below 1 would divide by zero below; it can only mean "never".
  if (every < 1) return;
  const int n = prefs->getInt(StaticStrings::PrefsRateDialog) + 1;
  if (n == every) hud::setShown(RateGUI.get(), true);
  prefs->setInt(StaticStrings::PrefsRateDialog, n % every);
}

// ---------------------------------------------------------------- leaving the level

void GameMenusController::muteMusic(bool mute) {
  if (GameSounds* s = gm().sounds(world())) s->MuteMusic(mute);
}

void GameMenusController::showLoading(const char* text) {
  Entity* loading = LoadingGUI.get();
  hud::setShown(loading, true);
  hud::setChildText(loading, "Panel/Text", text);
}

void GameMenusController::RestartLevel() {
  showLoading(kPleaseWaitText);
  world().loadScene(kGameScene);
}

void GameMenusController::LoadNextLevel() {
  showLoading(kPleaseWaitText);
  world().loadScene(kMenuScene);
}

void GameMenusController::GoToMenu() {
  GameManager& g = gm();
  g.mapBoundsMin = 0;
  g.gameStarted = false;
  g.score = 0;
  g.checkpointReached = false;
  // The panel may still read "break..." from the level end; this is a plain wait.
  showLoading(kPleaseWaitText);
  world().loadScene(kMenuScene);
}

void GameMenusController::AfterRewardedVideoHandller() {
  hud::setShown(LoadingGUI.get(), true);
  GameManager& g = gm();
  Prefs* prefs = world().services().prefs;
  const std::string& key = StaticStrings::PrefsMaxUnlockedLvl;
  const int next = g.CurrentLevel + 1;
  if (prefs && prefs->getInt(key) < next && next <= StaticStrings::LevelsCount) {
    prefs->setInt(key, next);
    prefs->flush();
  }
  StaticStrings::EnableSkipLevelEachDeathCounter = 0;
  // The highest unlocked level, which need not be the next one. A store without one (never written) keeps the
  // level being played rather than asking for a level 0.
  const int highest = prefs ? prefs->getInt(key) : 0;
  if (highest >= 1) g.CurrentLevel = highest;
  world().loadScene(kGameScene);
}

}  // namespace leap
