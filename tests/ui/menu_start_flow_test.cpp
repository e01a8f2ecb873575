// The menu scene's start: the level it offers from the stored progress, the main menu on the run's first visit
// and the level selection on later ones, the one-time consent panel, the sound switch, and the menu's buttons
// (privacy panel, store page, unlock or lock all levels).
#include <optional>

#include "platform/ui/ui_image.h"
#include "ui/hud_helpers.h"
#include "ui/menu_env.h"

namespace leap::test {
namespace {

// Both halves share one GameManager: the start clears firstStart, and since the flag outlives the
// scene, the second load opens on the level selection. Two ways of hiding are checked here.
// LevelSelectGUI is switched off as an entity, so activeSelf tells its state, while the panels
// tested with shown() can be active and still hidden by a zero scale.
TEST_F(MenuEnv, TheFirstStartEverShowsTheMainMenuAndTheConsentPanelOnce) {
  open();
  EXPECT_EQ(stored(StaticStrings::PrefsMaxUnlockedLvl), 1) << "a fresh install stores level 1";
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  EXPECT_FALSE(GameManager::Instance().firstStart);
  EXPECT_TRUE(shown(find("Canvas/MenuGUI")));
  EXPECT_FALSE(find("Canvas/LevelSelectGUI")->activeSelf()) << "the main menu on the first visit";
  EXPECT_FALSE(shown(find("Canvas/Tov_LevelSelectGUI")));
  EXPECT_TRUE(find("Dialogs")->activeSelf()) << "the dialog layer is switched on";
  EXPECT_TRUE(shown(find("Dialogs/CookiesGUI")));
  EXPECT_EQ(stored(StaticStrings::PrefsCookiesDialogDisplayed), 1);
  EXPECT_EQ(find("Dialogs/CookiesGUI/Panel/Title")->getComponent<Text>()->text, "Cookies");
  EXPECT_EQ(find("Dialogs/CookiesGUI/Panel/ReadMoreButton/Text")->getComponent<Text>()->text, "Read more");
  EXPECT_EQ(GameManager::Instance().loadingGUIMenu.get(), find("Canvas/LoadingGUI"));

  // The next visit of the same run: the level selection, and no consent panel.
  world().loadScene("MenuScene");
  // The load asked for above is carried out by the frames that follow, so the finds below must
  // come after them.
  frames(2);
  EXPECT_TRUE(find("Canvas/LevelSelectGUI")->activeInHierarchy());
  EXPECT_TRUE(shown(find("Canvas/Tov_LevelSelectGUI")));
  EXPECT_FALSE(shown(find("Dialogs/CookiesGUI")));
}

TEST_F(MenuEnv, TheConsentPanelStaysClosedOnceShownOrWhenSwitchedOff) {
  store(StaticStrings::PrefsCookiesDialogDisplayed, 1);
  open();
  EXPECT_FALSE(shown(find("Dialogs/CookiesGUI"))) << "a later start of the game";

  // A new GameManager makes this a new run. With the stored mark deleted as well, the switch is
  // the one thing left that can keep the panel closed, so the two reasons are tested apart.
  GameManager::ResetInstanceForTests();
  prefs().deleteKey(StaticStrings::PrefsCookiesDialogDisplayed);
  StaticStrings::showCookiesDialog = false;
  open();
  EXPECT_FALSE(shown(find("Dialogs/CookiesGUI")));
  // If the mark were written here, a player who never saw the panel would be counted as having
  // seen it once the switch is turned on.
  EXPECT_FALSE(prefs().hasKey(StaticStrings::PrefsCookiesDialogDisplayed)) << "not counted as shown";
}

TEST_F(MenuEnv, TheConsentButtonsCloseThePanelAndReadMoreOpensThePolicy) {
  open();
  ASSERT_TRUE(find("Dialogs/CookiesGUI/Panel/OkButton")->getComponent<Button>()->click());
  EXPECT_FALSE(shown(find("Dialogs/CookiesGUI")));
  // OK closes the panel and opens no page. The list must still be empty here, because the count of
  // 1 below is meant for Read more alone.
  EXPECT_TRUE(opened.empty());

  // The first click closed the panel, so it is shown again by hand to try the second button in the
  // same start.
  hud::setShown(find("Dialogs/CookiesGUI"), true);
  ASSERT_TRUE(find("Dialogs/CookiesGUI/Panel/ReadMoreButton")->getComponent<Button>()->click());
  EXPECT_FALSE(shown(find("Dialogs/CookiesGUI")));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], StaticStrings::cookiesPolicyUrl);
}

