// The level end: the flag score by height, the slide down the pole, the break, the results that are saved and
// the score count-up of the level-complete screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/static_strings.h"
#include "platform/physics/physics.h"
#include "platform/device/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "player/weapons_fixture.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::WeaponsEnv;

// Plays the end of a level in a test world and reads back what the hero, the flag, the label, the
// store and the recorded HUD and music calls show. The Finish fixture builds the props and fetches
// the hero; its subclasses add case parameters or the count-up runner. Tests start at one of three
// points: FinishFlagContact called by hand, a walk into a spawned flag, or LevelFinishedInvoke for
// the results alone. Score, level and reference score live in the shared GameManager, so a test
// sets them before that call.
GameManager& gm() { return GameManager::Instance(); }

class Finish : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env.load());
    label = env.world().create("FinishScoreText");
    label->setPosition({30, 1, 0});
    label->addComponent<Text>()->color = Color::white();
    flagProp = env.world().create("WavingFlag");
    flagProp->setPosition({10.75f, 4.4f, 0});
    // This flag gets a tag but no collider, so tests hand it to FinishFlagContact themselves and
    // choose the exact position of the contact.
    flag = env.world().create("Flag");
    flag->tag = "FinishFlag";
    flag->setPosition({10, 0.8f, 0});
    env.frames(1);
    hero = env.hero();
    ASSERT_NE(hero, nullptr);
    // Waits out the start protection, so that the isProtected seen after a contact was set by the
    // flag and is not left over from the start.
    env.seconds(1.7);
  }
  // Moves the entity and its body together; with only one of them moved, the two would disagree
  // about where the hero stands.
  void putHero(float x, float y) {
    hero->entity().setPosition({x, y, 0});
    hero->rigid->setPosition({x, y});
  }
  Prefs& prefs() { return *env.prefs; }
  std::string labelText() { return label->getComponent<Text>()->text; }
  WeaponsEnv env;
  PlayerController* hero = nullptr;
  Entity* label = nullptr;
  Entity* flagProp = nullptr;
  Entity* flag = nullptr;
};

struct HeightCase {
  float heroY;  // the flag stands at y 0, so the height caught is heroY + 7
  int award;
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << "hero y " << c.heroY << ", pays " << c.award; }

class FlagHeight : public Finish, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(FlagHeight, TheHigherThePoleIsCaughtTheMoreItPays) {
  flag->setPosition({10, 0, 0});
  putHero(9.5f, GetParam().heroY);
  // Starting from 300 shows that the award is added and not assigned: at hero y 0 the score
  // becomes 1800 while the label reads 1500.
  gm().score = 300;
  hero->FinishFlagContact(*flag);
  EXPECT_EQ(gm().score, 300 + GetParam().award);
  EXPECT_EQ(labelText(), std::to_string(GetParam().award));
  EXPECT_FALSE(env.hud()->has("UpdateScoreText(" + std::to_string(GetParam().award) + ")"))
      << "straight into the score, the hidden HUD bar is not refreshed";
}

// The cases sit on both sides of each limit, and a height exactly on a limit falls into the lower
// band. Caught at 8.5 (hero y 1.5) the pole pays 2000 and at 8.51 it pays 2500; 7, 5.5 and 4
// likewise still pay 1500, 1000 and 500.
INSTANTIATE_TEST_SUITE_P(Finish, FlagHeight,
                         ::testing::Values(HeightCase{1.51f, 2500}, HeightCase{1.5f, 2000}, HeightCase{0.01f, 2000},
                                           HeightCase{0, 1500}, HeightCase{-1.4f, 1500}, HeightCase{-1.5f, 1000},
                                           HeightCase{-2.9f, 1000}, HeightCase{-3, 500}, HeightCase{-6, 500}));

struct SlideCase {
  int lifes;
  float heroY;
  Vec2 start;  // where the slide begins, flag at x 10
};

void PrintTo(const SlideCase& c, std::ostream* os) {
  *os << "lifes " << c.lifes << ", hero y " << c.heroY << ", slide from x " << c.start.x << " y " << c.start.y;
}

