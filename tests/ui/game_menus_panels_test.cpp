// The HUD's end-of-life and end-of-level panels and the ways out of a level: timeout, the break before the
// game-over screen and the skip-level offer from the seventh one on, the level-complete screen with the
// finished game's layout, the rate dialog count, restart, menu, next level and the skip-level reward.
#include <gtest/gtest.h>

#include <ostream>

#include "config/static_strings.h"
#include "state/game_manager.h"
#include "ui/hud_env.h"
#include "ui/rewarded_video_ready.h"

namespace leap::test {
namespace {

// Takes the HUD through the end of a life and the end of a level and checks the panels, the stored
// values and the scene that follows. Tests set the counters, break length and video hooks first,
// load the scene into play, and then trigger the ending by a message to the root or a direct call.
// The skip-level counter in StaticStrings links several of them: game overs raise it, while
// finishing the last level or using the skip reward clears it. Buttons that leave a level are
// followed up to the scene they load. The reader here gives null for a missing image.
const Sprite* imageSprite(HudEnv& env, const std::string& path) {
  Entity* e = env.ui(path);
  Image* img = e ? e->getComponent<Image>() : nullptr;
  return img ? img->sprite : nullptr;
}

// A missing entity or button reads as not clickable, just like a disabled one, so a check for
// false says something only next to a check for true on the same path.
bool clickable(HudEnv& env, const std::string& path) {
  Entity* e = env.ui(path);
  Button* b = e ? e->getComponent<Button>() : nullptr;
  return b && b->interactable;
}

// ---------------------------------------------------------------- end of a life

TEST(HudEndOfLife, TimeoutStopsTimeAndShowsItsMessage) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  // Sent by name to the root, the way code that does not know the HUD's type reaches it. Unlike
  // the game-over screen, a timeout does stop time.
  env.root()->sendMessage("TimeoutShow");
  EXPECT_TRUE(env.hud()->GUIActive);
  EXPECT_EQ(env.world().timeScale(), 0);
  EXPECT_TRUE(env.shown("GUIS/TimeoutGUI"));
  EXPECT_FALSE(env.shown("GUIS/MainGUI"));
  EXPECT_EQ(env.text("GUIS/TimeoutGUI/Panel/TimeoutText"), "TIMEOUT");
  EXPECT_TRUE(env.music()->has("MuteMusic(true)"));
}

// The parameter is the length of the break in whole seconds; 0 means no break.
class HudBreak : public ::testing::TestWithParam<int> {};

TEST_P(HudBreak, GameOverScreenFollowsTheBreakOfTheSetLength) {
  const int breakSeconds = GetParam();
  HudEnv env;
  // Set before the scene is loaded, so the length is in force from the HUD's start.
  StaticStrings::SetBreakBeforeShowingAdsForSeconds = breakSeconds;
  ASSERT_TRUE(env.loadAndPlay());
  GameManager& g = GameManager::Instance();
  // The six counts all differ, so a value saved under another weapon's key shows up in the checks
  // at the end.
  g.FlameVal = 3, g.LeaserVal = 0, g.BombVal = 7, g.BulletVal = 1;
  g.FlameDropVal = 8, g.BulletDropVal = 11;
  env.root()->sendMessage("GameOverShow");

  EXPECT_TRUE(env.shown("GUIS/LoadingGUI"));
  EXPECT_EQ(env.text("GUIS/LoadingGUI/Panel/Text"), "break...");
  const Sprite* picture = imageSprite(env, "GUIS/LoadingGUI/Panel/img");
  ASSERT_NE(picture, nullptr);
  // rfind with position 0 is a starts-with test. What follows the prefix is left open, so
  // whichever break picture is chosen passes.
  EXPECT_EQ(picture->name.rfind("ui_menu/break_", 0), 0u) << picture->name;
  EXPECT_TRUE(env.music()->has("MuteMusic(true)"));
  // Without a break there is no moment before its end to look at, and the wait below would be
  // negative.
  if (breakSeconds > 0) {
    // Stops 0.05 s short of the end; the 0.1 s further down then crosses it. For a break of 4 s
    // the looks are at 3.95 s and 4.05 s.
    env.seconds(breakSeconds - 0.05);
    EXPECT_FALSE(env.shown("GUIS/TimeoutGUI"));
    // The ad belongs to the end of the break: asking for it earlier fails here, asking twice fails
    // the count below.
    EXPECT_FALSE(env.camera()->has("loadAd(1)"));
  }
  env.seconds(0.1);

  EXPECT_TRUE(env.shown("GUIS/TimeoutGUI"));
  EXPECT_FALSE(env.shown("GUIS/LoadingGUI"));
  // The loading panel is shared with scene loading, so its usual text has to be back once the
  // break is over.
  EXPECT_EQ(env.text("GUIS/LoadingGUI/Panel/Text"), "please wait...");
  EXPECT_EQ(env.text("GUIS/TimeoutGUI/Panel/TimeoutText"), "YOU DIED !");
  EXPECT_TRUE(env.hud()->GUIActive);
  EXPECT_EQ(env.world().timeScale(), 1);  // the game-over screen leaves time alone
  EXPECT_EQ(env.camera()->count("loadAd(1)"), 1);  // the GameOver occasion
  EXPECT_EQ(env.prefs->getInt("FlameVal"), 3);
  EXPECT_EQ(env.prefs->getInt("LeaserVal"), 0);
  EXPECT_EQ(env.prefs->getInt("BombVal"), 7);
  EXPECT_EQ(env.prefs->getInt("BulletVal"), 1);
  EXPECT_EQ(env.prefs->getInt("FlameDropVal"), 8);
  EXPECT_EQ(env.prefs->getInt("BulletDropVal"), 11);
  // This count was not set above, so only the presence of its key is checked, not a value.
  EXPECT_TRUE(env.prefs->hasKey("BombDropVal"));
}

// 0 is the edge case: the game-over screen must still pass through the loading panel and appear
// within the next 0.1 s.
INSTANTIATE_TEST_SUITE_P(Lengths, HudBreak, ::testing::Values(4, 2, 1, 0));

// Six game-over screens leave the skip-level button alone; the seventh shows it when a video is ready.
TEST(HudEndOfLife, TheSeventhGameOverOffersToSkipTheLevel) {
  HudEnv env;
  // No break, so two frames are enough to reach each game-over screen.
  StaticStrings::SetBreakBeforeShowingAdsForSeconds = 0;
  // A video is ready from the first game over on, which leaves the counter as the only thing that
  // can hold the button back.
  RewardedVideoReady::admobLoaded = [](World&) { return true; };
  ASSERT_TRUE(env.loadAndPlay());
  Entity* button = env.ui("GUIS/TimeoutGUI/Panel/WatchVideoButton");
  ASSERT_NE(button, nullptr);
  for (int i = 1; i <= 6; ++i) {
    // Rounds 1 to 5 show that the button is not raised from 0, and round 6 that it is not lowered
    // from 1.
    if (i == 6) button->setLocalScale({1, 1, 1});  // below the count the scale is not touched, either way
    env.hud()->GameOverShow();
    env.frames(2);
    EXPECT_EQ(StaticStrings::EnableSkipLevelEachDeathCounter, i);
    EXPECT_EQ(button->localScale().x, i == 6 ? 1 : 0) << "game over " << i;
  }
  // Back to 0 first, so that the 1 found after the seventh game over can only come from the HUD.
  button->setLocalScale({0, 0, 1});
  env.hud()->GameOverShow();
  env.frames(2);
  EXPECT_EQ(StaticStrings::EnableSkipLevelEachDeathCounter, 7);
  EXPECT_EQ(button->localScale().x, 1);
  // From then on every game-over screen asks again.
  RewardedVideoReady::admobLoaded = nullptr;
  // No video is ready any more, so the button shown a moment ago must be taken away: past the
  // count the scale is written in both directions.
  env.hud()->GameOverShow();
  env.frames(2);
  EXPECT_EQ(button->localScale().x, 0);
}

// What the two video networks report, whether each is switched on, and whether the skip button is
// expected.
struct OfferCase {
  const char* name;
  bool admobLoaded, admobEnabled, nimboReady, nimboEnabled;
  bool offered;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << "admob " << (c.admobLoaded ? "loaded" : "not loaded") << (c.admobEnabled ? " and on" : " and off")
      << ", nimbo " << (c.nimboReady ? "ready" : "not ready") << (c.nimboEnabled ? " and on" : " and off") << ", "
      << (c.offered ? "offered" : "not offered");
}

class HudSkipOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(HudSkipOffer, OnlyAnEnabledAdmobOrNimboVideoCounts) {
  const OfferCase c = GetParam();
  HudEnv env;
  StaticStrings::SetBreakBeforeShowingAdsForSeconds = 0;
  // One game over short of the offer: the single GameOverShow below brings the counter to 7.
  StaticStrings::EnableSkipLevelEachDeathCounter = 6;
  StaticStrings::EnableGoogleRewardedVideo_id1 = c.admobEnabled;
  StaticStrings::EnableNimboRewardedVideo_id3 = c.nimboEnabled;
  // The hooks hold `c` by reference. It is declared before `env` and therefore outlives the world
  // that calls them.
  RewardedVideoReady::admobLoaded = [&](World&) { return c.admobLoaded; };
  RewardedVideoReady::nimboReady = [&](World&) { return c.nimboReady; };
  ASSERT_TRUE(env.loadAndPlay());
  env.hud()->GameOverShow();
  env.frames(2);
  EXPECT_EQ(env.shown("GUIS/TimeoutGUI/Panel/WatchVideoButton"), c.offered);
}

// In both ButOff cases the network with a video is off while the other is on but has none, so
// readiness of one must not be combined with the switch of the other.
INSTANTIATE_TEST_SUITE_P(Networks, HudSkipOffer,
                         ::testing::Values(OfferCase{"AdmobLoaded", true, true, false, true, true},
                                           OfferCase{"AdmobLoadedButOff", true, false, false, true, false},
                                           OfferCase{"NimboReady", false, true, true, true, true},
                                           OfferCase{"NimboReadyButOff", false, true, true, false, false},
                                           OfferCase{"NothingReady", false, true, false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- level complete

TEST(HudLevelComplete, ANormalLevelShowsAllThreeButtonsClickableAfterTheCountUp) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  Entity* restart = env.ui("GUIS/LevelFinishGUI/Panel/RestartButton");
  // Remembered because the finished game moves this button; a normal level has to leave it where
  // the scene put it.
  const Vec3 restartAt = restart->localPosition();
  // The hurry-up text and the break panel are opened first so that LevelFinishShow has something
  // to close.
  env.hud()->ShowHurryUpText();
  env.root()->sendMessage("LoadingGUIBreak", true);
  env.root()->sendMessage("LevelFinishShow", false);

  EXPECT_TRUE(env.shown("GUIS/LevelFinishGUI"));
  EXPECT_FALSE(env.shown("GUIS/LoadingGUI"));
  EXPECT_FALSE(env.shown("GUIS/HurryUpGUI"));
  EXPECT_TRUE(env.hud()->GUIActive);
  EXPECT_EQ(env.world().timeScale(), 1);
  EXPECT_EQ(env.camera()->count("loadAd(1)"), 1);
  EXPECT_EQ(env.text("GUIS/LevelFinishGUI/Panel/LevelCompleteText"), "LEVEL COMPLETE");
  EXPECT_TRUE(env.shown("GUIS/LevelFinishGUI/Panel/NextLevelButton"));
  EXPECT_EQ(restart->localPosition().x, restartAt.x);
  // The buttons are visible but locked until EnableLevelFinishButtons, so the player cannot leave
  // while the score is still being counted.
  for (const char* b : {"RestartButton", "MenuButton", "NextLevelButton"})
    EXPECT_FALSE(clickable(env, std::string("GUIS/LevelFinishGUI/Panel/") + b)) << b;

  Entity* root = env.root();
  // From here on the test plays the part of the count-up and sends its messages in order: score,
  // stars, high score, then the release of the buttons.
  root->sendMessage("UpdateLevelFinishScoreText", 1200);
  EXPECT_EQ(env.text("GUIS/LevelFinishGUI/Panel/ScoreLevelFinishText"), "Score:\n1200");
  // The number names one star and not an amount: 2 lights Star2 and leaves Star1 off.
  root->sendMessage("UpdateLevelFinishStars", 2);
  root->sendMessage("UpdateLevelFinishStars", 7);  // no such star: nothing happens
  root->sendMessage("UpdateLevelFinishStars", -1);
  EXPECT_EQ(imageSprite(env, "GUIS/LevelFinishGUI/Panel/Stars/Star1")->name, "ui_menu/star_big_off");
  EXPECT_EQ(imageSprite(env, "GUIS/LevelFinishGUI/Panel/Stars/Star2")->name, "ui_menu/star_big_on");
  root->sendMessage("ShowLevelFinishHighScoreText");
  root->sendMessage("UpdateLevelFinishHighScoreText", std::string("HIGHSCORE: 900"));
  EXPECT_TRUE(env.shown("GUIS/LevelFinishGUI/Panel/HighscoreText"));
  EXPECT_EQ(env.text("GUIS/LevelFinishGUI/Panel/HighscoreText"), "HIGHSCORE: 900");
  root->sendMessage("EnableLevelFinishButtons");
  for (const char* b : {"RestartButton", "MenuButton", "NextLevelButton"})
    EXPECT_TRUE(clickable(env, std::string("GUIS/LevelFinishGUI/Panel/") + b)) << b;
}

TEST(HudLevelComplete, TheLastLevelFinishesTheGameWithTwoButtonsSideBySide) {
  HudEnv env;
  GameManager::Instance().CurrentLevel = 80;
  // Any value other than 0 would do; it makes the reset checked below visible.
  StaticStrings::EnableSkipLevelEachDeathCounter = 5;
  ASSERT_TRUE(env.loadAndPlay());
  Entity* restart = env.ui("GUIS/LevelFinishGUI/Panel/RestartButton");
  Entity* menu = env.ui("GUIS/LevelFinishGUI/Panel/MenuButton");
  // Only the horizontal positions may change, so the heights are kept for comparison.
  const float restartY = restart->localPosition().y, menuY = menu->localPosition().y;
  // `true` marks the end of the whole game: another title, no next-level button and the two
  // remaining buttons moved together.
  env.root()->sendMessage("LevelFinishShow", true);

  EXPECT_EQ(env.text("GUIS/LevelFinishGUI/Panel/LevelCompleteText"), "GAME FINISHED");
  EXPECT_FALSE(env.shown("GUIS/LevelFinishGUI/Panel/NextLevelButton"));
  EXPECT_EQ(restart->localPosition().x, -60);
  EXPECT_EQ(menu->localPosition().x, 60);
  EXPECT_EQ(restart->localPosition().y, restartY);
  EXPECT_EQ(menu->localPosition().y, menuY);
  EXPECT_EQ(StaticStrings::EnableSkipLevelEachDeathCounter, 0);
  // Side by side and apart: the two buttons must not overlap.
  auto* rt = restart->getComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  // The centres lie at -60 and 60, 120 apart. Two buttons up to 120 wide can touch in the middle
  // but not overlap.
  EXPECT_LE(rt->sizeDelta.x, 120);
}

// One finished level: the count stored before it, the period, the two conditions that can suppress
// the dialog, and the count expected afterwards.
struct RateCase {
  const char* name;
  int stored;
  int every;
  bool rateDone;
  bool enabled;
  bool shown;
  int storedAfter;
};

void PrintTo(const RateCase& c, std::ostream* os) {
  *os << "count " << c.stored << ", every " << c.every << (c.rateDone ? ", rated" : "")
      << (c.enabled ? "" : ", switched off") << (c.shown ? ", shown" : ", not shown") << ", count after "
      << c.storedAfter;
}

class HudRateDialog : public ::testing::TestWithParam<RateCase> {};

TEST_P(HudRateDialog, IsOfferedOnEveryNthFinishedLevel) {
  const RateCase c = GetParam();
  HudEnv env;
  StaticStrings::ShowRateDialogEvery = c.every;
  StaticStrings::EnableRateDialog = c.enabled;
  env.prefs->setInt("RATE_DIALOG_SHOW_COUNT", c.stored);
  // Written only for a rated game; otherwise the key stays absent, as it is before the player has
  // rated.
  if (c.rateDone) env.prefs->setInt("RATE_WAS_DONE", 1);
  ASSERT_TRUE(env.loadAndPlay());
  env.hud()->LevelFinishShow(false);
  // Both steps of the ending are run before the check, so the test does not fix which of them
  // opens the dialog.
  env.hud()->EnableLevelFinishButtons();
  EXPECT_EQ(env.shown("GUIS/RateGUI"), c.shown);
  EXPECT_EQ(env.prefs->getInt("RATE_DIALOG_SHOW_COUNT"), c.storedAfter);
}

// The count goes up by one per finished level and returns to 0 when it reaches the period: 9 + 1 =
// 10 shows the dialog, 8 + 1 = 9 only stores 9, and 2 + 1 = 3 shows it for a period of 3. When the
// game is rated, the dialog is off or the period is 0, the count is not touched at all.
INSTANTIATE_TEST_SUITE_P(Counts, HudRateDialog,
                         ::testing::Values(RateCase{"Stored9", 9, 10, false, true, true, 0},
                                           RateCase{"Stored0", 0, 10, false, true, false, 1},
                                           RateCase{"Stored8", 8, 10, false, true, false, 9},
                                           RateCase{"RatedAlready", 9, 10, true, true, false, 9},
                                           RateCase{"SwitchedOff", 9, 10, false, false, false, 9},
                                           RateCase{"EveryThird", 2, 3, false, true, true, 0},
                                           RateCase{"NoPeriod", 4, 0, false, true, false, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- leaving the level

TEST(HudLeaving, RestartReloadsTheLevelKeepingTheCheckpointAndTimeRunsAgain) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  GameManager& g = GameManager::Instance();
  g.checkpointReached = true;
  g.score = 700;
  env.click("GUIS/MainGUI/PauseButton");
  // The restarted scene has the same name, so only a new handle on the root proves that it was
  // really loaded again.
  const EntityHandle before = env.root()->handle();
  env.click("GUIS/PauseGUI/Panel/RestartButton");
  EXPECT_TRUE(g.checkpointReached);
  ASSERT_NE(env.root(), nullptr);
  EXPECT_NE(env.root()->handle(), before);
  EXPECT_EQ(env.world().sceneName(), "GameScene");
  // The new scene needs a frame before its HUD has started and registered itself with GameManager.
  env.frame();
  // The restart came from the pause panel, where the scale was 0; if that were carried over, the
  // new level would stand still.
  EXPECT_EQ(env.world().timeScale(), 1);
  EXPECT_FALSE(env.hud()->GUIActive);
  EXPECT_EQ(g.gameMenusController.get(), env.hud());
}

TEST(HudLeaving, TheLoadingPanelSaysPleaseWaitAsTheSceneGoes) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  // A break is opened and closed first, so the text checked below must not be the one the break
  // left behind.
  env.hud()->LoadingGUIBreak(true);
  env.hud()->LoadingGUIBreak(false);
  env.hud()->LoadNextLevel();
  EXPECT_TRUE(env.shown("GUIS/LoadingGUI"));
  EXPECT_EQ(env.text("GUIS/LoadingGUI/Panel/Text"), "please wait...");
  // The load is only requested at this point. The old scene and its panel stay until the next
  // frame, which is why the text can still be read.
  EXPECT_TRUE(env.world().sceneLoadPending());
  env.frame();
  EXPECT_EQ(env.world().sceneName(), "MenuScene");
}

TEST(HudLeaving, MenuClearsTheAttemptAndTheCheckpoint) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  GameManager& g = GameManager::Instance();
  g.checkpointReached = true;
  // The attempt's values are set away from their initial ones so that clearing them shows; the
  // coins are the control value that has to survive.
  g.score = 700;
  g.mapBoundsMin = 42;
  g.coins = 9;
  env.hud()->LevelFinishShow(false);
  // Without this the menu button would still be locked and the click would do nothing.
  env.hud()->EnableLevelFinishButtons();
  env.click("GUIS/LevelFinishGUI/Panel/MenuButton");
  EXPECT_EQ(env.world().sceneName(), "MenuScene");
  EXPECT_FALSE(g.checkpointReached);
  EXPECT_FALSE(g.gameStarted);
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.mapBoundsMin, 0);
  EXPECT_EQ(g.coins, 9);  // not part of the attempt
}

TEST(HudLeaving, LevelCompleteButtonsDoNothingBeforeTheCountUpEnds) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  env.hud()->LevelFinishShow(false);
  // The button is already visible, so this click tests the lock and not a hidden button; the same
  // click works after the release.
  env.click("GUIS/LevelFinishGUI/Panel/NextLevelButton");
  EXPECT_EQ(env.world().sceneName(), "GameScene");
  env.hud()->EnableLevelFinishButtons();
  env.click("GUIS/LevelFinishGUI/Panel/NextLevelButton");
  EXPECT_EQ(env.world().sceneName(), "MenuScene");
}

// Progress before and after the reward is used: the level being played, the highest unlocked one
// as stored, and what both become.
struct SkipCase {
  const char* name;
  int current;
  int storedMax;  // 0: nothing stored
  int maxAfter;
  int levelAfter;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << "level " << c.current << ", ";
  if (c.storedMax)
    *os << "max unlocked " << c.storedMax;
  else
    *os << "nothing stored";
  *os << ", then max " << c.maxAfter << ", plays " << c.levelAfter;
}

class HudSkipLevel : public ::testing::TestWithParam<SkipCase> {};

TEST_P(HudSkipLevel, PlaysTheHighestUnlockedLevel) {
  const SkipCase c = GetParam();
  HudEnv env;
  GameManager::Instance().CurrentLevel = c.current;
  // For 0 the key is left out altogether, which is the state of a fresh install.
  if (c.storedMax) env.prefs->setInt("MAX_UNLOCKED_LVL", c.storedMax);
  StaticStrings::EnableSkipLevelEachDeathCounter = 9;
  ASSERT_TRUE(env.loadAndPlay());
  // The panel and the button are scaled up by hand, which spares the test a game over and a
  // watched video before the click.
  env.ui("GUIS/TimeoutGUI")->setLocalScale({1, 1, 1});
  env.ui("GUIS/TimeoutGUI/Panel/NextLevelButtonForRewarded")->setLocalScale({1, 1, 1});
  env.click("GUIS/TimeoutGUI/Panel/NextLevelButtonForRewarded");
  EXPECT_EQ(env.prefs->getInt("MAX_UNLOCKED_LVL"), c.maxAfter);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, c.levelAfter);
  EXPECT_EQ(StaticStrings::EnableSkipLevelEachDeathCounter, 0);
  // The skip starts the new level in the game scene directly, where the next-level button of a
  // completed level goes to the menu scene.
  EXPECT_EQ(env.world().sceneName(), "GameScene");
}

// Skipping from level n unlocks n + 1 unless more is stored already: 3 with 3 gives 4, 3 with 12
// stays at 12, and 5 with nothing stored gives 6. Level 80 is the last, so nothing is unlocked
// after it.
INSTANTIATE_TEST_SUITE_P(Progress, HudSkipLevel,
                         ::testing::Values(SkipCase{"ReplayWithMoreUnlocked", 3, 12, 12, 12},
                                           SkipCase{"AtTheFront", 3, 3, 4, 4},
                                           SkipCase{"FreshInstall", 5, 0, 6, 6},
                                           SkipCase{"LastLevel", 80, 80, 80, 80},
                                           // Never a level 0: without a stored level the level stays.
                                           SkipCase{"LastLevelNothingStored", 80, 0, 0, 80}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace leap::test
