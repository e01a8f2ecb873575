// The HUD in play: the start of a level, the three bars, the hurry-up text, pausing and resuming (buttons,
// Escape, the application going to the background) and the store panel.
#include <gtest/gtest.h>

#include <ostream>

#include "config/static_strings.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/hud_env.h"

namespace leap::test {
namespace {

// Drives the HUD through HudEnv and checks what a player would see (shown panels, texts, bar
// fills) together with the state kept in GameManager, StaticStrings and the world's time scale.
// Each test builds its own HudEnv, writes the levels, stored values and settings that the start
// depends on before the scene is loaded, then steps frames and acts by clicks, keys, named
// messages to the root or direct calls on the HUD. loadAndPlay() serves tests that need play to be
// running, load() those that look at the intro or only at the bars. A missing bar reads as -1,
// which no expected fill equals.
float fill(HudEnv& env, const std::string& bar) {
  Entity* e = env.ui("GUIS/MainGUI/" + bar + "/Frame/Fill");
  Image* img = e ? e->getComponent<Image>() : nullptr;
  return img ? img->fillAmount : -1;
}

// ---------------------------------------------------------------- start of a level

TEST(HudStart, FirstFrameRegistersAndPreparesThePanels) {
  HudEnv env;
  GameManager& g = GameManager::Instance();
  g.CurrentLevel = 3;
  ASSERT_TRUE(env.prefs);
  // Only the bomb count is written here, so the BombVal and FlameVal checks below cover both a
  // stored count above the default and one that was left to it.
  env.prefs->setInt("BombVal", 9);
  ASSERT_TRUE(env.load());
  env.frame();

  EXPECT_EQ(g.gameMenusController.get(), env.hud());
  EXPECT_EQ(g.GameGUICanvas.get(), env.ui("GUIS/MainGUI"));
  EXPECT_EQ(g.gameCoinsObject.get(), env.ui("GUIS/MainGUI/CoinsBar/CoinsText"));
  EXPECT_TRUE(env.camera()->has("SetTheback1Andback2"));
  EXPECT_EQ(env.text("GUIS/PauseGUI/Panel/PauseText"), "PAUSED");
  EXPECT_EQ(env.text("GUIS/LevelFinishGUI/Panel/LevelCompleteText"), "LEVEL COMPLETE");
  EXPECT_EQ(env.text("GUIS/LevelFinishGUI/Panel/ScoreLevelFinishText"), "Score:");
  EXPECT_EQ(env.text("GUIS/HurryUpGUI/HurryUpText"), "Hurry Up!!!");
  EXPECT_FALSE(env.shown("GUIS/LevelFinishGUI/Panel/HighscoreText"));
  for (const char* p : {"GUIS/StoreGUI", "GUIS/HurryUpGUI", "GUIS/RateGUI", "GUIS/PauseGUI", "GUIS/TimeoutGUI",
                        "GUIS/LevelFinishGUI"})
    EXPECT_FALSE(env.shown(p)) << p;
  // Levels 1 to 5 give at least the default counts; a larger stored count stays.
  EXPECT_EQ(g.BombVal, 9);
  EXPECT_EQ(g.FlameVal, 6);
  EXPECT_TRUE(env.tw.logHas("StartGame..."));
  // The intro is on screen over the HUD, which it has already brought up; play has not started.
  EXPECT_TRUE(env.shown("GUIS/GetReadyGUI"));
  EXPECT_TRUE(env.shown("GUIS/MainGUI"));
  EXPECT_FALSE(env.shown("GUIS/LoadingGUI"));
  EXPECT_EQ(env.text("GUIS/GetReadyGUI/Text"), "Get Ready!\nLevel 3");
  EXPECT_FALSE(g.gameStarted);
}

struct IntroCase {
  int level;
  bool checkpoint;
  const char* music;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntroCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const IntroCase& c, std::ostream* os) {
  *os << "level " << c.level << (c.checkpoint ? ", from a checkpoint, " : ", from the start, ") << c.music;
}

class HudIntro : public ::testing::TestWithParam<IntroCase> {};

TEST_P(HudIntro, EndsAfterHalfASecondWithTheLevelsMusic) {
  const IntroCase c = GetParam();
  HudEnv env;
  GameManager& g = GameManager::Instance();
  g.CurrentLevel = c.level;
  g.checkpointReached = c.checkpoint;
  // GameManager is given the address of this local, so the clip has to live until the frames below
  // have started the music.
  AudioClip saved{"UndergroundMusic"};
  if (c.checkpoint) g.audioClipCheckpoint = &saved;
  ASSERT_TRUE(env.load());
  env.frames(25);  // 0.42 s
  EXPECT_FALSE(g.gameStarted);
  EXPECT_TRUE(env.ui("GUIS/GetReadyGUI")->activeSelf());
  // 35 frames in all, about 0.58 s, so the half second ends between the two groups of checks.
  env.frames(10);
  EXPECT_TRUE(g.gameStarted);
  EXPECT_FALSE(env.ui("GUIS/GetReadyGUI")->activeSelf());
  EXPECT_EQ(env.world().timeScale(), 1);
  EXPECT_TRUE(env.music()->has(c.music)) << c.music;
  // The three counts must add up to one: a second track started over the right one, or the right
  // one started twice, fails here although the check above passes.
  EXPECT_EQ(env.music()->count("PlayMainMusic") + env.music()->count("PlayCastleMusic") +
                env.music()->count("PlayAudioClip(UndergroundMusic)"),
            1);
}

// Level 7 stands for the ordinary levels and levels 10 and 80 for the castle ones. The last case
// repeats level 10 from a checkpoint, where the saved clip has to win over the castle music.
INSTANTIATE_TEST_SUITE_P(Levels, HudIntro,
                         ::testing::Values(IntroCase{7, false, "PlayMainMusic"},
                                           IntroCase{10, false, "PlayCastleMusic"},
                                           IntroCase{80, false, "PlayCastleMusic"},
                                           IntroCase{10, true, "PlayAudioClip(UndergroundMusic)"}));

TEST(HudStart, OnScreenControlsSwitchedOffStayHidden) {
  HudEnv env;
  // Set before the scene loads, so the HUD starts with the switch already off; the main panel must
  // still come up without the controls inside it.
  StaticStrings::EnableOnScreenControls = false;
  ASSERT_TRUE(env.loadAndPlay());
  EXPECT_TRUE(env.shown("GUIS/MainGUI"));
  EXPECT_FALSE(env.shown("GUIS/MainGUI/ControlsGUI"));
}

// ---------------------------------------------------------------- bars

struct ScoreCase {
  int best;   // stored best score of the level, 0 for none
  int score;  // the score set
  float fill;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
  if (c.best)
    *os << "best " << c.best;
  else
    *os << "no best";
  *os << ", score " << c.score << ", fill " << c.fill;
}

class HudScoreBar : public ::testing::TestWithParam<ScoreCase> {};

// The expected fill is score / max(best, 2000), held at 1. The best score is stored under "POINTS"
// followed by the level number.
TEST_P(HudScoreBar, IsScaledToTheBestScoreButNeverBelow2000) {
  const ScoreCase c = GetParam();
  HudEnv env;
  GameManager::Instance().CurrentLevel = 12;
  // With no best score the key stays absent, as on a first play, instead of holding a zero.
  if (c.best) env.prefs->setInt("POINTS12", c.best);
  env.prefs->setInt("POINTS1", 100000);  // another level's best must not count
  ASSERT_TRUE(env.load());
  env.frame();
  env.root()->sendMessage("ResetScoreText", c.score);
  EXPECT_EQ(GameManager::Instance().score, c.score);
  EXPECT_FLOAT_EQ(fill(env, "ScoreBar"), c.fill);
}

// The cases close in on the floor of 2000 from both sides: a best of 1999 still gives 1000 / 2000
// = 0.5, while 4000 gives 1000 / 4000 = 0.25. A score of 2600 without a best would be 1.3 and is
// held at 1.
INSTANTIATE_TEST_SUITE_P(Bests, HudScoreBar,
                         ::testing::Values(ScoreCase{0, 1000, 0.5f}, ScoreCase{1500, 1000, 0.5f},
                                           ScoreCase{1999, 1000, 0.5f}, ScoreCase{2000, 1000, 0.5f},
                                           ScoreCase{4000, 1000, 0.25f}, ScoreCase{0, 2600, 1.0f},
                                           ScoreCase{0, 0, 0.0f}));

TEST(HudBars, ScoreAddsUpThroughTheNamedOperations) {
  HudEnv env;
  ASSERT_TRUE(env.load());
  env.frame();
  Entity* root = env.root();
  // Reset sets the score and Update adds to it: 500 + 100 + 400 = 1000, half of the 2000 floor.
  root->sendMessage("ResetScoreText", 500);
  root->sendMessage("UpdateScoreText", 100);
  root->sendMessage("UpdateScoreText", 400);
  EXPECT_EQ(GameManager::Instance().score, 1000);
  EXPECT_FLOAT_EQ(fill(env, "ScoreBar"), 0.5f);
  // With `true` as second argument the amount replaces the score instead of being added: 200, not
  // 1200, and so 200 / 2000 = 0.1.
  env.hud()->UpdateScoreText(200, true);
  EXPECT_EQ(GameManager::Instance().score, 200);
  EXPECT_FLOAT_EQ(fill(env, "ScoreBar"), 0.1f);
}

TEST(HudBars, CoinBarScalesByTheCallsOwnAmountFrom500On) {
  HudEnv env;
  ASSERT_TRUE(env.load());
  env.frame();
  Entity* root = env.root();
  root->sendMessage("ResetCoinsText", 250);
  EXPECT_FLOAT_EQ(fill(env, "CoinsBar"), 0.5f);
  root->sendMessage("UpdateCoinsText", 1);
  EXPECT_EQ(GameManager::Instance().coins, 251);
  EXPECT_FLOAT_EQ(fill(env, "CoinsBar"), 251.0f / 500);
  // A start-up balance of 500 or more fills the bar; single coins then scale by 500 again (so it stays full).
  root->sendMessage("ResetCoinsText", 800);
  EXPECT_FLOAT_EQ(fill(env, "CoinsBar"), 1.0f);
  // The amount of this call is 1, below 500, so the divisor is 500 again: 801 / 500 is about 1.6,
  // held at 1.
  root->sendMessage("UpdateCoinsText", 1);
  EXPECT_EQ(GameManager::Instance().coins, 801);
  EXPECT_FLOAT_EQ(fill(env, "CoinsBar"), 1.0f);
}

TEST(HudBars, TimeBarIsTheShareOfTheLevelsTime) {
  HudEnv env;
  ASSERT_TRUE(env.load());
  env.frame();
  // A quarter for 100 means that the level's time is 400 here, the value in force when the test
  // sets none.
  env.root()->sendMessage("UpdateTimeText", 100);
  EXPECT_FLOAT_EQ(fill(env, "TimeBar"), 0.25f);
  StaticStrings::TimeForLevel = 0;  // a level without time must not divide by zero
  env.hud()->UpdateTimeText(100);
  EXPECT_FLOAT_EQ(fill(env, "TimeBar"), 0.0f);
}

TEST(HudBars, HurryUpShowsForFiveSecondsOfGameTime) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  env.root()->sendMessage("ShowHurryUpText");
  EXPECT_TRUE(env.shown("GUIS/HurryUpGUI"));
  // 4.9 s and the 0.2 s after the pause make 5.1 s of game time, just past the limit.
  env.seconds(4.9);
  EXPECT_TRUE(env.shown("GUIS/HurryUpGUI"));
  env.hud()->PauseGame();
  // Ten seconds' worth of frames, twice the life of the text. The wait is counted in frames
  // because game time stands still, so waiting for seconds of it would not end.
  env.frames(600);  // paused time does not count
  EXPECT_TRUE(env.shown("GUIS/HurryUpGUI"));
  env.hud()->ResumeGame();
  env.seconds(0.2);
  EXPECT_FALSE(env.shown("GUIS/HurryUpGUI"));
}

// ---------------------------------------------------------------- pause, resume, store

void expectPaused(HudEnv& env, const char* panel) {
  EXPECT_TRUE(env.hud()->GUIActive);
  EXPECT_EQ(env.world().timeScale(), 0);
  EXPECT_TRUE(env.shown(panel));
  EXPECT_FALSE(env.shown("GUIS/MainGUI"));
  // Reading the scale as 0 is not enough: game time is sampled and must be exactly the same after
  // more frames.
  const double t = env.gameTime();
  env.frames(5);
  EXPECT_EQ(env.gameTime(), t) << "time goes on while " << panel << " is open";
}

// The opposite of expectPaused. It also looks for panels left open behind the HUD, so it catches a
// resume that restarts time but forgets to close one.
void expectPlaying(HudEnv& env) {
  EXPECT_FALSE(env.hud()->GUIActive);
  EXPECT_EQ(env.world().timeScale(), 1);
  EXPECT_TRUE(env.shown("GUIS/MainGUI"));
  EXPECT_FALSE(env.shown("GUIS/PauseGUI"));
  EXPECT_FALSE(env.shown("GUIS/StoreGUI"));
  EXPECT_FALSE(env.shown("GUIS/LoadingGUI"));
}

TEST(HudPause, PauseAndResumeButtonsStopAndRestartPlay) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  env.click("GUIS/MainGUI/PauseButton");
  expectPaused(env, "GUIS/PauseGUI");
  EXPECT_TRUE(env.music()->has("MuteMusic(true)"));
  env.click("GUIS/PauseGUI/Panel/ResumeButton");
  expectPlaying(env);
  EXPECT_TRUE(env.music()->has("MuteMusic(false)"));
}

