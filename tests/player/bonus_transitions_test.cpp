// Into the bonus area and back: the pipes, the water area, the balloon ride to the clouds and the clouds exit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/enums.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "player/weapons_fixture.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::WeaponsEnv;

// Takes the hero from the main course into the bonus area and back, and checks position, camera
// bounds, physics state, music and background at each stage. The Bonus fixture writes the map
// facts into the shared GameManager before the first frame, and tests change the area type or
// landing point before they trigger the move. Entry is by pipe, by balloon or by a direct
// MoveToBonus where only the later part matters. isEnteringBonus marks a ride in progress and
// exitedBonus the return, and until() steps frames up to these changes.
GameManager& gm() { return GameManager::Instance(); }

class Bonus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env.load());
    // The map facts of a level whose bonus area lies right of x 100.
    gm().bonusMapPosition = 100;
    // Inside the bonus area the bounds run from 102, two units right of the bonus map position, to
    // this width of 130; on the main course they are 0 to 100.
    gm().mapWidth = 130;
    gm().mapBoundsMax = 100;
    gm().bonusFallPosition = {105, 6};
    gm().bonusSpawnPosition = {40, 0};
    gm().bonusCloudsSpawn = {60, 3};
    env.frames(1);
    hero = env.hero();
    ASSERT_NE(hero, nullptr);
    env.seconds(1.7);  // settled, and the start protection is over
  }
  Vec3 pos() { return hero->entity().position(); }
  Rigidbody2D* body() { return hero->rigid.get(); }
  BoxCollider2D* collider() { return hero->coll.get(); }
  int sortingOrder() { return hero->render->sortingOrder; }
  // Steps frames until `done` holds (at most `seconds` of game time); false when it never did.
  template <class F>
  bool until(F done, double seconds = 5) {
    // The condition is tested before a frame is stepped, so one that already holds costs no time.
    // The limit counts game time and would never be reached with the time scale at 0.
    const double end = env.world().time().time + seconds;
    while (!done()) {
      if (env.world().time().time > end) return false;
      env.frames(1);
    }
    return true;
  }
  WeaponsEnv env;
  PlayerController* hero = nullptr;
};

TEST_F(Bonus, SquatOnAPipeEntrySinksTheHeroAndDropsItIntoTheBonusArea) {
  env.spawn("BonusEnter", {1.6f, 0.1f, 0});
  // The contact with the pipe has to be reported before Squat, which otherwise would be no more
  // than a pose.
  env.frames(2);
  ASSERT_TRUE(hero->collidesWithBonusEnter);
  EXPECT_EQ(hero->bonusEnterXPos, 1.6f);

  const float y0 = pos().y;
  hero->Squat();
  EXPECT_TRUE(hero->isEnteringBonus);
  EXPECT_EQ(pos().x, 1.6f) << "centred on the pipe";
  EXPECT_FALSE(collider()->enabled());
  EXPECT_EQ(sortingOrder(), -1000) << "drawn behind the pipe";
  EXPECT_TRUE(hero->isProtected);
  EXPECT_TRUE(env.music()->has("PlayEnterPipeSound"));
  hero->StartWalk(false);
  hero->Jump();
  EXPECT_FALSE(hero->walkActivated) << "no control in the pipe";

  env.seconds(0.75);
  EXPECT_NEAR(pos().y, y0 - 2, 0.1f) << "4 units in 1.5 s";
  EXPECT_EQ(pos().x, 1.6f);

  // Half of the 1.5 s descent is already over, so the remaining 0.75 s fits into the limit of one
  // second.
  ASSERT_TRUE(until([&] { return !hero->isEnteringBonus; }, 1));
  EXPECT_NEAR(pos().x, 105, 1e-3f);
  // The tolerance is wider than for x because the body is dynamic again and starts to fall at
  // once.
  EXPECT_NEAR(pos().y, 6, 0.2f);
  EXPECT_EQ(gm().mapBoundsMin, 102);
  EXPECT_EQ(gm().mapBoundsMax, 130);
  EXPECT_TRUE(collider()->enabled());
  EXPECT_EQ(body()->bodyType, BodyType::Dynamic);
  EXPECT_EQ(sortingOrder(), 1);
  EXPECT_FALSE(hero->isProtected);
  EXPECT_FALSE(hero->exitedBonus);
  EXPECT_FALSE(hero->isSwimming);
  EXPECT_EQ(env.nearBackground(), "bg_bonus1_near/main") << "the underground pair";
  EXPECT_TRUE(env.music()->has("PlayUndergroundMusic"));
  EXPECT_TRUE(until([&] { return hero->feetContact > 0; }, 2)) << "lands in the bonus area";
}

