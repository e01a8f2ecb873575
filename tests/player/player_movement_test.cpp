// The hero's movement: the held jump, the extra fall pull, the hop off an edge, the walk cycle, turning, the
// camera wall and squatting.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "player_fixture.h"

namespace leap {
namespace {

using test::PlayerWorld;

TEST(PlayerMovement, StartsSmallOnTheGroundAndSettles) {
  PlayerWorld w;
  w.ground(-20, 40, 0);
  PlayerController* p = w.hero(0, 0.05f);
  ASSERT_NE(p, nullptr);
  w.steps(20);
  EXPECT_EQ(p->feetContact, 1);
  EXPECT_NEAR(p->entity().position().y, 0, 0.05);
  EXPECT_EQ(p->entity().localScale(), p->smallScale);
  EXPECT_EQ(p->spriteObject->localScale(), p->smallSpriteScale);
  EXPECT_EQ(PlayerWorld::shown(p), "hero/idle_0");
  EXPECT_FLOAT_EQ(p->moveVelocity, 11);
  EXPECT_TRUE(StaticStrings::playerreadyonscene);
  EXPECT_EQ(GameManager::Instance().playerController.get(), p);
}

// Holding the jump keeps the take-off speed of 20 until 5.1 units above the take-off; a tap lets it decay at
// once. Either way the descent gets the extra pull of 1.5 a step on top of gravity.
TEST(PlayerMovement, HeldJumpKeepsFullSpeedUpTo5Point1Units) {
  struct Case {
    bool hold;
    float minPeak, maxPeak;
  };
  for (Case c : {Case{true, 6.0f, 9.0f}, Case{false, 1.5f, 4.0f}}) {
    SCOPED_TRACE(c.hold ? "held" : "tapped");
    PlayerWorld w;
    w.ground(-20, 40, 0);
    PlayerController* p = w.hero(0, 0.05f);
    w.steps(20);
    float start = p->entity().position().y;
    w.key(Key::Space, true);
    if (!c.hold) w.key(Key::Space, false);
    EXPECT_EQ(p->jumpStart, start);
    bool boosted = false, boostEndedBelowLimit = false;
    float peak = 0, lastVy = p->GetYVelocity();
    int fallingSteps = 0;
    for (int i = 0; i < 150 && fallingSteps < 3; ++i) {
      w.steps(1);
      float rise = p->entity().position().y - start;
      float vy = p->GetYVelocity();
      peak = std::max(peak, rise);
      if (c.hold && rise < 4.9f && vy < 20) boostEndedBelowLimit = true;
      if (rise > 1 && vy == 20) boosted = true;
      if (vy < 0 && lastVy < 0 && p->feetContact == 0) {
        // Gravity of the body (4 x 9.81 over 0.02 s) plus the extra pull.
        EXPECT_NEAR(vy - lastVy, -(1.5f + 4 * 9.81f * 0.02f), 1e-3);
        ++fallingSteps;
      }
      lastVy = vy;
    }
    EXPECT_EQ(boosted, c.hold);
    EXPECT_FALSE(boostEndedBelowLimit);
    EXPECT_GE(peak, c.minPeak);
    EXPECT_LE(peak, c.maxPeak);
    EXPECT_EQ(fallingSteps, 3);
    EXPECT_FALSE(p->canIncreaseJump);  // cleared as soon as the descent begins
  }
}

TEST(PlayerMovement, SecondJumpInTheAirIsIgnored) {
  PlayerWorld w;
  w.ground(-20, 40, 0);
  PlayerController* p = w.hero(0, 0.05f);
  w.steps(20);
  p->Jump();
  w.steps(10);
  float vy = p->GetYVelocity();
  float jumpStart = p->jumpStart;
  p->Jump();
  EXPECT_EQ(p->GetYVelocity(), vy);
  EXPECT_EQ(p->jumpStart, jumpStart);
  EXPECT_EQ(w.probe->count("PlayJumpNormalSound"), 1);
}

// Running fast off an edge gives a hop of 3.8 the moment the last ground contact ends; walking off does not.
TEST(PlayerMovement, FastRunOffAnEdgeHops) {
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "walking");
    PlayerWorld w;
    w.ground(-20, 3, 0);
    PlayerController* p = w.hero(0, 0.05f);
    w.steps(20);
    if (fast) p->RunFast();
    p->StartWalk(false);
    for (int i = 0; i < 100 && p->feetContact > 0; ++i) w.steps(1);
    ASSERT_EQ(p->feetContact, 0);
    if (fast)
      EXPECT_FLOAT_EQ(p->GetYVelocity(), 3.8f);
    else
      EXPECT_LE(p->GetYVelocity(), 0);
    EXPECT_EQ(PlayerWorld::shown(p), "hero/jump_0");
  }
}

// With four sprites per row the cycle shows 1, 2, 0, 1, 2, ...: the last sprite never.
TEST(PlayerMovement, WalkCycleLeavesOutTheLastSprite) {
  PlayerWorld w;
  w.ground(-20, 200, 0);
  PlayerController* p = w.hero(0, 0.05f);
  w.steps(20);
  std::vector<std::string> seen;
  p->StartWalk(false);
  seen.push_back(PlayerWorld::shown(p));
  for (int i = 0; i < 60; ++i) {
    w.steps(1);
    if (PlayerWorld::shown(p) != seen.back()) seen.push_back(PlayerWorld::shown(p));
  }
  ASSERT_GE(seen.size(), 6u);
  std::vector<std::string> first(seen.begin(), seen.begin() + 6);
  EXPECT_EQ(first, (std::vector<std::string>{"hero/walk_1", "hero/walk_2", "hero/walk_0", "hero/walk_1",
                                             "hero/walk_2", "hero/walk_0"}));
  for (auto& s : seen) EXPECT_NE(s, "hero/walk_3");
}