TEST_F(MenuEnv, TheOfferedLevelComesFromTheStoredProgress) {
  // Values below 1, and a missing key, give level 1 and are stored as 1. A stored 49 moves on to
  // 50 in both places. Above the last level the two part: 500 offers level 80, but the 500 stays
  // in the store.
  struct Case {
    // nullopt deletes the key, which is a different case from a stored 0 even though both end at
    // 1.
    std::optional<int> stored;
    int current;     // CurrentLevel after the menu's creation
    int storedAfter;
  };
  for (Case c : {Case{std::nullopt, 1, 1}, Case{0, 1, 1}, Case{-5, 1, 1}, Case{2, 2, 2}, Case{48, 48, 48},
                 Case{49, 50, 50}, Case{50, 50, 50}, Case{80, 80, 80}, Case{500, 80, 500}}) {
    SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : "nothing stored");
    if (c.stored)
      store(StaticStrings::PrefsMaxUnlockedLvl, *c.stored);
    else
      prefs().deleteKey(StaticStrings::PrefsMaxUnlockedLvl);
    // Set before each load, so that finding it false afterwards proves this load cleared it.
    StaticStrings::UnlockAllLevels = true;
    load();
    EXPECT_EQ(GameManager::Instance().CurrentLevel, c.current);
    EXPECT_EQ(stored(StaticStrings::PrefsMaxUnlockedLvl), c.storedAfter) << "a damaged save is not rewritten";
    EXPECT_FALSE(StaticStrings::UnlockAllLevels) << "cleared when the menu is created";
  }
  EXPECT_TRUE(logHas("MAX_UNLOCKED_LVL holds 500")) << "the damaged value is reported";
}

// The stored value runs against its key's name: 1 means muted and 0 means audible. Code that reads
// the key as "enabled" would turn the sound the wrong way round.
TEST_F(MenuEnv, TheSoundSwitchStoresOneWhileTheSoundIsOff) {
  store(StaticStrings::PrefsPlayerSoundEnabled, 1);
  // The volume starts at 1, so the 0 found below must come from the menu's start.
  AudioListener::setVolume(world(), 1);
  open();
  Entity* button = find("Canvas/CornerButtons/SoundButton");
  ASSERT_TRUE(button);
  // Fetched once and used after each click: the switch changes the sprite of this same Image.
  Image* img = button->getComponent<Image>();
  EXPECT_EQ(AudioListener::volume(world()), 0.0f) << "a start with 1 stored begins muted";
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->name, "ui_menu/btn_sound_off");

  struct Step {
    int stored;
    float volume;
    const char* sprite;
  };
  // The start left 1 stored, so the clicks go 1 to 0, 0 to 1 and 1 to 0, with volumes 1, 0 and 1.
  // The third click shows that the switch still works after a full round.
  for (Step s : {Step{0, 1, "ui_menu/btn_sound_on"}, Step{1, 0, "ui_menu/btn_sound_off"},
                 Step{0, 1, "ui_menu/btn_sound_on"}}) {
    ASSERT_TRUE(button->getComponent<Button>()->click());
    EXPECT_EQ(stored(StaticStrings::PrefsPlayerSoundEnabled), s.stored);
    EXPECT_EQ(AudioListener::volume(world()), s.volume);
    EXPECT_EQ(img->sprite->name, s.sprite);
  }
}

TEST_F(MenuEnv, WithTheSoundOnTheStartLeavesVolumeAndPictureAlone) {
  // 0.6 is neither 0 nor 1, so a start that wrote either of the switch's own volumes would be
  // noticed.
  AudioListener::setVolume(world(), 0.6f);
  open();
  EXPECT_EQ(AudioListener::volume(world()), 0.6f);
  EXPECT_EQ(find("Canvas/CornerButtons/SoundButton")->getComponent<Image>()->sprite->name, "ui_menu/btn_sound_on");
}

