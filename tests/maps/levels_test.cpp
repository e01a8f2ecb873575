// The shipped levels played through: the real game data, headless, driven by each level's input scripts
// (tests/fixtures/levels/levelN*.txt, found by listing the folder, one test per route). The hero must get past
// the flag without dying once; a bonus route must come out of the bonus area first; a stars route must store the
// stars it earns. A level whose course or objects change so that a recorded route no longer works fails here,
// and a level whose map comes without a route (or a route without a map) fails the folder test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "harness/runner.h"
#include "config/static_strings.h"
#include "platform/engine.h"
#include "platform/scene/entity.h"
#include "platform/base/math.h"
#include "platform/device/prefs.h"
#include "state/run_events.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "support/level_routes.h"
#include "support/shipped_game.h"
#include "support/test_world.h"

namespace leap::test {
namespace {

namespace fs = std::filesystem;

// A run's limit: the level timer's 200 s and a margin. A route stops well before it, once its end is seen.
constexpr double kRouteLimitSeconds = 240;
// After the flag the hero slides and walks off; a second touch of the pole would raise a second "flag" here.
constexpr double kAfterFlagSeconds = 4;

std::string levelName(const ::testing::TestParamInfo<LevelRoute>& run) {
  return "Level" + std::to_string(run.param.level);
}

// Where the hero was at one frame of the run, for the failure messages.
struct Moment {
  int64_t frame = 0;
  double gameTime = 0;
  Vec2 at;
};

std::ostream& operator<<(std::ostream& os, const Moment& m) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << "frame " << m.frame << " (game time " << m.gameTime << " s) at x "
    << m.at.x << ", y " << m.at.y;
  return os << s.str();
}

struct Outcome {
  RunResult result;
  bool sawPlayer = false;
  bool died = false;
  Moment death;     // the first frame the hero was dead
  float maxX = -1e9f;
  Moment furthest;  // the first frame the hero stood at maxX
  float flagX = -1e9f;
  bool finished = false;  // the level-end sequence began
  Moment finish;          // the first frame of it
  int flagEvents = 0, deathEvents = 0;
  bool wasInBonus = false;      // the hero stood inside the bonus area at some frame
  bool exitedBonus = false;     // the hero's exitedBonus when the level end began
  int stars = 0, points = 0;    // stored for the level by the results
  int score = 0, maxScore = 0;  // the run's at its last frame
};

// Plays `r` and watches every frame. The run ends `afterFlag` seconds after the level end began, or (with
// `untilResults`) once the level end has stored its results, or at the limit.
Outcome playRoute(const LevelRoute& r, bool untilResults,
                  const std::function<RunResult(const std::vector<std::string>&,
                                                std::function<void(Engine&, int64_t)>)>& run) {
  Outcome out;
  const std::string starsKey = StaticStrings::LevelKey(StaticStrings::PrefsStars, r.level);
  const std::string pointsKey = StaticStrings::LevelKey(StaticStrings::PrefsPoints, r.level);
  auto watch = [&](Engine& engine, int64_t frame) {
    World& w = engine.world();
    GameManager& gm = GameManager::Instance();
    if (auto* events = w.findObjectOfType<RunEvents>()) {
      out.flagEvents = events->count(RunEvent::Flag);
      out.deathEvents = events->count(RunEvent::Death);
    }
    if (Entity* flag = w.findWithTag("FinishFlag")) out.flagX = flag->position().x;
    out.score = gm.score;
    out.maxScore = gm.maxScore;
    if (Prefs* prefs = w.services().prefs) {
      out.stars = prefs->getInt(starsKey);
      out.points = prefs->getInt(pointsKey);
    }
    if (untilResults && out.stars > 0) engine.quit();
    PlayerController* pc = gm.playerController.get();
    if (!pc) return;
    out.sawPlayer = true;
    const Vec3 pos = pc->entity().position();
    const Moment now{frame, w.time().time, Vec2(pos.x, pos.y)};
    if (pc->isDead && !out.died) {
      out.died = true;
      out.death = now;
    }
    // A hero inside the bonus area is right of the flag without having passed it (a map without one leaves
    // bonusMapPosition at 0).
    const float bonusX = gm.bonusMapPosition;
    const bool inBonus = bonusX > 0 && pos.x >= bonusX;
    out.wasInBonus = out.wasInBonus || inBonus;
    if (!pc->isDead && !inBonus && pos.x > out.maxX) {
      out.maxX = pos.x;
      out.furthest = now;
    }
    if (pc->levelFinished && !out.finished) {
      out.finished = true;
      out.finish = now;
      out.exitedBonus = pc->exitedBonus;
    }
    if (!untilResults && out.finished && now.gameTime >= out.finish.gameTime + kAfterFlagSeconds) engine.quit();
  };
  out.result = run({"--level", std::to_string(r.level), "--input", r.path, "--seconds",
                    std::to_string(kRouteLimitSeconds)},
                   watch);
  return out;
}

class ShippedLevels : public ShippedGameTest<::testing::TestWithParam<LevelRoute>> {
 protected:
  Outcome play(const LevelRoute& r, bool untilResults = false) {
    return playRoute(r, untilResults, [this](const std::vector<std::string>& args,
                                             std::function<void(Engine&, int64_t)> watch) {
      return run(args, std::move(watch));
    });
  }
};

void expectReachesTheFlag(const LevelRoute& p, const Outcome& o) {
  ASSERT_EQ(o.result.exitCode, 0) << o.result.error;
  ASSERT_TRUE(o.sawPlayer) << "level " << p.level << " built no player";
  ASSERT_GT(o.flagX, 0) << "level " << p.level << " has no flag";
  EXPECT_FALSE(o.died) << routeName(p) << ": the hero died at " << o.death;
  EXPECT_EQ(o.deathEvents, 0);
  // The flag's collider stands half a unit right of its anchor; touching it starts the slide just left of it.
  EXPECT_GE(o.maxX, o.flagX - 1.5f) << routeName(p) << ": the hero got no further than " << o.furthest
                                    << ", the flag stands at x " << o.flagX;
  EXPECT_TRUE(o.finished) << routeName(p) << ": the flag did not start the level end";
  // Once the level-end code raises the run event "flag", it must do so once: a second touch of the pole during
  // the slide starts nothing.
  if (o.flagEvents > 0) {
    EXPECT_EQ(o.flagEvents, 1);
  }
}

// Every level's own route (castles are played by the boss tests).
class FinishedLevels : public ShippedLevels {};

TEST_P(FinishedLevels, ScriptReachesTheFlagWithoutDying) {
  const LevelRoute p = GetParam();
  expectReachesTheFlag(p, play(p));
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishedLevels, ::testing::ValuesIn(shippedRoutes(RouteKind::End, Castles::Without)),
                         levelName);

// Every second route through a bonus area: in, out again by its exit, and on to the level end.
class BonusRoutes : public ShippedLevels {};

TEST_P(BonusRoutes, ScriptComesOutOfTheBonusAreaAndReachesTheEnd) {
  const LevelRoute p = GetParam();
  const Outcome o = play(p);
  ASSERT_EQ(o.result.exitCode, 0) << o.result.error;
  ASSERT_TRUE(o.sawPlayer) << "level " << p.level << " built no player";
  EXPECT_FALSE(o.died) << routeName(p) << ": the hero died at " << o.death;
  EXPECT_EQ(o.deathEvents, 0);
  EXPECT_TRUE(o.wasInBonus) << routeName(p) << ": the hero never stood in the bonus area";
  ASSERT_TRUE(o.finished) << routeName(p) << ": the level end never began; the hero got no further than "
                          << o.furthest;
  EXPECT_TRUE(o.exitedBonus) << routeName(p) << ": the level ended without the hero coming out of the bonus area";
  if (o.flagEvents > 0) {
    EXPECT_EQ(o.flagEvents, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BonusRoutes, ::testing::ValuesIn(shippedRoutes(RouteKind::Bonus)), levelName);

// Level 3's second route rides the balloon of the bonus block to the clouds area, crosses it to the clouds that
// let the hero down, and goes on to the flag.
class BalloonRoute : public ShippedGameTest<> {};

TEST_F(BalloonRoute, Level3RidesTheBalloonAcrossTheCloudsToTheFlag) {
  bool died = false, finished = false, rode = false;
  float furthestInClouds = -1e9f, bonusX = 0;
  auto watch = [&](Engine& engine, int64_t) {
    World& w = engine.world();
    PlayerController* pc = GameManager::Instance().playerController.get();
    if (!pc) return;
    bonusX = GameManager::Instance().bonusMapPosition;
    const float x = pc->entity().position().x;
    died = died || pc->isDead;
    finished = finished || pc->levelFinished;
    if (pc->isEnteringBonus && w.findWithTag("BonusBaloon")) rode = true;
    if (bonusX > 0 && x > bonusX) furthestInClouds = std::max(furthestInClouds, x);
  };
  const RunResult r = run({"--level", "3", "--input", std::string(LEAPLING_TEST_FIXTURES) + "/levels/level3-bonus.txt",
                           "--seconds", "40"},
                          watch);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_TRUE(rode) << "the balloon never took the hero";
  ASSERT_GT(bonusX, 0);
  // The clouds' exit stands four tiles before the area's right edge, 26 tiles on.
  EXPECT_GT(furthestInClouds, bonusX + 20) << "the hero did not cross the clouds area";
  EXPECT_FALSE(died);
  EXPECT_TRUE(finished) << "the flag did not start the level end";
}

// The high-score routes (levelN-stars.txt) go through the bonus area, take coins, block contents and brick
// coins on the way and catch the pole high; the level end must store the score they make and the stars it earns
// (two need 60% of the level's maximum, three 75%). A stars route earns at least two: one is what any finish
// earns. Some routes are pinned to the exact score they make, so a change of the level's scoring shows.
struct PinnedStars {
  int stars;
  int points;
};
const std::map<int, PinnedStars>& pinnedStars() {
  // The high-score routes of the first levels, as their routes say they end (level 2's earns one star).
  static const std::map<int, PinnedStars> pinned = {{1, {3, 5300}}, {2, {1, 4400}}, {3, {2, 5050}}};
  return pinned;
}

int starsFor(int score, int maxScore) {
  const float s = static_cast<float>(score), m = static_cast<float>(maxScore);
  if (s < m * 6 / 10) return 1;
  return s >= m * 7.5f / 10 ? 3 : 2;
}

class StarsRoutes : public ShippedLevels {};

TEST_P(StarsRoutes, RouteEndsTheLevelWithItsStars) {
  const LevelRoute p = GetParam();
  const Outcome o = play(p, /*untilResults=*/true);
  ASSERT_EQ(o.result.exitCode, 0) << o.result.error;
  EXPECT_FALSE(o.died) << routeName(p) << ": the hero died at " << o.death;
  ASSERT_TRUE(o.finished) << routeName(p) << ": the level end never began; the hero got no further than "
                          << o.furthest;
  ASSERT_GT(o.stars, 0) << routeName(p) << ": the level end stored no results";
  EXPECT_EQ(o.points, o.score) << "the stored points are the run's score";
  EXPECT_EQ(o.stars, starsFor(o.points, o.maxScore)) << o.points << " of " << o.maxScore;
  if (auto pin = pinnedStars().find(p.level); pin != pinnedStars().end()) {
    EXPECT_EQ(o.points, pin->second.points) << "level " << p.level << " ended with " << o.score << " of " << o.maxScore;
    EXPECT_EQ(o.stars, pin->second.stars) << "level " << p.level << " ended with " << o.score << " of " << o.maxScore;
  } else {
    EXPECT_GE(o.stars, 2) << routeName(p) << " ended with " << o.score << " of " << o.maxScore;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StarsRoutes, ::testing::ValuesIn(shippedRoutes(RouteKind::Stars)), levelName);

// The folders themselves: every map has a route to its end, every route a map, and every file in the routes
// folder a name the tests (and the window check) know, so no route is left unplayed by a slip of its name.
TEST(LevelFolders, EveryMapHasARouteAndEveryRouteAMap) {
  const LevelFolders& f = shippedLevelFolders();
  ASSERT_FALSE(f.maps.empty()) << "no maps found in " << LEAPLING_SOURCE_DATA_DIR << "/maps";
  EXPECT_TRUE(f.misnamed.empty()) << "tests/fixtures/levels holds " << ::testing::PrintToString(f.misnamed)
                                  << ", which no test plays (routes are levelN.txt, levelN-bonus.txt, "
                                     "levelN-stars.txt, and -touch twins)";
  std::set<int> ends;
  for (const LevelRoute& r : f.routes) {
    if (r.kind == RouteKind::End && !r.touch) ends.insert(r.level);
    EXPECT_TRUE(f.maps.count(r.level)) << routeName(r) << " has no map (data/maps/level" << r.level << ".tmx)";
  }
  for (int level : f.maps) EXPECT_TRUE(ends.count(level)) << "level " << level << " has a map but no route level" << level << ".txt";
}

// The listing on a small folder of its own: the names it takes, the ones it turns down, the order.
TEST(LevelFolders, ReadsRouteNamesAndTurnsDownOthers) {
  const fs::path root = freshDir("level-folders");
  fs::create_directories(root / "maps");
  fs::create_directories(root / "levels");
  for (const char* name : {"level1.tmx", "level12.tmx", "level0.tmx", "level3.tsx", "levelx.tmx"})
    std::ofstream(root / "maps" / name) << "x";
  for (const char* name : {"level12.txt", "level1-stars.txt", "level1.txt", "level1-bonus.txt", "level12-touch.txt",
                           "level1-bonus-touch.txt", "level2-Bonus.txt", "level07.txt", "level3.txt~", "notes.md"})
    std::ofstream(root / "levels" / name) << "0.5 down Right\n";
  fs::create_directories(root / "levels" / "level5.txt");  // a folder, not a route

  const LevelFolders f = readLevelFolders((root / "maps").string(), (root / "levels").string());
  EXPECT_EQ(f.maps, (std::set<int>{1, 12}));
  std::vector<std::string> names;
  for (const LevelRoute& r : f.routes) names.push_back(routeName(r));
  EXPECT_EQ(names, (std::vector<std::string>{"level1.txt", "level1-bonus.txt", "level1-bonus-touch.txt",
                                             "level1-stars.txt", "level12.txt", "level12-touch.txt"}));
  EXPECT_EQ(f.misnamed, (std::vector<std::string>{"level07.txt", "level2-Bonus.txt", "level3.txt~", "notes.md"}));
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace leap::test
