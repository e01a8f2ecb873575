/*
 * Runs the in-level HUD and the panels that interrupt play. awake() and start() register the
 * component in GameManager and put the panels into their opening state; after that, gameplay code
 * feeds the bars while buttons, keys and the loss of the application's focus open and close
 * panels. GUIActive and the world's time scale are the state these paths share: opening the pause
 * or store panel sets both, ResumeGame restores both, and update() reads GUIActive to decide what
 * a key press may do.
 */
#include "ui/game_menus_controller.h"

#include "config/static_strings.h"
#include "platform/base/log.h"
#include "platform/device/input.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/all.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/hud_helpers.h"
#include "ui/options_screen.h"

namespace leap {

namespace {

GameManager& gm() { return GameManager::Instance(); }

Entity* entityOf(const Ref<Entity>& r) { return r.get(); }

}  // namespace

void GameMenusController::describe(TypeBuilder<GameMenusController>& t) {
  using G = GameMenusController;
  t.field("GUIS", &G::GUIS)
      .field("MainGUI", &G::MainGUI)
      .field("ControlsGUI", &G::ControlsGUI)
      .field("LoadingGUI", &G::LoadingGUI)
      .field("PauseGUI", &G::PauseGUI)
      .field("GetReadyGUI", &G::GetReadyGUI)
      .field("TimeoutGUI", &G::TimeoutGUI)
      .field("StoreGUI", &G::StoreGUI)
      .field("RateGUI", &G::RateGUI)
      .field("LevelFinishGUI", &G::LevelFinishGUI)
      .field("LevelFinishStars", &G::LevelFinishStars)
      .field("breakImages", &G::breakImages)
      .field("StarEnabledSprite", &G::StarEnabledSprite)
      .field("HurryUpGUI", &G::HurryUpGUI)
      .field("PauseText", &G::PauseText)
      .field("TimeoutText", &G::TimeoutText)
      .field("LevelCompleteText", &G::LevelCompleteText)
      .field("ScoreLevelFinishText", &G::ScoreLevelFinishText)
      .field("HighscoreText", &G::HighscoreText)
      .field("ScoreText", &G::ScoreText)
      .field("TimeText", &G::TimeText)
      .field("CoinsText", &G::CoinsText)
      .field("HurryUpText", &G::HurryUpText)
      .field("TimeFrontImg", &G::TimeFrontImg)
      .field("ScoreFrontImg", &G::ScoreFrontImg)
      .field("coinsFrontImg", &G::coinsFrontImg)
      .field("levelCompleteRestartButton", &G::levelCompleteRestartButton)
      .field("levelCompleteNextLevelButton", &G::levelCompleteNextLevelButton)
      .field("levelCompleteMenuButton", &G::levelCompleteMenuButton)
      .state("CoinsTextText", &G::CoinsTextText)
      .state("TimeTextText", &G::TimeTextText)
      .state("ScoreTextText", &G::ScoreTextText)
      .state("GUIActive", &G::GUIActive);
  // Operations are reached by these strings, so a rename must also reach the callers, such as the
  // delayed "HideHurryUpText" below. The score and coin names bind to one-argument wrappers,
  // because the methods of the same name take a second, reset argument.
  t.op("UpdateScoreText", &G::AddScoreText)
      .op("ResetScoreText", &G::ResetScoreText)
      .op("UpdateCoinsText", &G::AddCoinsText)
      .op("ResetCoinsText", &G::ResetCoinsText)
      .op("UpdateTimeText", &G::UpdateTimeText)
      .op("ShowHurryUpText", &G::ShowHurryUpText)
      .op("HideHurryUpText", &G::HideHurryUpText)
      .op("ShowControlsGUI", &G::ShowControlsGUI)
      .op("HideMainGUI", &G::HideMainGUI)
      .op("HideGUIS", &G::HideGUIS)
      .op("PauseGame", &G::PauseGame)
      .op("ShowStoreGUI", &G::ShowStoreGUI)
      .op("ResumeGame", &G::ResumeGame)
      .op("TimeoutShow", &G::TimeoutShow)
      .op("GameOverShow", &G::GameOverShow)
      .op("GameOverShowInvoke", &G::GameOverShowInvoke)
      .op("LoadingGUIBreak", &G::LoadingGUIBreak)
      .op("LevelFinishShow", &G::LevelFinishShow)
      .op("UpdateLevelFinishScoreText", &G::UpdateLevelFinishScoreText)
      .op("UpdateLevelFinishStars", &G::UpdateLevelFinishStars)
      .op("ShowLevelFinishHighScoreText", &G::ShowLevelFinishHighScoreText)
      .op("UpdateLevelFinishHighScoreText", &G::UpdateLevelFinishHighScoreText)
      .op("EnableLevelFinishButtons", &G::EnableLevelFinishButtons)
      .op("RestartLevel", &G::RestartLevel)
      .op("LoadNextLevel", &G::LoadNextLevel)
      .op("GoToMenu", &G::GoToMenu)
      .op("AfterRewardedVideoHandller", &G::AfterRewardedVideoHandller)
      .field("WeaponseType_Fire", &G::WeaponseType_Fire)
      .field("WeaponseType_bomb", &G::WeaponseType_bomb)
      .field("WeaponseType_Leaser", &G::WeaponseType_Leaser)
      .field("WeaponseType_Bullet", &G::WeaponseType_Bullet)
      .field("WatchVideoDialog", &G::WatchVideoDialog)
      .state("WatchVideoDialog_WatchVideoNowBTNAlreadyClicked", &G::WatchVideoDialog_WatchVideoNowBTNAlreadyClicked)
      .op("WatchVideoDialogShow", &G::WatchVideoDialogShow)
      .op("WatchVideoDialog_WatchVideoNow", &G::WatchVideoDialog_WatchVideoNow)
      .op("WatchVideoDialogClose", &G::WatchVideoDialogClose)
      .op("SHowRewardedVideoClicked", &G::SHowRewardedVideoClicked)
      .op("SHowRewardedVideoOfEnabledNetworks", &G::SHowRewardedVideoOfEnabledNetworks)
      .op("ShowAnyReadyRewardedVideo", &G::ShowAnyReadyRewardedVideo);
}

// ---------------------------------------------------------------- lifecycle

void GameMenusController::awake() {
  hud::setShown(entityOf(GUIS), true);
  // Registered already here as well, so that whatever starts in the same batch before this component (the
  // player resets its score and coins at its start) reaches the HUD.
  gm().gameMenusController = Ref<HudView>::on(entity());
}

void GameMenusController::start() {
  // Keeping the screen awake needs nothing here: the window keeps the screen saver off while it is open.
  GameManager& g = gm();
  g.gameMenusController = Ref<HudView>::on(entity());
  // A level can be left from a panel that stopped time, and RestartLevel and GoToMenu don't
  // restore the scale, so the new level does it here.
  world().setTimeScale(1);

  // The HUD stays hidden until ShowControlsGUI; until then update() also refuses to pause by key,
  // since it requires MainGUI to be shown.
  hud::setShown(entityOf(MainGUI), false);
  hud::setShown(entityOf(GetReadyGUI), true);
  g.GameGUICanvas = MainGUI;
  hud::setShown(entityOf(LoadingGUI), true);
  hud::setShown(entityOf(StoreGUI), false);
  hud::setShown(entityOf(HurryUpGUI), false);
  hud::setShown(entityOf(RateGUI), false);

  CoinsTextText = CoinsText;
  TimeTextText = TimeText;
  ScoreTextText = ScoreText;
  // Without a coin text the shared pointer is cleared, so it can't keep an object from an earlier
  // level.
  g.gameCoinsObject = CoinsText ? &CoinsText->entity() : nullptr;

  hud::mainCamera(world(), "SetTheback1Andback2");
  findAdvertComponents();

  setText(PauseText, StaticStrings::pauseText);
  setText(TimeoutText, StaticStrings::timeoutText);
  setText(LevelCompleteText, StaticStrings::levelCompleteText);
  setText(ScoreLevelFinishText, StaticStrings::scoreLevelCompleteText);
  setText(HighscoreText, StaticStrings::highscoreText);
  // Hidden until ShowLevelFinishHighScoreText; the text itself is already set above.
  if (HighscoreText) hud::setShown(&HighscoreText->entity(), false);
  setText(HurryUpText, StaticStrings::hurryUpText);

  g.ResetWeaponseVal();

  if (Log* log = world().log()) log->line("StartGame...");
  world().setTimeScale(1);
}

void GameMenusController::update() {
  Input* in = world().services().input;
  // The options screen over the pause panel takes its own Escape.
  if (!in || OptionsScreen::isOpenIn(world())) return;
  // Under a rewarded video the game waits for the video, as it does when the window loses its focus.
  if (StaticStrings::DontPauseGameAfterShowingAds) return;
  // The keyboard does what the buttons on screen allow: resume from the pause or store panel (Escape, or B of
  // a gamepad), pause while play runs with the HUD and its pause button on screen (the pause key; the get-ready
  // overlay covers the button until play starts).
  if (hud::isShown(PauseGUI.get()) || hud::isShown(StoreGUI.get())) {
    // Keeping resume and pause in one if/else chain means a single Escape press can't close the
    // panel and reopen it in the same frame. The timeout, game-over and level-complete panels
    // match neither branch: they aren't the pause or store panel, and they hold GUIActive true.
    if (GUIActive && (in->getKeyDown(Key::Escape) || in->navPressed(Nav::Back))) ResumeGame();
  } else if (in->getKeyDown(Key::Escape) && !GUIActive && gm().gameStarted && hud::isShown(MainGUI.get())) {
    PauseGame();
  }
}

void GameMenusController::onApplicationPause(bool paused) {
  // Coming back to the foreground doesn't resume play; the pause panel stays until the player
  // closes it.
  if (!paused) return;
  if (gm().gameStarted && !GUIActive && !StaticStrings::DontPauseGameAfterShowingAds) PauseGame();
}

void GameMenusController::onDestroy() {
  GameManager& g = gm();
  // Clears the registration only if it still names this entity in this world. If the next scene's
  // controller has already registered, an unconditional reset would cut it off from its callers.
  if (g.gameMenusController.world() == &world() && g.gameMenusController.handle() == entity().handle())
    g.gameMenusController.reset();
}

// ---------------------------------------------------------------- bars

void GameMenusController::UpdateScoreText(int score, bool reset) {
  GameManager& g = gm();
  // With a score of 300, a call with 50 gives 350, or 50 when reset is true.
  g.score = reset ? score : g.score + score;
  Prefs* prefs = world().services().prefs;
  const int best = prefs ? prefs->getInt(StaticStrings::LevelKey(StaticStrings::PrefsPoints, g.CurrentLevel)) : 0;
  // A level without a best score worth the name is measured against a fixed score, so the bar moves visibly.
  const int full = best >= kScoreBarMin ? best : kScoreBarMin;
  // With a best score of 1500 the divisor is 2000, so 500 points fill a quarter; with a best of
  // 4000 they fill an eighth. The cast avoids integer division, and the clamp holds the bar at
  // full once the best is beaten.
  if (Image* bar = ScoreFrontImg.get()) bar->fillAmount = clamp01(static_cast<float>(g.score) / full);
}

void GameMenusController::UpdateCoinsText(int coins, bool reset) {
  GameManager& g = gm();
  g.coins = reset ? coins : g.coins + coins;
  // Scaled by the amount of this call when it is large: a start-up balance of 500 or more fills the bar.
  const int full = coins >= kCoinsBarMin ? coins : kCoinsBarMin;
  // The divisor belongs to this call alone. Setting 800 coins gives 800/800; adding 1 then gives
  // 801/500, which clamps to full. A total of 100 reached by adding 10 fills a fifth.
  if (Image* bar = coinsFrontImg.get()) bar->fillAmount = clamp01(static_cast<float>(g.coins) / full);
}

void GameMenusController::UpdateTimeText(int time) {
  const int full = StaticStrings::TimeForLevel;
  // A level time of zero or less leaves the bar empty instead of dividing by it. With 120 as the
  // full time, 30 fills a quarter.
  if (Image* bar = TimeFrontImg.get()) bar->fillAmount = full > 0 ? clamp01(static_cast<float>(time) / full) : 0;
}

void GameMenusController::ShowHurryUpText() {
  hud::setShown(HurryUpGUI.get(), true);
  // Drops the timer of an earlier call. Without this, a second call 3 seconds after the first
  // would be hidden after only 2 more seconds.
  cancelInvoke("HideHurryUpText");
  invoke("HideHurryUpText", kHurryUpSeconds);
}

void GameMenusController::HideHurryUpText() { hud::setShown(HurryUpGUI.get(), false); }

// ---------------------------------------------------------------- HUD

void GameMenusController::ShowControlsGUI() {
  hud::setShown(MainGUI.get(), true);
  if (!StaticStrings::EnableOnScreenControls) hud::setShown(ControlsGUI.get(), false);
}

void GameMenusController::HideMainGUI() { hud::setShown(MainGUI.get(), false); }

void GameMenusController::HideGUIS() { hud::setShown(GUIS.get(), false); }

// ---------------------------------------------------------------- pause and store

bool GameMenusController::playerFinishedLevel() const {
  const auto& r = gm().playerController;
  // GameManager outlives a scene, so its player reference may belong to another world; such a
  // player, like a missing one, counts as not finished.
  if (r.world() != &world()) return false;
  PlayerController* p = r.get();
  return p && p->isLevelFinished();
}

void GameMenusController::PauseGame() {
  // LevelFinishShow raises GUIActive only when its screen opens. This check also covers the time
  // between finishing the level and that moment, and it must come before any state is changed.
  if (playerFinishedLevel()) return;
  muteMusic(true);
  GUIActive = true;
  world().setTimeScale(0);
  HideMainGUI();
  hud::setShown(PauseGUI.get(), true);
  // Focus comes after the panel is shown, because focusFirstButton skips buttons that aren't
  // visible.
  focusFirstButton(PauseGUI.get());
}

// Unlike PauseGame, this doesn't ask whether the level is finished.
void GameMenusController::ShowStoreGUI() {
  muteMusic(true);
  HideMainGUI();
  world().setTimeScale(0);
  GUIActive = true;
  hud::setShown(StoreGUI.get(), true);
  focusFirstButton(StoreGUI.get());
}

void GameMenusController::ResumeGame() {
  muteMusic(false);
  GUIActive = false;
  world().setTimeScale(1);
  // Bringing the HUD back is also what lets the Escape key pause again, as update() checks for it.
  ShowControlsGUI();
  hud::setShown(LoadingGUI.get(), false);
  hud::setShown(PauseGUI.get(), false);
  hud::setShown(StoreGUI.get(), false);
}

// ---------------------------------------------------------------- small helpers

void GameMenusController::setText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.get()) x->text = s;
}

void GameMenusController::focusFirstButton(Entity* panel) {
  if (!panel) return;
  // Takes the first button that is both clickable and visible, in the order the search returns
  // them. If none qualifies, focus stays where it was. Buttons that become clickable later, as on
  // the level-complete screen, need another call after they are enabled.
  for (Button* b : panel->getComponentsInChildren<Button>())
    if (b->interactable && uiShown(b->entity())) {
      b->focus();
      return;
    }
}

LEAP_COMPONENT(GameMenusController)

}  // namespace leap