TEST(PlayerMovement, StartWalkSameDirectionChangesNothingOtherDirectionTurns) {
  PlayerWorld w;
  w.ground(-20, 200, 0);
  PlayerController* p = w.hero(0, 0.05f);
  w.steps(20);
  p->StartWalk(false);
  w.steps(4);
  // Written before each step; the ground drag of 3 takes its share during the step.
  const float walked = 11 / (1 + 0.02f * 3);
  EXPECT_NEAR(p->GetXVelocity(), walked, 1e-4);
  int frame = p->currentFrame;
  p->StartWalk(false);  // would restart the cycle at once (next sprite) if honoured
  EXPECT_EQ(p->currentFrame, frame);
  EXPECT_FALSE(p->isFlipped());

  p->StartWalk(true);
  EXPECT_TRUE(p->isFlipped());
  EXPECT_FALSE(p->walkRight);
  EXPECT_EQ(p->entity().rotation().y, 1);
  w.steps(1);
  EXPECT_NEAR(p->GetXVelocity(), -walked, 1e-4);

  p->CancelWalk();
  EXPECT_FALSE(p->walkActivated);
  EXPECT_EQ(p->GetXVelocity(), 0);
  EXPECT_EQ(PlayerWorld::shown(p), "hero/idle_0");
}

// Pressed against a wall the body stands still, and a walk request is only honoured when it reverses motion.
TEST(PlayerMovement, StartWalkAgainstAWallIsIgnored) {
  PlayerWorld w;
  w.ground(-20, 200, 0);
  w.ground(3, 4, 10, 10);  // a wall
  PlayerController* p = w.hero(0, 0.05f);
  w.steps(20);
  p->StartWalk(false);
  w.steps(40);
  EXPECT_LT(p->entity().position().x, 3);
  EXPECT_EQ(static_cast<int>(std::fabs(p->GetXVelocity())), 0);
  p->StartWalk(true);
  EXPECT_FALSE(p->isFlipped());
  EXPECT_TRUE(p->walkRight);
}

// Walking right pushes the left bound and the wall forward (half a view behind the player); walking back
// stops at the wall.
TEST(PlayerMovement, CameraWallFollowsForwardOnly) {
  PlayerWorld w;
  w.ground(-20, 200, 0);
  PlayerController* p = w.hero(2, 0.05f);
  w.steps(20);
  ASSERT_TRUE(p->cameraCollider);
  EXPECT_EQ(p->cameraCollider->position().x, 0);
  p->StartWalk(false);
  w.seconds(2);  // 22 units
  p->CancelWalk();
  w.steps(1);  // the bound follows the position the last step reached
  GameManager& g = GameManager::Instance();
  float x = p->entity().position().x;
  EXPECT_NEAR(g.mapBoundsMin, x - 9.5f, 0.3f);
  EXPECT_EQ(p->cameraCollider->position().x, g.mapBoundsMin);
  float wall = g.mapBoundsMin;
  p->StartWalk(true);
  w.seconds(3);
  EXPECT_EQ(g.mapBoundsMin, wall);
  EXPECT_GE(p->entity().position().x - 0.75f * 0.9f / 2, wall - 0.05f);
}

TEST(PlayerMovement, SquatOnlyStandingStill) {
  PlayerWorld w;
  w.ground(-20, 200, 0);
  PlayerController* p = w.hero(0, 0.05f);
  w.steps(20);
  p->StartWalk(false);
  w.steps(3);
  p->Squat();
  EXPECT_NE(PlayerWorld::shown(p), "hero/squat_0");
  p->CancelWalk();
  w.steps(1);
  p->Squat();
  EXPECT_EQ(PlayerWorld::shown(p), "hero/squat_0");
}

TEST(PlayerMovement, DecreaseFeetContactAtZeroStaysAtZero) {
  PlayerWorld w;
  PlayerController* p = w.hero(0, 5);
  p->feetContact = 0;
  p->DecreaseFeetContact();
  EXPECT_EQ(p->feetContact, 0);
  EXPECT_EQ(PlayerWorld::shown(p), "hero/jump_0");
}

TEST(PlayerMovement, SwimStrokesNeedNoGround) {
  PlayerWorld w;
  PlayerController* p = w.hero(0, 5);
  p->isSwimming = true;
  size_t before = w.world->entities().size();
  p->Jump();
  EXPECT_FLOAT_EQ(p->GetYVelocity(), 17);
  w.steps(5);
  p->Jump();
  EXPECT_FLOAT_EQ(p->GetYVelocity(), 17);
  EXPECT_EQ(w.probe->count("PlayJumpWaterSound"), 2);
  EXPECT_EQ(w.world->entities().size(), before + 2);  // a bubble each
  Entity* bubble = w.world->find("Bubble(Clone)");
  ASSERT_NE(bubble, nullptr);
  EXPECT_NEAR(bubble->position().x, p->entity().position().x + 1, 0.5);
}

}  // namespace
}  // namespace leap
