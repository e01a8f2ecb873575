// GameMenusController: the game scene's screen controller. It owns the heads-up display (the score, coin and
// time bars and the on-screen controls) and the panels that stop play (pause, store, timeout, game over, the
// "break..." panel, level complete), and the ways out of a level (restart, next level, menu, skip level).
//
// It sits on the HUD's root entity, named "GameMenusController" (an air drop finds it by that name), and
// registers in GameManager at its first frame. Other components call it through GameManager or by operation
// name; the scene's buttons are bound to its operations. Every panel is shown and hidden by scale (see
// hud_helpers.h), never deactivated. References left unset in the scene are skipped.
//
// Its work is split over two files: game_menus_controller.cpp (start, bars, pause and resume, the keyboard and
// the application-pause rule) and game_menus_controller_panels.cpp (end of a life, the break panel, the level
// complete screen, leaving the level).
//
// Time: the pause, store and timeout panels stop game time (time scale 0) and raise GUIActive; the game-over and
// level-complete panels raise GUIActive and leave the time scale alone. Per-frame work (the Escape key) goes on
// while time stands still.
#pragma once

#include <string>
#include <vector>

#include "ui/hud_view.h"
#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class Image;
class Text;
class AdmobRewardVideo;
class AdsController;
class TovFbAudienceNetwork;

class GameMenusController final : public ComponentT<GameMenusController>, public HudView {
 public:
  LEAP_TYPE(GameMenusController)

  // Fill amounts reach full at these amounts unless the level's best score (or the coin amount given) is larger.
  static constexpr int kScoreBarMin = 2000;
  static constexpr int kCoinsBarMin = 500;
  static constexpr float kHurryUpSeconds = 5;
  static constexpr const char* kBreakText = "break...";
  static constexpr const char* kPleaseWaitText = "please wait...";
  static constexpr const char* kGameScene = "GameScene";
  static constexpr const char* kMenuScene = "MenuScene";
  // Where the restart and menu buttons go when the finished game leaves no next level.
  static constexpr float kGameFinishedButtonX = 60;

  // ---- panels (set in the scene) ----
  Ref<Entity> GUIS;          // root of all in-level UI
  Ref<Entity> MainGUI;       // the HUD
  Ref<Entity> ControlsGUI;   // d-pad and A/B, inside the HUD
  Ref<Entity> LoadingGUI;    // loading and "break..." panel, children "Panel/Text" and "Panel/img"
  Ref<Entity> PauseGUI;
  Ref<Entity> GetReadyGUI;   // level intro
  Ref<Entity> TimeoutGUI;    // shared by the timeout and the game-over message
  Ref<Entity> StoreGUI;
  Ref<Entity> RateGUI;
  Ref<Entity> LevelFinishGUI;  // with buttons "RestartButton", "MenuButton", "NextLevelButton"
  std::vector<Ref<Image>> LevelFinishStars;
  std::vector<const Sprite*> breakImages;  // pictures of the break panel, one drawn at random
  const Sprite* StarEnabledSprite = nullptr;
  Ref<Entity> HurryUpGUI;

  // ---- texts and bars ----
  Ref<Text> PauseText, TimeoutText, LevelCompleteText, ScoreLevelFinishText, HighscoreText, ScoreText, TimeText,
      CoinsText, HurryUpText;
  Ref<Image> TimeFrontImg, ScoreFrontImg, coinsFrontImg;
  Ref<Entity> levelCompleteRestartButton, levelCompleteNextLevelButton, levelCompleteMenuButton;

  // ---- the rewarded-video offer (game_menus_controller_rewarded.cpp) ----
  // Weapon icons for the offer dialog.
  const Sprite* WeaponseType_Fire = nullptr;
  const Sprite* WeaponseType_bomb = nullptr;
  const Sprite* WeaponseType_Leaser = nullptr;
  const Sprite* WeaponseType_Bullet = nullptr;
  // With children "AdPanel/watchNowBtn/Text", "AdPanel/headText", "AdPanel/Text", "AdPanel/WeaponseType"; found
  // by its tag "WatchVideoDialog" when the scene leaves it unset.
  Ref<Entity> WatchVideoDialog;

  // ---- run-time state ----
  Ref<Text> CoinsTextText, TimeTextText, ScoreTextText;  // found at start
  // The advert components, found at start on the entity tagged "MainCamera".
  Ref<AdmobRewardVideo> AdmobRewardVideo_Cs;
  Ref<AdsController> AdsController_Cs;
  Ref<TovFbAudienceNetwork> TovFbAudienceNetwork_cs;
  bool WatchVideoDialog_WatchVideoNowBTNAlreadyClicked = false;
  bool GUIActive = false;  // a panel that stops play is open

