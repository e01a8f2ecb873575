// The level-end flag of the shipped data, played headless through level 1: the flag waves until the hero
// takes it, the level-end code finds the waving flag and the score label by their names in the flag's copy,
// and the label shows the flag score, rises four units in a second and fades out over the next 0.3 s.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_line.h"
#include "harness/runner.h"
#include "config/static_strings.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "support/shipped_game.h"

namespace leap::test {
namespace {

struct Seen {
  std::set<std::string> flagFrames;  // before the hero takes the flag
  std::string labelBefore = "?";     // the label's text before
  bool finished = false;
  double finishedAt = 0;
  std::string scoreTextName, scoreTextParent, flagObjectName;
  std::string label;
  float labelY0 = 0, flagY0 = 0;  // flagY0: where it waved
  float labelYAt1s = 0, alphaAt09s = -1, alphaAt14s = -1, flagYAt25s = 0;
  bool labelVisible = false;
};

class LevelEndProps : public ShippedGameTest<> {};

TEST_F(LevelEndProps, FlagWavesAndTheScoreLabelRisesAndFades) {
  Seen s;
  auto watch = [&s](Engine& engine, int64_t) {
    World& w = engine.world();
    Entity* label = w.find("FinishScoreText");
    Entity* flag = w.find("WavingFlag");
    PlayerController* pc = GameManager::Instance().playerController.get();
    if (!label || !flag || !pc) return;
    auto* text = label->getComponent<TextMesh>();
    if (!text) return;
    if (!pc->levelFinished) {
      if (auto* r = flag->getComponent<SpriteRenderer>(); r && r->sprite) s.flagFrames.insert(r->sprite->name);
      s.labelBefore = text->text;
      s.flagY0 = flag->position().y;
      return;
    }
    const double t = w.time().time;
    if (!s.finished) {
      s.finished = true;
      s.finishedAt = t;
      if (Entity* st = pc->ScoreText.get()) {
        s.scoreTextName = st->name;
        s.scoreTextParent = st->parent() ? st->parent()->name : "";
      }
      if (Entity* fo = pc->flagObject.get()) s.flagObjectName = fo->name;
      s.label = text->text;
      s.labelY0 = label->position().y;  // already a frame into its rise
    }
    const double since = t - s.finishedAt;
    if (since <= 0.5) s.labelVisible = s.labelVisible || text->isVisible();
    if (since <= 1.02) s.labelYAt1s = label->position().y;
    if (since <= 0.9) s.alphaAt09s = text->color.a;
    if (since <= 1.4) s.alphaAt14s = text->color.a;
    if (since <= 2.5) s.flagYAt25s = flag->position().y;
  };
  RunResult r = run({"--level", "1", "--input", route(1), "--seconds", "40"}, watch);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  ASSERT_TRUE(s.finished) << "level 1's route no longer reaches the flag";

  EXPECT_GE(s.flagFrames.size(), 2u) << "the flag waves";
  EXPECT_EQ(s.labelBefore, "") << "no label before the flag is taken";

  EXPECT_EQ(s.scoreTextName, "FinishScoreText");
  EXPECT_EQ(s.scoreTextParent, "LevelFinish(Clone)");
  EXPECT_EQ(s.flagObjectName, "WavingFlag");
  EXPECT_TRUE(s.label == "500" || s.label == "1000" || s.label == "1500" || s.label == "2000" ||
              s.label == "2500")
      << s.label;
  EXPECT_TRUE(s.labelVisible) << "the label is in the camera's view";
  EXPECT_NEAR(s.labelYAt1s - s.labelY0, 4, 0.1) << "rises four units in a second";
  EXPECT_NEAR(s.alphaAt09s, 1, 1e-5) << "fully there for a second";
  EXPECT_NEAR(s.alphaAt14s, 0, 1e-5) << "faded out 0.3 s later";
  EXPECT_NEAR(s.flagYAt25s - s.flagY0, -8.75f, 1e-3) << "the flag comes down the pole";
}

}  // namespace
}  // namespace leap::test