class Slide : public Finish, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slide, HeroSlidesDownThePoleFromBesideTheFlagAndNoLowerThanTheTopLimit) {
  const SlideCase& c = GetParam();
  hero->lifes = c.lifes;
  putHero(9.5f, c.heroY);
  // The timer has to be running before the contact, otherwise the check below that CountDown is no
  // longer pending would pass without the flag having stopped anything.
  hero->startTimer();
  hero->FinishFlagContact(*flag);
  EXPECT_EQ(hero->entity().position().x, c.start.x);
  EXPECT_EQ(hero->entity().position().y, c.start.y);
  EXPECT_TRUE(hero->levelFinished);
  EXPECT_TRUE(hero->isEnteringBonus);
  EXPECT_TRUE(hero->isProtected);
  EXPECT_FALSE(hero->walkActivated);
  EXPECT_FALSE(hero->coll->enabled());
  EXPECT_EQ(hero->rigid->bodyType, BodyType::Kinematic);
  EXPECT_FALSE(hero->isInvoking("CountDown")) << "the level timer stops";
  EXPECT_TRUE(env.hud()->has("HideMainGUI"));
  EXPECT_TRUE(env.music()->has("MuteMusic(true)"));
  EXPECT_TRUE(env.music()->has("PlayFlagDownSound"));

  std::vector<std::string> shown;
  for (int i = 0; i < 55; ++i) {  // 0.92 s of the 1.017 s slide
    env.frames(1);
    const std::string n = hero->render->sprite->name;
    // Only changes are recorded, so a sprite held for several frames gives one entry.
    if (shown.empty() || shown.back() != n) shown.push_back(n);
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "hero/walk_1"), shown.end()) << "walks down the pole";
  EXPECT_EQ(hero->entity().position().x, c.start.x);
  // This passes the end of the slide, 1.067 s after the contact. The foot of the pole is the same
  // for each case, whether the slide began at y 1 or at 3.25.
  env.seconds(0.15);
  EXPECT_NEAR(hero->entity().position().y, -6.92f, 1e-3f);
  EXPECT_EQ(hero->render->sprite->name, "hero/idle_0") << "stands at the foot of the pole";
  // The flag moves on its own clock and is still on its way when the hero has landed: 8.75 * 1.067
  // / 2 is about 4.67 units, which puts it near y -0.27.
  EXPECT_NEAR(flagProp->position().y, 4.4f - 8.75f * 1.067f / 2, 0.15f) << "the flag comes down in 2 s";
  env.seconds(1.0);
  EXPECT_NEAR(flagProp->position().y, 4.4f - 8.75f, 1e-3f);
}

// With one life the hero hangs 0.75 left of the flag, with two or three lifes a full unit. The
// last case catches the pole at y 5 and is brought down to 3.25 before the slide starts.
INSTANTIATE_TEST_SUITE_P(Finish, Slide,
                         ::testing::Values(SlideCase{1, 1, {9.25f, 1}}, SlideCase{2, 1, {9, 1}},
                                           SlideCase{3, 1, {9, 1}}, SlideCase{1, 5, {9.25f, 3.25f}}));

TEST_F(Finish, ScoreLabelRisesAndFadesOut) {
  putHero(9.5f, 2);
  hero->FinishFlagContact(*flag);
  EXPECT_EQ(label->position().x, 30);
  // The label is at y 5 as soon as the contact returns and climbs 4 units from there, to 9 after
  // one second.
  EXPECT_NEAR(label->position().y, 5, 1e-4f);
  env.seconds(1.0);
  EXPECT_NEAR(label->position().y, 9, 0.05f);
  EXPECT_NEAR(label->getComponent<Text>()->color.a, 1.0f, 0.1f);
  env.seconds(0.15);
  // The fade starts after the first second and takes 0.3 s, so at 1.15 s about half of the alpha
  // is left. The wide range allows for a frame more or less.
  const float mid = label->getComponent<Text>()->color.a;
  EXPECT_GT(mid, 0.2f);
  EXPECT_LT(mid, 0.8f);
  env.seconds(0.3);
  EXPECT_EQ(label->getComponent<Text>()->color.a, 0.0f);
}

