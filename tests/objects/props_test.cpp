// The trampoline, the flag's progress read-out and the air drop's cage, on the shipped templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "objects/cage_down.h"
#include "objects/level_finish_flag.h"
#include "objects/trampoline.h"
#include "objects_fixture.h"
#include "platform/physics/physics.h"

namespace leap::test {
namespace {

// A trampoline at x 0 and a hero at x -5, far enough apart that they do not touch by themselves.
// The tests make the contact by hand with land() and leave().
struct TrampolineWorld {
  ObjectsWorld w;
  PlayerController* pc = nullptr;
  Trampoline* t = nullptr;
  TrampolineWorld() {
    // The ground has to exist before hero(), which already runs a frame: its top at -3 is where
    // his feet are put.
    w.ground(-10, 10, -3);
    t = w.make<Trampoline>("Trampoline", {0, -2, 0});
    pc = w.hero(-5, -3);
    w.steps(1);
  }
  // Calls the trigger handler directly with the feet's collider, so the moment of landing does not
  // depend on the physics step.
  void land() { t->onTriggerEnter2D(ObjectsWorld::feet(pc)); }
  void leave() { t->onTriggerExit2D(ObjectsWorld::feet(pc)); }
  float offsetY() { return t->entity().getComponent<BoxCollider2D>()->offset.y; }
};

TEST(Trampoline, CompressesCarryingTheHeroDownThenLaunchesHimStraightUp) {
  TrampolineWorld s;
  ASSERT_TRUE(s.pc && s.t);
  const float rest = s.offsetY();
  const float heroY = s.pc->entity().position().y;
  s.pc->rigid->setBodyType(BodyType::Kinematic);  // hold the hero where the test puts him
  s.land();
  EXPECT_TRUE(s.w.probe->has("PlayTrampoline1Sound"));
  // Six steps of 0.02 s reach the first stage, five more the second and the last five the launch,
  // so the whole cycle is over within 0.32 s.
  s.w.seconds(0.12);
  EXPECT_EQ(ObjectsWorld::shown(&s.t->entity()), "blocks/trampoline_1");
  EXPECT_NEAR(s.offsetY(), rest - 0.3f, 1e-4f);
  EXPECT_NEAR(s.pc->entity().position().y, heroY - 0.3f, 1e-4f);
  s.w.seconds(0.1);
  EXPECT_EQ(ObjectsWorld::shown(&s.t->entity()), "blocks/trampoline_2");
  EXPECT_NEAR(s.offsetY(), rest - 0.6f, 1e-4f);
  // He must be dynamic again before the last stage, so that the launch is seen on a body that
  // physics moves.
  s.pc->rigid->setBodyType(BodyType::Dynamic);
  s.pc->rigid->setVelocity({7, 0});
  s.w.seconds(0.1);
  EXPECT_EQ(ObjectsWorld::shown(&s.t->entity()), "blocks/trampoline_0");
  EXPECT_FALSE(s.t->isStarted());
  EXPECT_NEAR(s.offsetY(), rest, 1e-4f);
  EXPECT_TRUE(s.w.probe->has("PlayTrampoline2Sound"));
  // The bound lies below the launch speed to leave room for gravity slowing him in the steps after
  // it.
  EXPECT_GT(s.pc->rigid->velocity().y, 50) << "launched at 60";
}

TEST(Trampoline, AHeroWhoLeftEarlyIsNotLaunchedAndALandingMidwayStartsNothing) {
  TrampolineWorld s;
  s.land();
  s.w.seconds(0.05);
  s.land();  // again while compressing
  s.leave();
  // Longer than the whole cycle, so a launch or a second compression would have shown by now.
  s.w.seconds(0.5);
  EXPECT_EQ(s.w.probe->count("PlayTrampoline1Sound"), 1);
  EXPECT_FALSE(s.w.probe->has("PlayTrampoline2Sound"));
  EXPECT_LT(s.pc->rigid->velocity().y, 1);
  EXPECT_FALSE(s.t->isStarted()) << "it still finished and reset";
  EXPECT_EQ(ObjectsWorld::shown(&s.t->entity()), "blocks/trampoline_0");
}

TEST(Trampoline, AHeroWhoDropsOntoItIsThrownHigh) {
  ObjectsWorld w;
  w.ground(-10, 10, -3);
  w.make<Trampoline>("Trampoline", {0, -2.2f, 0});
  PlayerController* pc = w.hero(0.5f, 0);
  // Starts below any height he can have, so the first step replaces it. The contact here comes
  // from the real fall, not from land().
  float top = -99;
  for (int i = 0; i < 150; ++i) {
    w.steps(1);
    top = std::max(top, pc->entity().position().y);
  }
  EXPECT_TRUE(w.probe->has("PlayTrampoline2Sound"));
  EXPECT_GT(top, 8) << "a trampoline throws far higher than a jump";
}

TEST(Trampoline, ADeadHeroStartsNothing) {
  TrampolineWorld s;
  s.pc->isDead = true;
  s.land();
  EXPECT_FALSE(s.t->isStarted());
}

TEST(LevelFinishFlag, ShowsTheShareOfTheWayAsAWholePercentage) {
  struct Case {
    float player, flag;
    const char* text;
  };
  // 101 of 200 is 50.5 % and shows as 51, and 199.4 shows as 100, so the share is rounded, not
  // cut. Past the flag the text is empty, and so it is for a flag at 0, where no share can be
  // computed.
  const Case cases[] = {
      {0, 200, "0%"},     {50, 200, "25%"},  {101, 200, "51%"}, {199.4f, 200, "100%"},
      {200, 200, "100%"}, {201.5f, 200, ""}, {300, 200, ""},    {5, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelFinishFlag::progressText(c.player, c.flag), c.text) << c.player;
}

TEST(Cage, RewardIsSixToElevenAndTheCageFallsAndGoes) {
  std::set<int> seen;
  // Each seed gives one draw, made by the time addComponent returns. The seeds are fixed, so the
  // set is the same on every run, and 60 of them are enough to meet all six values.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    ObjectsWorld w(seed);
    Entity* e = w.world->create("Cage");
    auto* c = e->addComponent<cageDown>();
    seen.insert(c->rewardedvalue);
  }
  EXPECT_EQ(seen, (std::set<int>{6, 7, 8, 9, 10, 11}));

  ObjectsWorld w;
  Entity* e = w.world->create("Cage");
  auto* c = e->addComponent<cageDown>();
  // The speed counts per step: ten steps of 0.1 bring the cage from 0 to -1.
  c->MakeCageDownSpeed = 0.1f;
  w.steps(5);
  EXPECT_EQ(e->position().y, 0) << "still until the drop is touched";
  c->MakeCageDown();
  EXPECT_TRUE(w.logHas("MakeCageDown.."));
  EXPECT_TRUE(w.probe->has("MakeCageDownSound"));
  w.steps(10);
  EXPECT_NEAR(e->position().y, -1.0f, 1e-4f);
  Ref<Entity> ref = e;
  // The ten steps above took 0.2 s, so this reaches 4.9 s after the drop and the next wait 5.1 s.
  // The Ref turns false once the entity is destroyed.
  w.seconds(4.7);
  EXPECT_TRUE(ref);
  w.seconds(0.2);
  EXPECT_FALSE(ref) << "gone 5 s after the drop";
}

}  // namespace
}  // namespace leap::test
