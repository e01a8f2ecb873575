// The shipped levels fit the game's fixed heights: the hero stands on ground whose top is at y -7.5, one row
// above the view's bottom edge; the flag (always at y 0.8) has its plinth where the slide down the pole ends
// (y -6.92), a pole up to the highest slide start (3.25), a trigger over the whole pole and a waving flag whose
// drop of 8.75 ends on the plinth; a balloon block lets its balloon stop inside the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "config/static_strings.h"
#include "harness/runner.h"
#include "objects/block_bonus.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "support/shipped_game.h"

namespace leap::test {
namespace {

// The game's own heights (the level-end and balloon rules use them as they are).
constexpr float kGroundTop = -7.5f;
constexpr float kSlideEnd = -6.92f, kSlideTop = 3.25f, kFlagDrop = 8.75f;
constexpr float kBalloonStop = 6;  // over its block

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool found = false;
};

Box boxOf(const Bounds& b) { return {b.min.x, b.min.y, b.max.x, b.max.y, true}; }

Box spriteBox(Entity* e) {
  auto* r = e ? e->getComponent<SpriteRenderer>() : nullptr;
  return r && r->sprite ? boxOf(r->bounds()) : Box{};
}

struct Layout {
  Box view, plinth, pole, trigger, flag;
  float flagX = 0, heroY = 0;
  bool sawHero = false;
  std::vector<Box> ground;    // every solid "Physics" box
  std::vector<Box> balloons;  // bonus blocks that give a balloon
};

// The top of the highest ground box under x that lies below `below`.
float groundUnder(const Layout& l, float x, float below) {
  float top = -1e9f;
  for (const Box& g : l.ground)
    if (g.x0 <= x && x <= g.x1 && g.y1 <= below + 1e-3f && g.y1 > top) top = g.y1;
  return top;
}

class LevelLayout : public ShippedGameTest<::testing::TestWithParam<int>> {
 protected:
  // Level `level` after 1.5 s with no input: the hero has landed where he starts.
  Layout build(int level) {
    Layout l;
    auto watch = [&l](Engine& engine, int64_t) {
      World& w = engine.world();
      if (Entity* cam = w.findWithTag("MainCamera"))
        if (auto* c = cam->getComponent<Camera>()) l.view = boxOf(c->viewBounds());
      if (PlayerController* pc = GameManager::Instance().playerController.get()) {
        l.sawHero = true;
        l.heroY = pc->entity().position().y;
      }
      if (Entity* f = w.findWithTag("FinishFlag")) {
        l.flagX = f->position().x;
        if (auto* c = f->getComponent<BoxCollider2D>()) l.trigger = boxOf(c->bounds());
        l.plinth = spriteBox(f->find("Plinth"));
        l.pole = spriteBox(f->find("Pole"));
        l.flag = spriteBox(f->find("WavingFlag"));
      }
      l.ground.clear();
      for (Entity* e : w.findAllWithTag("Physics")) {
        auto* c = e->getComponent<BoxCollider2D>();
        if (c && !c->isTrigger && c->live()) l.ground.push_back(boxOf(c->bounds()));
      }
      l.balloons.clear();
      for (Block_Bonus* b : w.findObjectsOfType<Block_Bonus>())
        if (b->type == Enums::Baloon)
          if (auto* c = b->getComponent<BoxCollider2D>()) l.balloons.push_back(boxOf(c->bounds()));
    };
    RunResult r = run({"--level", std::to_string(level), "--seconds", "1.5"}, watch);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    return l;
  }
};

TEST_P(LevelLayout, TheHeroAndTheFlagStandOnTheGroundTheGameExpects) {
  const Layout l = build(GetParam());
  ASSERT_TRUE(l.sawHero);
  ASSERT_TRUE(l.view.found);
  ASSERT_TRUE(l.trigger.found) << "level " << GetParam() << " has no flag";
  ASSERT_TRUE(l.plinth.found && l.pole.found && l.flag.found) << "the flag lacks its plinth, pole or cloth";

  // One row of ground shows under the hero's feet, the sky over him.
  EXPECT_NEAR(l.heroY, kGroundTop, 0.05f) << "the hero stands on ground at y -7.5";
  EXPECT_NEAR(l.view.y0, kGroundTop - 1, 1e-3f);
  EXPECT_NEAR(l.view.y1 - l.view.y0, 11, 1e-3f) << "the view keeps its height";

  const float poleX = (l.pole.x0 + l.pole.x1) / 2;
  EXPECT_NEAR(groundUnder(l, poleX, l.plinth.y0), kGroundTop, 1e-3f) << "the flag stands on the level's ground";
  EXPECT_NEAR(l.plinth.y0, kGroundTop, 0.01f) << "the plinth sits on the ground";
  // The slide ends on the plinth, not in it and not floating over it.
  EXPECT_LE(l.plinth.y1, kSlideEnd);
  EXPECT_GE(l.plinth.y1, kSlideEnd - 0.1f);
  // The hero slides 0.75 (small) or 1.0 (grown) left of the flag's anchor; his feet must be over the plinth.
  EXPECT_LT(l.plinth.x0, l.flagX - 1.0f - 0.3f);
  EXPECT_GT(l.plinth.x1, poleX);

  EXPECT_NEAR(l.pole.y0, l.plinth.y1, 0.01f) << "the pole stands on the plinth";
  EXPECT_GE(l.pole.y1, kSlideTop) << "the pole reaches the highest point a slide starts from";
  EXPECT_LE(l.pole.y1, kSlideTop + 0.5f);

  // The trigger covers the pole from the plinth up.
  EXPECT_LE(l.trigger.y0, l.plinth.y1 + 0.01f);
  EXPECT_GE(l.trigger.y1, l.pole.y1);
  EXPECT_LE(l.trigger.x0, poleX);
  EXPECT_GE(l.trigger.x1, poleX);

  // The cloth waves near the top and comes down to the plinth.
  EXPECT_LE(l.flag.y1, l.pole.y1);
  EXPECT_GT(l.flag.y1, l.pole.y1 - 1.5f);
  EXPECT_NEAR(l.flag.y0 - kFlagDrop, l.plinth.y1, 0.05f);
}

TEST_P(LevelLayout, ABalloonStopsInsideTheViewWithinReachOfItsBlock) {
  const Layout l = build(GetParam());
  ASSERT_TRUE(l.view.found);
  for (const Box& b : l.balloons) {
    const float blockY = b.y1, ground = groundUnder(l, (b.x0 + b.x1) / 2, b.y0);
    EXPECT_GE(blockY - ground, 2) << "block at x " << b.x0;
    EXPECT_LE(blockY - ground, 3) << "block at x " << b.x0;
    // The balloon's anchor stops six over the block's; a little of its picture must fit above it.
    EXPECT_LE(blockY + kBalloonStop, l.view.y1 - 0.5f) << "block at x " << b.x0;
  }
  if (GetParam() == 3) {
    EXPECT_FALSE(l.balloons.empty()) << "level 3 has a balloon block";
  }
}

std::string levelName(const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); }

INSTANTIATE_TEST_SUITE_P(Shipped, LevelLayout, ::testing::Values(1, 2, 3, 4, 5), levelName);

}  // namespace
}  // namespace leap::test