TEST_F(Finish, WalkingIntoTheFlagEndsTheLevelOnceThenTheBreakAndTheResultsFollow) {
  Entity* pole = env.spawn("LevelFinish", {hero->entity().position().x + 3, 0.8f, 0});
  ASSERT_NE(pole, nullptr);
  hero->StartWalk(false);
  // A negative time means not touched yet. The loop gives up after 60 frames, and the assertion
  // below then fails instead of the test running on with a false start time.
  double touched = -1;
  for (int i = 0; i < 60 && touched < 0; ++i) {
    env.frames(1);
    if (hero->levelFinished) touched = env.world().time().time;
  }
  ASSERT_GE(touched, 0) << "the body sensor reports the flag";
  const int score = gm().score;
  // The lowest band pays 500, so any catch brings at least that; the exact height of this walk is
  // left open.
  EXPECT_GE(score, 500);
  hero->FinishFlagContact(*pole);
  EXPECT_EQ(gm().score, score) << "a second contact during the slide does nothing";
  EXPECT_EQ(env.music()->count("PlayFlagDownSound"), 1);

  // Slide 1.017 s, fade 1 s, then the break panel for 4 s, then the results.
  auto at = [&](double t) { env.seconds(touched + t - env.world().time().time); };
  // Each call of at() aims at a time counted from the contact, so the waits do not add up their
  // errors. The break is due at 1.017 + 1 = 2.017 s and the results at 6.017 s, and the checks lie
  // just before and just after each.
  at(1.9);
  EXPECT_FALSE(env.hud()->has("LoadingGUIBreak(true)"));
  at(2.2);
  EXPECT_TRUE(env.hud()->has("LoadingGUIBreak(true)"));
  EXPECT_EQ(hero->render->color.a, 0.0f) << "faded out";
  // Set during the break, so that finding it false later proves that the results step cleared it.
  gm().checkpointReached = true;
  at(5.9);
  EXPECT_FALSE(env.hud()->has("LevelFinishShow(false)"));
  at(6.2);
  EXPECT_TRUE(env.hud()->has("LevelFinishShow(false)"));
  EXPECT_FALSE(gm().checkpointReached) << "the next attempt starts at the level start";
  EXPECT_EQ(prefs().getInt("POINTS1"), score);
}

// ---- what the level end saves ----

struct SaveCase {
  const char* name;
  int level;
  // A stored value of 0 stands for a level without a saved result: the test then leaves the key
  // out of the store.
  int storedPoints, storedStars, storedMax;
  int points, stars, max;  // expected afterwards
  int unlockedKey;         // the UNLOCKED_LEVELS key written
};

void PrintTo(const SaveCase& c, std::ostream* os) {
  *os << "level " << c.level << ", stored " << c.storedPoints << " points " << c.storedStars << " stars max "
      << c.storedMax << ", then " << c.points << " points " << c.stars << " stars max " << c.max << ", unlocks "
      << c.unlockedKey;
}

class Saves : public Finish, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(Saves, LevelEndWritesTheResultsAndTheCarriedState) {
  const SaveCase& c = GetParam();
  const std::string n = std::to_string(c.level);
  if (c.storedPoints) prefs().setInt("POINTS" + n, c.storedPoints);
  if (c.storedStars) prefs().setInt("STARS" + n, c.storedStars);
  prefs().setInt("MAX_UNLOCKED_LVL", c.storedMax);
  gm().CurrentLevel = c.level;
  // 2000 of 2500 is 80 %, worth three stars, so a case that ends with fewer has kept its stored
  // stars.
  gm().score = 2000;
  gm().maxScore = 2500;
  gm().coins = 77;
  // The eight weapon values all differ, so one saved under another's key fails the checks below.
  gm().FlameVal = 1;
  gm().LeaserVal = 2;
  gm().BombVal = 3;
  gm().BulletVal = 4;
  gm().FlameDropVal = 6;
  gm().LeaserDropVal = 7;
  gm().BombDropVal = 8;
  gm().BulletDropVal = 9;
  hero->lifes = 2;
  hero->LevelFinishedInvoke();
  EXPECT_EQ(prefs().getInt("POINTS" + n), c.points);
  EXPECT_EQ(prefs().getInt("STARS" + n), c.stars);
  EXPECT_EQ(prefs().getInt("MAX_UNLOCKED_LVL"), c.max);
  EXPECT_EQ(prefs().getInt("UNLOCKED_LEVELS" + std::to_string(c.unlockedKey)), 1);
  EXPECT_EQ(prefs().getInt("COINS"), 77);
  // The carried state is one string, the lifes and then the level, here \"2;3\" for level 3.
  EXPECT_EQ(prefs().getString("PLAYER_STATE"), "2;" + n);
  EXPECT_EQ(prefs().getInt("FlameVal"), 1);
  EXPECT_EQ(prefs().getInt("LeaserVal"), 2);
  EXPECT_EQ(prefs().getInt("BombVal"), 3);
  EXPECT_EQ(prefs().getInt("BulletVal"), 4);
  EXPECT_EQ(prefs().getInt("FlameDropVal"), 6);
  EXPECT_EQ(prefs().getInt("LeaserDropVal"), 7);
  EXPECT_EQ(prefs().getInt("BombDropVal"), 8);
  EXPECT_EQ(prefs().getInt("BulletDropVal"), 9);
}

