// A hero riding every kind of platform: he lands, stands still on it for several laps without losing the ground,
// sinking into it or sliding off, is carried exactly, and jumps off as from the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "objects/moving_platform_base.h"
#include "objects/platform_quad.h"
#include "objects/moving_platform_vertical_multi_main.h"
#include "platform/physics/physics.h"
#include "platform_world.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::PlatformWorld;

struct Ride {
  const char* name;
  const char* templ;
  Vec2 at;                // where the template is placed
  const char* platform;   // path of the ridden platform in the copy ("" = the copy itself)
  Vec2 feetOnIt;          // from the ridden platform's position to where the hero stands on it
  double seconds;         // how long he rides
  bool carriedSideways;   // the platform moves sideways under him
};

TEST(PlatformRiding, TheHeroStandsOnEveryKindForSeveralLapsAndJumpsOffAsFromTheGround) {
  const Ride rides[] = {
      {"horizontal shuttle", "PlatformHorizontal", {12, -5}, "", {1.5f, 0}, 12, true},
      {"vertical shuttle", "PlatformVertical", {12, -6}, "", {1.5f, 0}, 12, false},
      {"zigzag climber", "PlatformZigZag", {12, -8}, "", {1.5f, 0}, 12, true},
      {"ring of four", "PlatformQuad", {20, -3}, "Platform0", {0, 0.25f}, 15, true},
      {"motor", "PlatformJoint", {20, -3}, "Platform2", {0, 0.25f}, 15, true},
      // The column sinks out of the level: one platform is ridden from the top of the view for a while.
      {"descending column", "PlatformVerticalMultiple", {12, 0}, "Platform1", {0, 0.25f}, 1.2, false},
  };
  for (const Ride& r : rides) {
    SCOPED_TRACE(r.name);
    PlatformWorld w;
    // The screen's left edge stops the hero going back (the camera wall follows him half a view behind): a
    // wide view keeps it out of these rides, which go back and forth by more than half the game's view.
    GameManager::Instance().cameraWidth = 60;
    w.cameraAt(20);
    Entity* copy = w.spawn(r.templ, r.at.x, r.at.y);
    ASSERT_NE(copy, nullptr);
    w.steps(1);
    Entity* pf = *r.platform ? w.world->find(copy->name + "/" + r.platform) : copy;
    ASSERT_NE(pf, nullptr);
    auto* base = pf->getComponent<MovingPlatformBase>();
    ASSERT_NE(base, nullptr);
    // He drops from just above it and lands.
    const Vec3 p0 = pf->position();
    PlayerController* hero = w.hero(p0.x + r.feetOnIt.x, p0.y + r.feetOnIt.y + 0.3f);
    ASSERT_NE(hero, nullptr);
    Entity& h = hero->entity();
    ASSERT_TRUE(w.stepUntil([&] { return hero->feetContact > 0 && base->playerOnIt(); }, 60));
    w.steps(5);
    const float dx0 = h.position().x - pf->position().x;
    float worstSink = 0, worstFloat = 0, worstSlide = 0;
    int groundLost = 0;
    const int n = static_cast<int>(r.seconds / 0.02);
    for (int i = 0; i < n; ++i) {
      w.steps(1);
      if (hero->feetContact == 0) ++groundLost;
      const float gap = h.position().y - (pf->position().y + r.feetOnIt.y);
      worstSink = std::min(worstSink, gap);
      worstFloat = std::max(worstFloat, gap);
      worstSlide = std::max(worstSlide, std::fabs(h.position().x - pf->position().x - dx0));
    }
    EXPECT_EQ(groundLost, 0) << "steps without ground under the feet";
    EXPECT_GT(worstSink, -0.05f) << "sank into the platform";
    EXPECT_LT(worstFloat, 0.12f) << "floated off the platform";
    EXPECT_LT(worstSlide, r.carriedSideways ? 0.12f : 0.01f) << "slid along the platform";
    EXPECT_EQ(hero->lifes, 1);
    // And off he jumps.
    const float before = h.position().y - pf->position().y;
    hero->Jump();
    w.steps(20);
    EXPECT_GT(h.position().y - pf->position().y - before, 1.5f) << "the jump took him off";
  }
}

TEST(PlatformRiding, AWalkingHeroIsNotCarriedAndAStandingOneMovesExactlyWithTheShuttle) {
  PlatformWorld w;
  GameManager::Instance().cameraWidth = 60;  // the camera wall stays at 0 (see above)
  Entity* pf = w.spawn("PlatformHorizontal", 12, -5);
  w.steps(1);
  PlayerController* hero = w.hero(13.5f, -4.8f);
  Entity& h = hero->entity();
  ASSERT_TRUE(w.stepUntil([&] { return hero->feetContact > 0; }, 60));
  w.steps(3);
  // Standing: every step he moves by exactly the platform's step.
  for (int i = 0; i < 100; ++i) {
    const float hx = h.position().x, px = pf->position().x;
    w.steps(1);
    EXPECT_NEAR(h.position().x - hx, pf->position().x - px, 1e-4f) << "step " << i;
  }
  // Walking: his own speed only, whatever the platform does under him.
  hero->StartWalk(true);
  w.steps(2);
  for (int i = 0; i < 10 && hero->feetContact > 0; ++i) {
    const float hx = h.position().x;
    w.steps(1);
    if (hero->feetContact > 0) {
      EXPECT_NEAR(h.position().x - hx, -hero->moveVelocity * 0.02f, 0.02f) << "step " << i;
    }
  }
}

TEST(PlatformRiding, AHeroOnAVerticalShuttleAtItsTopTurnSinksWithIt) {
  PlatformWorld w;
  Entity* pf = w.spawn("PlatformVertical", 3, 3);
  w.steps(1);
  PlayerController* hero = w.hero(4.5f, 3.3f);
  Entity& h = hero->entity();
  ASSERT_TRUE(w.stepUntil([&] { return hero->feetContact > 0; }, 60));
  auto* rb = pf->getComponent<Rigidbody2D>();
  ASSERT_TRUE(w.stepUntil([&] { return rb->velocity().y < 0; }, 200)) << "it reaches the top";
  // At once his fall speed is the platform's: he does not fly on up.
  EXPECT_NEAR(hero->GetYVelocity(), rb->velocity().y, 1.6f);
  for (int i = 0; i < 20; ++i) {
    w.steps(1);
    EXPECT_GT(hero->feetContact, 0) << "step " << i;
    EXPECT_NEAR(h.position().y, pf->position().y, 0.12f) << "step " << i;
  }
}

}  // namespace
}  // namespace leap