TEST(HudPause, StoreButtonOpensTheStoreAndItsCloseButtonResumes) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  env.click("GUIS/MainGUI/PauseButton");
  env.click("GUIS/PauseGUI/Panel/StoreButton");
  expectPaused(env, "GUIS/StoreGUI");
  // Closing the store goes straight back to play, not to the pause panel it was opened from;
  // expectPlaying checks that both are gone.
  env.click("GUIS/StoreGUI/Panel/CloseButton");
  expectPlaying(env);
}

TEST(HudPause, EscapeDoesWhatThePauseAndResumeButtonsDo) {
  HudEnv env;
  ASSERT_TRUE(env.load());
  env.frame();
  env.tapKey(Key::Escape);  // the intro covers the pause button
  EXPECT_FALSE(env.hud()->GUIActive);
  // Together with the frames already stepped this is more than the half second of the intro, so
  // the next Escape meets a running game.
  env.frames(32);
  env.tapKey(Key::Escape);
  expectPaused(env, "GUIS/PauseGUI");
  env.tapKey(Key::Escape);
  expectPlaying(env);
  // Opened directly from play this time, without the pause panel before it; Escape has to close
  // the store as well.
  env.hud()->ShowStoreGUI();
  env.tapKey(Key::Escape);
  expectPlaying(env);
  // No pause over the end of a life: Escape leaves the timeout panel alone.
  env.hud()->TimeoutShow();
  env.tapKey(Key::Escape);
  EXPECT_TRUE(env.shown("GUIS/TimeoutGUI"));
  EXPECT_FALSE(env.shown("GUIS/PauseGUI"));
}