// Standing on the pipe is not enough: the hero must also be at rest, so a squat during a walk
// leaves collider and control as they were.
TEST_F(Bonus, SquatOnAPipeWhileMovingIsOnlyAPose) {
  env.spawn("BonusEnter", {1.6f, 0.1f, 0});
  hero->StartWalk(false);
  env.frames(2);
  hero->Squat();
  EXPECT_FALSE(hero->isEnteringBonus);
  EXPECT_TRUE(collider()->enabled());
}

TEST_F(Bonus, SquatOnAPipeExitRisesOutOfTheMainCoursePipe) {
  // Goes straight to the bonus area, since the way in through the pipe is not what this test is
  // about.
  hero->MoveToBonus();
  ASSERT_TRUE(until([&] { return hero->feetContact > 0; }, 2));
  env.seconds(0.2);
  const float x = pos().x;
  env.spawn("BonusExit", {x - 0.4f, 0.2f, 0});
  env.frames(2);
  ASSERT_TRUE(hero->collidesWithBonusExit);
  hero->Squat();
  ASSERT_TRUE(hero->isEnteringBonus);

  // The return has two stages: exitedBonus turns true once the hero is moved to the main course,
  // while isEnteringBonus stays true until it has risen out of the pipe. The rise starts 4 units
  // below the spawn point's y of 0.
  ASSERT_TRUE(until([&] { return hero->exitedBonus; }, 2));
  EXPECT_NEAR(pos().x, 40, 1e-3f);
  EXPECT_NEAR(pos().y, -4, 0.1f) << "inside the exit pipe";
  EXPECT_TRUE(hero->isEnteringBonus);
  EXPECT_EQ(gm().mapBoundsMin, 0);
  EXPECT_EQ(gm().mapBoundsMax, 100);
  EXPECT_EQ(hero->moveVelocity, hero->moveVelocitySlow);
  EXPECT_EQ(env.nearBackground(), "bg_world1_near/main") << "the level's own pair again";
  EXPECT_TRUE(env.music()->has("PlayMainClip"));
  EXPECT_EQ(hero->render->sprite->name, "hero/idle_0");

  ASSERT_TRUE(until([&] { return !hero->isEnteringBonus; }, 2));
  // The rise ends a little above the ground with the feet contact already at 1; the dynamic body
  // then settles the rest of the way to y 0.
  EXPECT_NEAR(pos().y, 0.04f, 0.02f);
  EXPECT_EQ(hero->feetContact, 1);
  EXPECT_TRUE(collider()->enabled());
  EXPECT_EQ(body()->bodyType, BodyType::Dynamic);
  EXPECT_FALSE(hero->isProtected);
  env.seconds(0.5);
  EXPECT_NEAR(pos().y, 0, 0.05f) << "stands on the main course again";
}

TEST_F(Bonus, WaterAreaSwimsWithStrokesAndTheSpeedsOfGroundAndOpenWater) {
  gm().BonusLevelType = Enums::Water;
  // A start at y 8 makes the sinking last long enough to show all three swim sprites before the
  // hero lands.
  gm().bonusFallPosition = {105, 8};
  hero->MoveToBonus();
  EXPECT_TRUE(hero->isSwimming);
  EXPECT_EQ(hero->moveVelocity, hero->moveVelocitySwimFast);
  EXPECT_EQ(env.nearBackground(), "bg_bonus2_near/main") << "the water pair";
  EXPECT_TRUE(env.music()->has("PlayWaterMusic"));

  // Sinking through the water the whole swim row shows, every sprite of it.
  std::vector<std::string> shown;
  ASSERT_TRUE(until([&] {
    const std::string n = hero->render->sprite->name;
    if (hero->feetContact == 0 && (shown.empty() || shown.back() != n)) shown.push_back(n);
    return hero->feetContact > 0;
  }, 3));
  ASSERT_GE(shown.size(), 3u);
  // Only the first three entries are compared, because the row may start over before the hero
  // touches the ground.
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
            (std::vector<std::string>{"hero/swim_0", "hero/swim_1", "hero/swim_2"}));
  EXPECT_EQ(hero->moveVelocity, hero->moveVelocitySwimSlow) << "on the ground";

  hero->Jump();
  EXPECT_EQ(hero->GetYVelocity(), 17.0f);
  EXPECT_TRUE(env.music()->has("PlayJumpWaterSound"));
  // The speed follows the ground contact: slow while the feet touch, fast again once the stroke
  // has lifted the hero off.
  ASSERT_TRUE(until([&] { return hero->feetContact == 0; }, 1));
  EXPECT_EQ(hero->moveVelocity, hero->moveVelocitySwimFast) << "in open water";
  env.seconds(0.2);
  hero->Jump();
  EXPECT_EQ(hero->GetYVelocity(), 17.0f) << "strokes need no ground";
  hero->RunFast();
  EXPECT_EQ(hero->moveVelocity, hero->moveVelocitySwimFast) << "no fast run in water";
}

