// The castle levels (10, 20, ... 80) played through: the real game data, headless, driven by each level's
// input script (tests/fixtures/levels/levelN.txt, every castle with a route, found by listing the folder). The hero, at power level 1 and without ammunition (a fresh
// save has none beyond level 5), must beat the boss by stomping it without dying once; the level end then comes
// as at a flag (the run event "flag", once), three seconds after the death below level 50 and in the same frame
// from level 50 on; the next world opens, and the last boss finishes the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/static_strings.h"
#include "enemies/enemy_boss_base.h"
#include "enemies/enemy_controller_base.h"
#include "harness/runner.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "state/run_events.h"
#include "support/level_routes.h"
#include "support/shipped_game.h"

namespace leap::test {
namespace {

// A run's limit: the level timer's 200 s and a margin. It stops once the level end has saved its results.
constexpr double kRouteLimitSeconds = 240;

struct Outcome {
  RunResult result;
  bool sawBoss = false, heroDied = false, gameComplete = false, resultsShown = false;
  int64_t deathFrame = -1, flagFrame = -1;
  double deathTime = 0, flagTime = 0;
  int flagEvents = 0, deathEvents = 0;
};

class BossLevels : public ShippedGameTest<::testing::TestWithParam<LevelRoute>> {
 protected:
  Outcome play(const LevelRoute& p) {
    Outcome out;
    const std::string pointsKey = StaticStrings::LevelKey(StaticStrings::PrefsPoints, p.level);
    auto watch = [&out, &pointsKey](Engine& engine, int64_t frame) {
      World& w = engine.world();
      if (Prefs* prefs = w.services().prefs; prefs && prefs->getInt(pointsKey) > 0) engine.quit();
      if (auto* events = w.findObjectOfType<RunEvents>()) {
        out.deathEvents = events->count(RunEvent::Death);
        if (events->count(RunEvent::Flag) > out.flagEvents && out.flagFrame < 0) {
          out.flagFrame = frame;
          out.flagTime = w.time().time;
        }
        out.flagEvents = events->count(RunEvent::Flag);
      }
      if (auto* boss = w.findObjectOfType<EnemyBossBase>()) {
        out.sawBoss = true;
        auto* e = boss->entity().getComponent<EnemyControllerBase>();
        if (e && e->lifes < 1 && out.deathFrame < 0) {
          out.deathFrame = frame;
          out.deathTime = w.time().time;
        }
      }
      if (PlayerController* pc = GameManager::Instance().playerController.get()) {
        out.heroDied = out.heroDied || pc->isDead;
        out.gameComplete = pc->LevelFinishedgameComplete;
      }
    };
    out.result = run({"--level", std::to_string(p.level), "--input", p.path, "--seconds",
                      std::to_string(kRouteLimitSeconds)},
                     watch);
    return out;
  }
};

TEST_P(BossLevels, ScriptBeatsTheBossAndTheLevelEndsAsAtAFlag) {
  const LevelRoute p = GetParam();
  const Outcome o = play(p);
  ASSERT_EQ(o.result.exitCode, 0) << o.result.error;
  ASSERT_TRUE(o.sawBoss) << "level " << p.level << " built no boss";
  EXPECT_FALSE(o.heroDied);
  EXPECT_EQ(o.deathEvents, 0);
  ASSERT_GE(o.deathFrame, 0) << "the boss was not beaten";
  ASSERT_EQ(o.flagEvents, 1) << "the level end comes once";
  if (p.level >= EnemyBossBase::kInstantFinishFromLevel) {
    EXPECT_EQ(o.flagFrame, o.deathFrame);
  } else {
    EXPECT_NEAR(o.flagTime - o.deathTime, 3.0, 0.05);
  }
  EXPECT_EQ(o.gameComplete, p.level == 80);

  Log log;
  std::string err;
  std::unique_ptr<Prefs> prefs = Prefs::open(saveDir, &log, &err);
  ASSERT_TRUE(prefs) << err;
  auto unlocked = [&](int level) {
    return prefs->getInt(StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, level));
  };
  EXPECT_EQ(unlocked(p.level + 1), 1) << "the level end's own unlock";
  // (After level 80 both are level 81, which the level end writes; that the final boss itself unlocks
  // nothing is checked where the boss is killed alone.)
  EXPECT_EQ(unlocked(EnemyBossBase::nextWorldFirstLevel(p.level)), 1) << "the next world opens";
  EXPECT_GE(prefs->getInt(StaticStrings::LevelKey(StaticStrings::PrefsPoints, p.level)), 7000)
      << "the results were saved, the boss's 7000 among them";
}

std::string levelName(const ::testing::TestParamInfo<LevelRoute>& run) {
  return "Level" + std::to_string(run.param.level);
}

INSTANTIATE_TEST_SUITE_P(Castles, BossLevels,
                         ::testing::ValuesIn(shippedRoutes(RouteKind::End, Castles::Only)),
                         levelName);

}  // namespace
}  // namespace leap::test