// 79 and 80 are the two sides of the rule: one level short of the last still unlocks up to 80,
// while exactly 80 locks back to 1.
TEST_F(MenuEnv, TheUnlockButtonUnlocksEverythingBelowTheLastLevelAndLocksAllAtIt) {
  struct Case {
    int stored;
    int storedAfter;
    const char* line;
  };
  for (Case c : {Case{1, 80, "UnLock All"}, Case{14, 80, "UnLock All"}, Case{79, 80, "UnLock All"},
                 Case{80, 1, "Lock All"}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    // Scene loads recorded by an earlier row must not count for this one.
    loaded.clear();
    store(StaticStrings::PrefsMaxUnlockedLvl, c.stored);
    // The button sits in the level selection, which the run's first visit keeps switched off,
    // hence openLater instead of open.
    openLater();
    ASSERT_TRUE(find("Canvas/LevelSelectGUI/TopBar/UnlockAllButton")->getComponent<Button>()->click());
    EXPECT_EQ(stored(StaticStrings::PrefsMaxUnlockedLvl), c.storedAfter);
    EXPECT_TRUE(logHas(c.line));
    // The click asks for the scene change, and the change is looked for after one more frame.
    frames(1);
    EXPECT_TRUE(wentTo(menu::kLoadGameScene)) << "the start-up scene brings the menu back";
  }
}

TEST_F(MenuEnv, ThePrivacyPanelOpensAndClosesAndTheRateButtonOpensTheStorePage) {
  store(StaticStrings::PrefsCookiesDialogDisplayed, 1);
  open();
  Entity* panel = find("Dialogs/PrivacyPanel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(shown(panel));
  ASSERT_TRUE(find("Canvas/MenuGUI/PrivacyButton")->getComponent<Button>()->click());
  EXPECT_TRUE(shown(panel));
  EXPECT_TRUE(logHas("privacyOpen_..."));
  ASSERT_TRUE(find("Dialogs/PrivacyPanel/Panel/CloseButton")->getComponent<Button>()->click());
  // Closed means scaled to zero in x and y with z left at 1. The entity itself stays in place, so
  // the pointer taken before opening still serves.
  EXPECT_EQ(panel->localScale(), (Vec3{0, 0, 1}));
  EXPECT_TRUE(logHas("privacyClose_..."));

  ASSERT_TRUE(find("Canvas/MenuGUI/RateButton")->getComponent<Button>()->click());
  // Exactly one page: opening and closing the privacy panel above must not have opened any.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=" + world().services().packageId);
}

TEST_F(MenuEnv, TheMenuAsksForTheTargetFrameRateAndRunsInTime) {
  // Starts at 0, so a menu that never asks fails the comparison with 50.
  int asked = 0;
  world().services().requestFrameRate = [&asked](int fps) { asked = fps; };
  StaticStrings::TargetFrameRate = 50;
  // Time stands still before the menu opens, as a paused level could leave it, and the start has
  // to set it running again.
  world().setTimeScale(0);
  open();
  EXPECT_EQ(asked, 50);
  EXPECT_EQ(world().timeScale(), 1.0f);
}

TEST_F(MenuEnv, PlayAndBackSwitchBetweenTheMainMenuAndTheLevelSelection) {
  // Level 14 lies far enough along the strip for the move towards it to change the position, which
  // the EXPECT_NE below needs.
  store(StaticStrings::PrefsMaxUnlockedLvl, 14);
  open();
  Entity* levels = find("Canvas/Tov_LevelSelectGUI/Levels");
  // A copy taken before Play, the reference for both checks after Back.
  const Vec3 start = levels->localPosition();
  ASSERT_TRUE(find("Canvas/MenuGUI/PlayButton")->getComponent<Button>()->click());
  EXPECT_TRUE(find("Canvas/LevelSelectGUI")->activeInHierarchy());
  EXPECT_TRUE(shown(find("Canvas/Tov_LevelSelectGUI")));
  // The strip travels over time, so its position is compared after a second and not right after
  // the click.
  seconds(1);
  EXPECT_NE(levels->localPosition(), start) << "the strip heads for the current level";

  ASSERT_TRUE(find("Canvas/LevelSelectGUI/TopBar/BackButton")->getComponent<Button>()->click());
  EXPECT_FALSE(find("Canvas/LevelSelectGUI")->activeSelf());
  EXPECT_FALSE(shown(find("Canvas/Tov_LevelSelectGUI")));
  EXPECT_EQ(levels->localPosition(), start) << "the strip is put back where it started";
  // Back came after the strip had begun to move. These frames show that the move does not carry
  // on, or start again, once the strip is hidden.
  frames(30);
  EXPECT_EQ(levels->localPosition(), start) << "a hidden strip does not move";
}

}  // namespace
}  // namespace leap::test