struct BaloonCase {
  int lifes;
  Vec2 hang;  // hero position relative to the balloon
};

void PrintTo(const BaloonCase& c, std::ostream* os) {
  *os << "lifes " << c.lifes << ", hangs at x " << c.hang.x << " y " << c.hang.y;
}

class BaloonRide : public Bonus, public ::testing::WithParamInterface<BaloonCase> {};

TEST_P(BaloonRide, BalloonCarriesTheHeroUpToTheCloudsArea) {
  gm().BonusLevelType = Enums::Clouds;
  gm().bonusFallPosition = {110, 6};
  hero->lifes = GetParam().lifes;
  // Turned left first, so that facing right afterwards shows that the ride itself turned the hero.
  hero->Flip(true);
  Entity* baloon = env.world().create("Baloon");
  baloon->tag = "BonusBaloon";
  baloon->setPosition({2.5f, 2.6f, 0});
  auto* box = baloon->addComponent<BoxCollider2D>();
  box->isTrigger = true;
  // The trigger hangs 2 units below the balloon, at y 0.6, where a hero standing on the ground
  // touches it.
  box->offset = {0, -2};
  ASSERT_TRUE(until([&] { return hero->isEnteringBonus; }, 0.2));
  EXPECT_FALSE(hero->isFlipped()) << "faces right for the ride";
  EXPECT_EQ(body()->bodyType, BodyType::Kinematic);
  EXPECT_TRUE(env.music()->has("PlayBaloonSound"));
  EXPECT_NEAR(pos().x, 2.5f + GetParam().hang.x, 1e-4f);
  EXPECT_NEAR(pos().y - baloon->position().y, GetParam().hang.y, 1e-3f);

  env.seconds(1.0);
  EXPECT_NEAR(pos().y - baloon->position().y, GetParam().hang.y, 1e-3f) << "the balloon keeps its offset";
  // One sound for the whole ride: staying in contact with the balloon does not start it again.
  EXPECT_EQ(env.music()->count("PlayBaloonSound"), 1);
  ASSERT_TRUE(until([&] { return !hero->isEnteringBonus; }, 1.5));
  // The ride ends when the hero, not the balloon, reaches y 14. With one life the balloon is then
  // at 14 + 2.48 = 16.48, with more lifes at 16.8.
  EXPECT_NEAR(baloon->position().y, 14 - GetParam().hang.y, 1e-3f);
  EXPECT_NEAR(pos().x, 110, 1e-3f);
  EXPECT_EQ(body()->bodyType, BodyType::Dynamic);
  EXPECT_TRUE(env.music()->has("PlayCloudsMusic"));
  EXPECT_EQ(env.nearBackground(), "bg_bonus3_near/main") << "the clouds pair";
  EXPECT_EQ(gm().mapBoundsMin, 102);
}

INSTANTIATE_TEST_SUITE_P(Bonus, BaloonRide,
                         ::testing::Values(BaloonCase{1, {-0.9f, -2.48f}}, BaloonCase{2, {-1.16f, -2.8f}},
                                           BaloonCase{3, {-1.16f, -2.8f}}));

TEST_F(Bonus, CloudsExitPutsTheHeroBackOnTheMainCourseAtOnce) {
  gm().BonusLevelType = Enums::Clouds;
  hero->MoveToBonus();
  ASSERT_TRUE(until([&] { return hero->feetContact > 0; }, 2));
  env.spawn("BonusCloudsExit", {pos().x - 0.5f, 0.8f, 0});
  ASSERT_TRUE(until([&] { return hero->exitedBonus; }, 0.2));
  EXPECT_NEAR(pos().x, 60, 1e-3f);
  // Unlike the pipe exit, both changes come together: the hero is on the main course and free to
  // move as soon as exitedBonus is true.
  EXPECT_FALSE(hero->isEnteringBonus) << "no tween on this way out";
  EXPECT_EQ(gm().mapBoundsMin, 0);
  EXPECT_EQ(gm().mapBoundsMax, 100);
  EXPECT_TRUE(env.music()->has("PlayMainClip"));
  EXPECT_EQ(env.nearBackground(), "bg_world1_near/main") << "the level's own pair again";
}

}  // namespace
}  // namespace leap
