// The shipped levels played through: the real game data, headless, driven by each level's input script
// (tests/fixtures/levels/levelN.txt). The hero must get past the flag without dying once; a level whose course
// or objects change so that the recorded route no longer works fails here.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/shipped_game.h"

namespace leap::test {
namespace {

struct LevelRun {
  int level;
  double seconds;  // long enough for the script and the start of the flag slide
};

void PrintTo(const LevelRun& r, std::ostream* os) { *os << "level " << r.level << ", " << r.seconds << " s"; }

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
  int flagEvents = 0, deathEvents = 0;
};

class ShippedLevels : public ShippedGameTest<::testing::TestWithParam<LevelRun>> {
 protected:

  Outcome play(const LevelRun& p) {
    Outcome out;
    auto watch = [&out](Engine& engine, int64_t frame) {
      World& w = engine.world();
      if (auto* events = w.findObjectOfType<RunEvents>()) {
        out.flagEvents = events->count(RunEvent::Flag);
        out.deathEvents = events->count(RunEvent::Death);
      }
      if (Entity* flag = w.findWithTag("FinishFlag")) out.flagX = flag->position().x;
      PlayerController* pc = GameManager::Instance().playerController.get();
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
      const float bonusX = GameManager::Instance().bonusMapPosition;
      const bool inBonus = bonusX > 0 && pos.x >= bonusX;
      if (!pc->isDead && !inBonus && pos.x > out.maxX) {
        out.maxX = pos.x;
        out.furthest = now;
      }
      out.finished = out.finished || pc->levelFinished;
    };
    out.result = run({"--level", std::to_string(p.level), "--input", route(p.level), "--seconds",
                      std::to_string(p.seconds)},
                     watch);
    return out;
  }

};

void expectReachesTheFlag(const LevelRun& p, const Outcome& o) {
  ASSERT_EQ(o.result.exitCode, 0) << o.result.error;
  ASSERT_TRUE(o.sawPlayer) << "level " << p.level << " built no player";
  ASSERT_GT(o.flagX, 0) << "level " << p.level << " has no flag";
  EXPECT_FALSE(o.died) << "level " << p.level << ": the hero died at " << o.death;
  EXPECT_EQ(o.deathEvents, 0);
  // The flag's collider stands half a unit right of its anchor; touching it starts the slide just left of it.
  EXPECT_GE(o.maxX, o.flagX - 1.5f) << "level " << p.level << ": the hero got no further than " << o.furthest
                                    << ", the flag stands at x " << o.flagX;
  EXPECT_TRUE(o.finished) << "the flag did not start the level end";
  // Once the level-end code raises the run event "flag", it must do so once: a second touch of the pole during
  // the slide starts nothing.
  if (o.flagEvents > 0) {
    EXPECT_EQ(o.flagEvents, 1);
  }
}

class FinishedLevels : public ShippedLevels {};

TEST_P(FinishedLevels, ScriptReachesTheFlagWithoutDying) {
  const LevelRun p = GetParam();
  expectReachesTheFlag(p, play(p));
}

std::string levelName(const ::testing::TestParamInfo<LevelRun>& run) {
  return "Level" + std::to_string(run.param.level);
}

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

INSTANTIATE_TEST_SUITE_P(Levels, FinishedLevels,
                         ::testing::Values(LevelRun{1, 40}, LevelRun{2, 60}, LevelRun{3, 40}, LevelRun{4, 55},
                                           LevelRun{5, 60}),
                         levelName);

// The high-score routes (tests/fixtures/levels/levelN-stars.txt) go through the bonus area, take coins, block
// contents and brick coins on the way and catch the pole high; the level end must store the score they make and
// the stars it earns (two need 60% of the level's maximum, three 75%).
struct StarsRun {
  int level;
  int stars;       // stored at the level end
  int points;      // the score the route makes, stored with the stars
  double seconds;  // the route, the flag slide and the results' wait
};

void PrintTo(const StarsRun& r, std::ostream* os) { *os << "level " << r.level << ", " << r.stars << " stars"; }

class StarsRoutes : public ShippedGameTest<::testing::TestWithParam<StarsRun>> {};

TEST_P(StarsRoutes, RouteEndsTheLevelWithItsStars) {
  const StarsRun p = GetParam();
  bool died = false, finished = false;
  int stars = 0, points = 0, score = 0, maxScore = 0;
  const std::string starsKey = StaticStrings::LevelKey(StaticStrings::PrefsStars, p.level);
  const std::string pointsKey = StaticStrings::LevelKey(StaticStrings::PrefsPoints, p.level);
  auto watch = [&](Engine& engine, int64_t) {
    GameManager& gm = GameManager::Instance();
    if (PlayerController* pc = gm.playerController.get()) {
      died = died || pc->isDead;
      finished = finished || pc->levelFinished;
    }
    score = gm.score;
    maxScore = gm.maxScore;
    if (Prefs* prefs = engine.world().services().prefs) {
      stars = prefs->getInt(starsKey);
      points = prefs->getInt(pointsKey);
    }
  };
  const std::string script =
      std::string(LEAPLING_TEST_FIXTURES) + "/levels/level" + std::to_string(p.level) + "-stars.txt";
  const RunResult r = run({"--level", std::to_string(p.level), "--input", script, "--seconds",
                           std::to_string(p.seconds)},
                          watch);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_FALSE(died) << "level " << p.level << ": the hero died";
  ASSERT_TRUE(finished) << "level " << p.level << ": the flag did not start the level end";
  EXPECT_EQ(points, p.points) << "level " << p.level << " ended with " << score << " of " << maxScore;
  EXPECT_EQ(stars, p.stars) << "level " << p.level << " ended with " << score << " of " << maxScore;
}

std::string starsName(const ::testing::TestParamInfo<StarsRun>& run) {
  return "Level" + std::to_string(run.param.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, StarsRoutes,
                         ::testing::Values(StarsRun{1, 3, 5300, 40}, StarsRun{2, 1, 4400, 45}, StarsRun{3, 2, 5050, 45}),
                         starsName);

}  // namespace
}  // namespace leap::test