TEST(HudPause, EnterClicksTheFocusedResumeButton) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  env.tapKey(Key::Escape);
  ASSERT_TRUE(env.shown("GUIS/PauseGUI"));
  // The test sets no focus itself, so opening the pause panel must have put it on the resume
  // button.
  env.tapKey(Key::Enter);
  expectPlaying(env);
}

TEST(HudPause, NothingPausesOnceTheLevelIsFinished) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  StaticStrings::ProtectPlayerAtBegening = false;
  Entity* hero = env.world().create("Hero");
  auto* player = hero->addComponent<PlayerController>();
  // The HUD learns that the level is over from this flag, which it reaches through GameManager's
  // player reference; both have to be set before PauseGame is called.
  player->levelFinished = true;
  GameManager::Instance().playerController = player;
  env.hud()->PauseGame();
  EXPECT_FALSE(env.shown("GUIS/PauseGUI"));
  EXPECT_FALSE(env.hud()->GUIActive);
  EXPECT_EQ(env.world().timeScale(), 1);
}

// One moment at which the application leaves the foreground. `name` becomes part of the test's
// name, so it may hold only letters and digits, and `pauses` is the expected outcome.
struct BackgroundCase {
  const char* name;
  bool playStarted;
  bool panelOpen;
  bool videoOnScreen;
  bool pauses;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) {
  *os << (c.playStarted ? "playing" : "intro") << (c.panelOpen ? ", panel open" : "")
      << (c.videoOnScreen ? ", video on screen" : "") << (c.pauses ? ", pauses" : ", does not pause");
}