// Points and stars are replaced together, and only by a higher score: a stored 2000 keeps its two
// stars although the new run earned three. The highest unlocked level never drops (10 stays 10)
// and stops at 80, while the key of the following level is written in each case, even 81.
INSTANTIATE_TEST_SUITE_P(
    Finish, Saves,
    ::testing::Values(SaveCase{"NewBest", 3, 1500, 1, 3, 2000, 3, 4, 4},
                      SaveCase{"NotBetter", 3, 2500, 1, 3, 2500, 1, 4, 4},
                      SaveCase{"EqualIsNotBetter", 3, 2000, 2, 3, 2000, 2, 4, 4},
                      SaveCase{"LaterLevelAlreadyUnlocked", 3, 0, 0, 10, 2000, 3, 10, 4},
                      SaveCase{"LastLevel", 80, 0, 0, 80, 2000, 3, 80, 81}),
    [](const auto& param) { return std::string(param.param.name); });

struct StarCase {
  int score;
  int stars;
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << "score " << c.score << ", stars " << c.stars; }

class Stars : public Finish, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, StarsAreJudgedAgainstTheLevelsReferenceScore) {
  gm().maxScore = 1000;
  gm().score = GetParam().score;
  hero->LevelFinishedInvoke();
  EXPECT_EQ(prefs().getInt("STARS1"), GetParam().stars);
}

// With a reference of 1000 the limits are 600 and 750, and reaching one exactly is enough. One
// star is the least, even for 50 points, and a score above the reference still gives three.
INSTANTIATE_TEST_SUITE_P(Finish, Stars,
                         ::testing::Values(StarCase{50, 1}, StarCase{599, 1}, StarCase{600, 2}, StarCase{749, 2},
                                           StarCase{750, 3}, StarCase{1400, 3}));

// ---- the count-up ----

class CountUp : public Finish {
 protected:
  // Runs the count-up to its end in real time, with the game paused; the steps are the score updates shown.
  std::vector<std::string> run(int score, int maxScore, int storedBest) {
    if (storedBest) prefs().setInt("POINTS1", storedBest);
    gm().score = score;
    gm().maxScore = maxScore;
    // Stopping game time proves that the count-up runs on real time; a wait on scaled time would
    // never end here.
    env.world().setTimeScale(0);
    hero->LevelFinishedInvoke();
    // The count-up signals its end by enabling the buttons. The frame limit keeps a count-up that
    // never ends from hanging the test.
    for (int i = 0; i < 600 && !env.hud()->has("EnableLevelFinishButtons"); ++i) env.frames(1);
    return env.hud()->named("UpdateLevelFinishScoreText");
  }
  // Gives the position in the recorded HUD calls, or -1 when the call was never made, so callers
  // check the sign before using it as an index.
  int firstIndexOf(const std::string& call) {
    auto& calls = env.hud()->calls;
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
  }
};

TEST_F(CountUp, CountsUpInFortyStepsOfRealTimeAndLightsTheStarsOnTheWay) {
  const double t0 = env.world().time().unscaledTime;
  auto steps = run(2000, 2500, 0);
  ASSERT_EQ(steps.size(), 40u);
  EXPECT_EQ(steps.front(), "UpdateLevelFinishScoreText(50)");
  EXPECT_EQ(steps.back(), "UpdateLevelFinishScoreText(2000)");
  EXPECT_GE(env.world().time().unscaledTime - t0, 2.0) << "0.05 s a step, while the game itself stands still";
  // 60 % of 2500 is reached at 1500, 75 % at 1875 (the 30th and 38th steps).
  auto& calls = env.hud()->calls;
  // The argument is one less than the number of stars lit: 1 is the second star and 2 the third.
  const int star1 = firstIndexOf("UpdateLevelFinishStars(1)");
  const int star2 = firstIndexOf("UpdateLevelFinishStars(2)");
  ASSERT_GE(star1, 0);
  ASSERT_GE(star2, 0);
  // A star is lit just before the text of the step that reaches its limit. Steps are 2000 / 40 =
  // 50, so 1500 is hit exactly, while 1875 is first passed at 1900.
  EXPECT_EQ(calls[static_cast<size_t>(star1) + 1], "UpdateLevelFinishScoreText(1500)");
  EXPECT_EQ(calls[static_cast<size_t>(star2) + 1], "UpdateLevelFinishScoreText(1900)");
  EXPECT_TRUE(env.hud()->has("ShowLevelFinishHighScoreText"));
  EXPECT_TRUE(env.hud()->has("UpdateLevelFinishHighScoreText(NEW HIGHSCORE!!!)"));
  EXPECT_EQ(env.music()->count("PlayHighscoreSound"), 1);
  EXPECT_EQ(env.hud()->count("EnableLevelFinishButtons"), 1);
  EXPECT_EQ(calls.back(), "EnableLevelFinishButtons");
}

