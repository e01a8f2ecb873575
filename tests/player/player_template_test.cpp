// The game's own player template: it loads with the game's sprites, sounds and templates, and a copy of it
// stands, walks and has its sensors wired.
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace leap {
namespace {

TEST(PlayerTemplate, GamesPlayerLoadsAndStands) {
  test::PlayerWorld w;
  const std::string data = LEAPLING_SOURCE_DATA_DIR;
  AssetLibrary assets(data, nullptr, nullptr, &w.log);
  Services s = w.world->services();
  s.assets = &assets;
  s.dataDir = data;
  w.world.reset();
  w.world = std::make_unique<World>(s);
  std::string err;
  ASSERT_TRUE(w.world->loadProjectSettings(data + "/project.xml", &err)) << err;
  Entity* tpl = w.world->loadTemplate("Player", &err);
  ASSERT_NE(tpl, nullptr) << err;
  auto* pc = tpl->getComponent<PlayerController>();
  ASSERT_NE(pc, nullptr);
  for (const FrameSet* set : {&pc->idleFrames, &pc->jumpFrames, &pc->squatFrames, &pc->shotFrames, &pc->dieFrames,
                              &pc->walkFrames, &pc->swimFrames}) {
    ASSERT_EQ(set->size(), 2u);  // normal and powered look
    EXPECT_EQ((*set)[0].array.size(), (*set)[1].array.size());
  }
  EXPECT_EQ(pc->walkFrames[0].array.size(), 4u);
  EXPECT_EQ(pc->swimFrames[0].array.size(), 3u);
  EXPECT_EQ(pc->walkFrames[1].array[2]->name, "hero/p_walk_2");

  w.ground(-20, 50, 0);
  Entity* hero = w.world->instantiate(*tpl, Vec3{5, 0.05f, 0}, Quat{});
  w.steps(30);
  auto* p = hero->getComponent<PlayerController>();
  EXPECT_EQ(p->feetContact, 1);
  EXPECT_NEAR(hero->position().y, 0, 0.05);
  ASSERT_TRUE(p->cameraCollider);
  p->StartWalk(false);
  w.steps(25);
  EXPECT_GT(hero->position().x, 9);
  EXPECT_NE(hero->find("dieEffect"), nullptr);
  EXPECT_NE(hero->find("Head"), nullptr);
  EXPECT_EQ(hero->find("Head")->tag, "PlayerHead");
}

}  // namespace
}  // namespace leap