class HudBackground : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(HudBackground, GoingToTheBackgroundPausesOnlyARunningGame) {
  const BackgroundCase c = GetParam();
  HudEnv env;
  ASSERT_TRUE(c.playStarted ? env.loadAndPlay() : env.load());
  env.frame();
  // The timeout panel stands for any open panel; the pause panel must not come up over it.
  if (c.panelOpen) env.hud()->TimeoutShow();
  StaticStrings::DontPauseGameAfterShowingAds = c.videoOnScreen;
  env.world().setApplicationPaused(true);
  env.frame();
  EXPECT_EQ(env.shown("GUIS/PauseGUI"), c.pauses);
  // Return to the foreground is checked for the same outcome, which also shows that a pause held
  // back on leaving is not made up for later.
  env.world().setApplicationPaused(false);
  env.frame();
  // Coming back does not resume by itself.
  EXPECT_EQ(env.shown("GUIS/PauseGUI"), c.pauses);
}

// Only DuringPlay pauses. Each of the other cases differs from it in a single condition, so a
// failure names the condition that is no longer respected.
INSTANTIATE_TEST_SUITE_P(Cases, HudBackground,
                         ::testing::Values(BackgroundCase{"DuringTheIntro", false, false, false, false},
                                           BackgroundCase{"DuringPlay", true, false, false, true},
                                           BackgroundCase{"WithAPanelOpen", true, true, false, false},
                                           BackgroundCase{"WhileARewardedVideoPlays", true, false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace leap::test