// 1600 of 2500 is 64 %, enough for the second star only, and the stored 3000 stays the best.
TEST_F(CountUp, WithoutANewBestTheLabelShowsTheStoredBestAndNoExtraStar) {
  run(1600, 2500, 3000);
  EXPECT_TRUE(env.hud()->has("UpdateLevelFinishHighScoreText(HIGHSCORE: 3000)"));
  EXPECT_FALSE(env.hud()->has("UpdateLevelFinishStars(2)")) << "64 % is short of the third star";
  EXPECT_TRUE(env.hud()->has("UpdateLevelFinishStars(1)"));
  EXPECT_FALSE(env.music()->has("PlayHighscoreSound"));
}

// The panel shows the stars the score earned, which are the stars stored for the level selection: a new best
// adds none, and the count-up's last step never lights a star the score itself falls short of.
struct PanelStarCase {
  int score, best, stars;
};

void PrintTo(const PanelStarCase& c, std::ostream* os) {
  *os << "score " << c.score << " of 2500, stored best " << c.best << ", " << c.stars << " stars";
}

class PanelStars : public CountUp, public ::testing::WithParamInterface<PanelStarCase> {};

// Stars follow the final score and not the number on display. 1860 is 74.4 % of 2500, short of the
// 1875 for the third star, and so keeps two.
TEST_P(PanelStars, ThePanelLightsExactlyTheStarsTheScoreEarned) {
  const PanelStarCase& k = GetParam();
  run(k.score, 2500, k.best);
  EXPECT_EQ(env.hud()->has("UpdateLevelFinishStars(1)"), k.stars >= 2);
  EXPECT_EQ(env.hud()->has("UpdateLevelFinishStars(2)"), k.stars >= 3);
  // Nothing is stored under STARS1 beforehand, so a run below the stored best leaves it reading 0
  // although the panel lights two stars.
  EXPECT_EQ(prefs().getInt("STARS1"), k.best ? 0 : k.stars) << "the store keeps the stars of the best score";
  EXPECT_EQ(env.hud()->calls.back(), "EnableLevelFinishButtons");
}

// 1490 counts up in steps of 37 and its last step reaches 1517, past the 1500 of the second star.
INSTANTIATE_TEST_SUITE_P(CountUp, PanelStars,
                         ::testing::Values(PanelStarCase{1600, 0, 2}, PanelStarCase{1000, 0, 1},
                                           PanelStarCase{1490, 0, 1}, PanelStarCase{1860, 0, 2},
                                           PanelStarCase{1875, 0, 3}, PanelStarCase{1600, 3000, 2}));

TEST_F(CountUp, AScoreOfZeroEndsAfterTheFirstStep) {
  auto steps = run(0, 2500, 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"UpdateLevelFinishScoreText(0)"}));
  EXPECT_EQ(env.hud()->count("EnableLevelFinishButtons"), 1);
}

// A fortieth of 20 is half a point, and a whole-number step cut down to 0 would never get
// anywhere. The count has to land on 20 in at most forty steps and still enable the buttons.
TEST_F(CountUp, AScoreBelowFortyStillEnds) {
  auto steps = run(20, 2500, 0);
  ASSERT_FALSE(steps.empty());
  EXPECT_LE(steps.size(), 40u);
  EXPECT_EQ(steps.back(), "UpdateLevelFinishScoreText(20)");
  EXPECT_EQ(env.hud()->count("EnableLevelFinishButtons"), 1);
}

}  // namespace
}  // namespace leap
