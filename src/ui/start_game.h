// StartGame: the menu scene's controller, on the entity named "MenuController" (which also carries the menu
// music). It prepares the menu from the stored progress: the level to offer, the sound switch, the frame rate,
// the one-time consent panel, the main menu on the run's first visit and the level selection on every later
// one, and it builds the world pages and moves the level strip.
//
// Scene buttons bind MuteSounds, RateButton, privacyOpen_, privacyClose_, TovUnlockOrLockAllLovels,
// ShowLevelSelectGUI and ShowMainMenuGUI. The strip buttons (LevelButton) report to it: the position the strip
// should move to and, once the strip is complete, that it may start moving.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/base/math.h"
#include "platform/scene/ref.h"

namespace leap {

class StartGame final : public ComponentT<StartGame> {
 public:
  LEAP_TYPE(StartGame)

  // Page width of the world pages in the pages' container units.
  static constexpr float kPageWidth = 800;
  static constexpr int kLevelsPerPage = 20;

  // Shift+U unlocks every level, only when the run was started with --dev (GameContext::developerMode).

  // ---- set in the scene ----
  Ref<Entity> LoadingGUI;      // the loading overlay shown when a level is chosen
  Ref<Entity> MenuGUI;         // the main menu panel
  Ref<Entity> DialogGUI;       // the dialog layer, activated at start
  Ref<Entity> CookiesGUI;      // the consent panel, shown once per installation
  Ref<Entity> SoundButton;     // carries the Image that shows soundSprites[0] (on) or [1] (off)
  std::vector<const Sprite*> soundSprites;
  Ref<Entity> Levels;              // the level strip's moving container
  Ref<Entity> LevelSelectGUI;      // the world pages view (activated / deactivated)
  Ref<Entity> Tov_LevelSelectGUI;  // the level strip view (shown / hidden by scale)
  Ref<Entity> ButtonsGUI;          // the container the world pages are built into
  Ref<Entity> levelSelectWorldView;  // the world page template
  Ref<Entity> noticeToastPrefab;     // the toast that says why a level cannot be played

  // ---- run-time state ----
  bool ShiftClicked = false;
  Vec3 Levelsinitpos;                     // the strip's position at menu start
  Vec3 NextLevelstpos;                    // where the strip is moving to
  bool ScrollMenuToCurrentLevel = false;  // the strip follows NextLevelstpos

  static void describe(TypeBuilder<StartGame>& t);

  // Puts up the notice toast with `message` (nothing without the template).
  void ShowNotice(const std::string& message);

  // At creation: CurrentLevel becomes the highest unlocked level (1 on a fresh install, stored; a stored 49 is
  // raised to 50 and stored) and UnlockAllLevels is cleared.
  void awake() override;
  // First frame: sound switch, frame rate, which view opens, consent panel, world pages.
  void start() override;
  // Developer keys and the strip's easing toward NextLevelstpos.
  void update() override;

  // The sound button: flips the stored switch and the overall volume, and the button's picture.
  void MuteSounds();
  // Opens the game's store page.
  void RateButton();
  // Shows / hides the entity named "PrivacyPanel".
  void privacyOpen_();
  void privacyClose_();
  // Unlocks every level (below the last level) or locks all back to level 1, then restarts from "LoadGame".
  void TovUnlockOrLockAllLovels();

  // Builds one world page per 20 levels into ButtonsGUI, opened at the page of the highest unlocked level.
  void InitWorldsGUI();
  // Shows both level views.
  void ShowLevelSelectGUI();
  // Hides both level views and puts the strip back where it started.
  void ShowMainMenuGUI();

 private:
  void showSoundSprite(int index);
};

}  // namespace leap