  static void describe(TypeBuilder<GameMenusController>& t);

  // At creation: shows GUIS.
  void awake() override;
  // First frame: registers in GameManager, hides the HUD behind the get-ready overlay, writes the panel texts,
  // has the camera choose the level's backgrounds and fills the weapon counters.
  void start() override;
  // Escape pauses and resumes exactly where the pause button and the resume button would.
  void update() override;
  // Going to the background pauses a running game, unless a panel is open or a rewarded video is on screen.
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

  // ---- bars (called by the player, collectibles, enemies) ----
  // reset: GameManager.score = score; otherwise score is added. Then the score bar. Named operations:
  // "UpdateScoreText" (adds) and "ResetScoreText" (sets), one int each.
  void UpdateScoreText(int score, bool reset) override;
  // The same for GameManager.coins and the coin bar ("UpdateCoinsText", "ResetCoinsText").
  void UpdateCoinsText(int coins, bool reset) override;
  // Time bar fill = time / TimeForLevel.
  void UpdateTimeText(int time) override;
  // Shows HurryUpGUI for 5 s of game time.
  void ShowHurryUpText() override;
  void HideHurryUpText();

  // ---- HUD ----
  // Shows the HUD; hides the on-screen controls when they are switched off.
  void ShowControlsGUI() override;
  void HideMainGUI() override;
  // Hides all in-level UI. Bound to nothing by the game itself.
  void HideGUIS();

  // ---- pause and store ----
  // Nothing once the level is finished; otherwise mutes the music, stops time and shows the pause panel.
  void PauseGame();
  void ShowStoreGUI();
  // Closes the pause, store and loading panels and goes on playing.
  void ResumeGame();

  // ---- end of a life (the player's death sequence) ----
  void TimeoutShow() override;
  // The break panel, then after SetBreakBeforeShowingAdsForSeconds the game-over screen (GameOverShowInvoke).
  void GameOverShow() override;
  void GameOverShowInvoke();
  // true: the "break..." panel with a random picture (music muted); false: hides the loading panel.
  void LoadingGUIBreak(bool show) override;

  // ---- level complete (driven by the player's score count-up) ----
  void LevelFinishShow(bool gameComplete) override;
  void UpdateLevelFinishScoreText(int score) override;
  // Star picture `star` (from 0) of LevelFinishStars lights up.
  void UpdateLevelFinishStars(int star) override;
  void ShowLevelFinishHighScoreText() override;
  void UpdateLevelFinishHighScoreText(std::string text) override;
  // Makes the three buttons clickable and counts towards the rate dialog.
  void EnableLevelFinishButtons() override;

  // ---- leaving the level (scene loads at the end of the frame) ----
  // Reloads the level; a checkpoint touched stays the place to start from.
  void RestartLevel();
  void LoadNextLevel();
  void GoToMenu();
  // The skip-level button after a skip-level reward: unlocks the next level and plays the highest unlocked one.
  void AfterRewardedVideoHandller();

  // ---- rewarded videos ----
  // The ammunition offer for WatchRewardedVideoFor: opens the dialog (game paused) when a video can play now,
  // else plays "Ads Not Available" and hides the weapon's badge.
  void WatchVideoDialogShow();
  // The dialog's button: "OK" closes it; otherwise the first press plays a video.
  void WatchVideoDialog_WatchVideoNow();
  void WatchVideoDialogClose();
  // A video whose reward is skipping the level (the game-over screen's button, an air drop's tap).
  void SHowRewardedVideoClicked();
  // The network choice: AdMob, Audience Network, Nimbo Ads, each when enabled and its gate open.
  void SHowRewardedVideoOfEnabledNetworks();
  void ShowAnyReadyRewardedVideo();
  // Finds the three advert components (start).
  void findAdvertComponents();

 private:
  void ResetScoreText(int score) { UpdateScoreText(score, true); }
  void AddScoreText(int score) { UpdateScoreText(score, false); }
  void ResetCoinsText(int coins) { UpdateCoinsText(coins, true); }
  void AddCoinsText(int coins) { UpdateCoinsText(coins, false); }
  void showLoading(const char* text);
  // The sound manager's MuteMusic, when the level has one.
  void muteMusic(bool mute);
  void setText(const Ref<Text>& t, const std::string& s);
  // Keyboard focus for Enter on the first button of a panel that just opened.
  void focusFirstButton(Entity* panel);
  bool playerFinishedLevel() const;
};

}  // namespace leap
