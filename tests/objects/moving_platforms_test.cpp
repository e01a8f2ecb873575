// The motion laws of the moving platforms: when they start, where they turn, and that they do not drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "objects/moving_platform_big.h"
#include "objects/moving_platform_horizontal.h"
#include "objects/moving_platform_vertical.h"
#include "objects/moving_platform_vertical_multi_main.h"
#include "objects/moving_platform_vertical_multi_sub.h"
#include "objects/moving_platform_zig_zag.h"
#include "objects/platform_gravity.h"
#include "objects/platform_quad.h"
#include "objects/platform_quad_line.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform_world.h"

namespace leap {
namespace {

using test::PlatformWorld;

// Reads the body's speed rather than the change in position, so a turn shows as soon as the
// platform sets it.
float vxOf(const Component* c) { return c->getComponent<Rigidbody2D>()->velocity().x; }
float vyOf(const Component* c) { return c->getComponent<Rigidbody2D>()->velocity().y; }
Vec3 at(const Component* c) { return c->entity().position(); }

TEST(MovingPlatformHorizontal, ShuttlesItsDistanceAndBackAtOneSpeedDrawnBetweenSixAndEight) {
  std::set<float> speeds;
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    PlatformWorld w;
    // The generator has to be seeded before the platform is placed, so that its speed is drawn
    // from this seed.
    w.world->services().random->seed(seed);
    auto* p = w.place<MovingPlatformHorizontal>("PlatformHorizontal", 100, 0);
    w.steps(1);
    const float start = at(p).x;
    EXPECT_FLOAT_EQ(p->rightEnd(), start + 10);
    // Far from the camera it waits.
    w.steps(20);
    EXPECT_EQ(vxOf(p), 0);
    EXPECT_FALSE(p->Started());
    // Puts the camera 14.25 to the left of the platform, at 85.75, which is near enough to start
    // it.
    w.cameraAt(100 - 0.75f * 19);
    w.steps(1);
    ASSERT_TRUE(p->Started());
    const float speed = vxOf(p);
    EXPECT_GE(speed, 6.0f);
    EXPECT_LE(speed, 8.0f);
    speeds.insert(speed);
    float minX = start, maxX = start;
    int turns = 0;
    float last = speed;
    for (int i = 0; i < 600; ++i) {  // 12 s: about four round trips
      w.steps(1);
      minX = std::min(minX, at(p).x);
      maxX = std::max(maxX, at(p).x);
      EXPECT_FLOAT_EQ(std::fabs(vxOf(p)), speed);
      // The exact comparison is sound because a turn only flips the sign, while the size of the
      // speed stays the same.
      if (vxOf(p) != last) ++turns, last = vxOf(p);
      EXPECT_EQ(p->goRight, vxOf(p) > 0);
    }
    // At speed 6 one leg of 10 takes about 1.67 s, so even the slowest platform turns seven times
    // in 12 s, and six leaves a margin.
    EXPECT_GE(turns, 6);
    // It turns on the first step past either end.
    EXPECT_NEAR(maxX, start + 10, speed * 0.02f + 1e-3f);
    // The end is noticed only after a step has passed it, so the overshoot may be one step's
    // travel, 0.12 to 0.16.
    EXPECT_NEAR(minX, start, speed * 0.02f + 1e-3f);
  }
  EXPECT_GT(speeds.size(), 1u) << "the speed is drawn, not fixed";
}

TEST(MovingPlatformVertical, ShuttlesBetweenItsStartAndTheHeightSeven) {
  PlatformWorld w;
  auto* p = w.place<MovingPlatformVertical>("PlatformVertical", 0, -4);
  w.steps(1);
  ASSERT_TRUE(p->Started());
  EXPECT_TRUE(p->goUp);
  const float speed = vyOf(p);
  EXPECT_GE(speed, 6.0f);
  EXPECT_LE(speed, 8.0f);
  float lo = -4, hi = -4;
  // Ten seconds: the way from -4 to 7 takes less than two seconds at speed 6, so both ends are
  // reached several times.
  for (int i = 0; i < 500; ++i) {
    w.steps(1);
    lo = std::min(lo, at(p).y);
    hi = std::max(hi, at(p).y);
    EXPECT_EQ(p->goUp, vyOf(p) > 0);
  }
  EXPECT_NEAR(hi, MovingPlatformVertical::kTopY, speed * 0.02f + 1e-3f);
  EXPECT_NEAR(lo, -4, speed * 0.02f + 1e-3f);
}

TEST(MovingPlatformVertical, OnePlacedAboveSevenTurnsDownOnItsFirstStepAndShuttlesBetweenSevenAndItsStart) {
  PlatformWorld w;
  auto* p = w.place<MovingPlatformVertical>("PlatformVertical", 0, 10);
  w.steps(1);
  // Its start is already past the turning height, so the first step sends it down. After that its
  // own start serves as the upper end.
  EXPECT_FALSE(p->goUp);
  EXPECT_LT(vyOf(p), 0);
  float lo = 10, hi = 10;
  for (int i = 0; i < 400; ++i) {
    w.steps(1);
    lo = std::min(lo, at(p).y);
    hi = std::max(hi, at(p).y);
  }
  EXPECT_NEAR(lo, 7, 0.2f);
  EXPECT_NEAR(hi, 10, 0.2f);
}

TEST(MovingPlatformZigZag, ClimbsFourLegsAtFortyFiveDegreesAndComesBackToItsStart) {
  PlatformWorld w;
  auto* p = w.place<MovingPlatformZigZag>("PlatformZigZag", 10, -8);
  w.steps(1);
  const float x0 = p->leftX(), b = p->baseY(), d = p->legLength();
  // Placed at 10 and moved to 8, so half a leg is 2 and a whole leg is 4.
  EXPECT_FLOAT_EQ(x0, 8);  // moved left by half a leg
  EXPECT_FLOAT_EQ(b, -8);
  std::vector<int> states;
  float top = b;
  // One cycle: eight legs of d / 6 s each.
  for (int i = 0; i < 3 * 8 * 34; ++i) {
    // Recorded before the step, so the list begins with the starting state 0, and only changes are
    // added.
    if (states.empty() || states.back() != p->state()) states.push_back(p->state());
    w.steps(1);
    const Vec3 q = at(p);
    EXPECT_GE(q.x, x0 - 0.2f);
    EXPECT_LE(q.x, x0 + d + 0.2f);
    EXPECT_NEAR(std::fabs(vxOf(p)), MovingPlatformZigZag::kSpeed, 1e-4f);
    EXPECT_NEAR(std::fabs(vyOf(p)), MovingPlatformZigZag::kSpeed, 1e-4f);
    top = std::max(top, q.y);
  }
  // Three cycles through all eight states, in order.
  ASSERT_GE(states.size(), 24u);
  for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i], static_cast<int>(i % 8)) << i;
  // Four climbing legs of 4 lead from -8 to 8 before the way down begins.
  EXPECT_NEAR(top, b + 4 * d, 0.25f);
  // Every turn snaps x to a leg's end, so after three cycles it is still on its path.
  w.stepUntil([&] { return p->state() == 0 && at(p).y > b; }, 400);
  EXPECT_NEAR(at(p).x - x0, at(p).y - b, 0.25f);
}

TEST(MovingPlatformVerticalMulti, TheColumnSinksForeverKeepingItsSpacing) {
  PlatformWorld w;
  Entity* g = w.spawn("PlatformVerticalMultiple", 40, 0);
  auto* main = g->getComponent<MovingPlatformVerticalMultiMain>();
  // The main object's list of platforms is read only after these frames, when it has been filled.
  w.frames(2);
  std::vector<MovingPlatformVerticalMultiSub*> subs;
  for (auto& s : main->smalls) subs.push_back(s.get()->getComponent<MovingPlatformVerticalMultiSub>());
  ASSERT_EQ(subs.size(), 4u);
  // The column starts at 14, 6.2, -1.6 and -9.4.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(at(subs[i]).y, 14 - 7.8f * i);
  EXPECT_FALSE(main->started);
  w.cameraAt(40 - 18.9f);  // within one camera width
  w.steps(1);
  ASSERT_TRUE(main->started);
  for (auto* s : subs) EXPECT_FLOAT_EQ(vyOf(s), -6);
  // At speed 6 each platform sinks 180 in this time, nearly six times the column's repeat of 4 x
  // 7.8 = 31.2.
  for (int i = 0; i < 50 * 30; ++i) {  // 30 s: every platform wraps round several times
    w.steps(1);
    std::vector<float> ys;
    for (auto* s : subs) {
      ys.push_back(at(s).y);
      EXPECT_GE(at(s).y, -14.2f);
      EXPECT_EQ(at(s).x, 40);
    }
    // Wrapping changes which platform is on top, so the heights are sorted before the gaps are
    // compared. The tolerance of 0.13 is just over one step's travel of 0.12.
    std::sort(ys.begin(), ys.end());
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(ys[k] - ys[k - 1], 7.8f, 0.13f) << "step " << i;
  }
  EXPECT_NE(main->last.get(), nullptr);
}

TEST(PlatformQuad, TheRingKeepsItsOrderAndDoesNotDriftAfterManyLaps) {
  PlatformWorld w;
  Entity* ring = w.spawn("PlatformQuad", 30, -3);
  auto* quad = ring->getComponent<PlatformQuad>();
  w.frames(2);
  std::vector<Moving_Platform_Big*> ps;
  for (auto& s : quad->smalls) ps.push_back(s.get()->getComponent<Moving_Platform_Big>());
  ASSERT_EQ(ps.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    // The octagon has eight vertices and the ring four platforms, so platform k starts on every
    // second one: 0, 2, 4 and 6. Vertices are given relative to the ring's centre at (30, -3).
    EXPECT_EQ(ps[k]->state(), 2 * k);
    const Vec2 v = ps[k]->vertex(2 * k);
    EXPECT_NEAR(at(ps[k]).x, 30 + v.x, 1e-4f);
    EXPECT_NEAR(at(ps[k]).y, -3 + v.y, 1e-4f);
  }
  w.cameraAt(30 - 18.9f);
  w.frames(1);
  ASSERT_TRUE(quad->started);
  // Twenty laps: eight legs of D / V s each.
  int turns = 0;
  int last = ps[0]->state();
  for (int i = 0; i < 20 * 8 * 45; ++i) {
    w.steps(1);
    // The 8 is added before the remainder because the difference can be negative: with platform 0
    // in state 7 and platform 1 in state 1, 1 - 7 + 8 gives 2. All four must change state in the
    // same step for this to hold.
    for (int k = 1; k < 4; ++k) EXPECT_EQ((ps[k]->state() - ps[0]->state() + 8) % 8, 2 * k) << "step " << i;
    if (ps[0]->state() != last) {
      ++turns;
      last = ps[0]->state();
      // A turn snaps onto the vertex.
      for (auto* p : ps) {
        const Vec2 v = p->vertex(p->state());
        EXPECT_NEAR(at(p).x - 30, v.x, 0.2f);
        EXPECT_NEAR(at(p).y + 3, v.y, 0.2f);
      }
    }
  }
  // Twenty laps are 160 turns, and ten fewer are allowed.
  EXPECT_GE(turns, 150);
  // Wherever a lap ends, each platform is still on its octagon: on the leg between its two vertices.
  for (auto* p : ps) {
    const Vec2 a = p->vertex(p->state()), b = p->vertex(p->state() + 1);
    const Vec2 q{at(p).x - 30, at(p).y + 3};
    // The cross product is zero when the platform lies on the line through both vertices, so an
    // error that built up over the laps would show here.
    const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    EXPECT_NEAR(cross, 0, 0.05f);
  }
}

TEST(PlatformQuad, TheArmsFollowTheirPlatformsFromTheCentreAndAreDrawnBehind) {
  PlatformWorld w;
  Entity* ring = w.spawn("PlatformQuad", 0, -3);
  w.cameraAt(0);
  w.seconds(1.3);
  for (int k = 0; k < 4; ++k) {
    Entity* arm = w.world->find("PlatformQuad(Clone)/Arm" + std::to_string(k));
    ASSERT_NE(arm, nullptr);
    auto* line = arm->getComponent<LineRenderer>();
    const Entity* pf = ring->getComponent<PlatformQuad>()->smalls[static_cast<size_t>(k)].get();
    EXPECT_EQ(line->sortingOrder, -1);
    ASSERT_EQ(line->positionCount(), 2);
    // Point 0 is the moving end and gets a wide tolerance, while point 1 stays on the ring's
    // centre and must match almost exactly.
    EXPECT_NEAR(line->points[0].x, pf->position().x, 0.2f);
    EXPECT_NEAR(line->points[0].y, pf->position().y, 0.2f);
    EXPECT_NEAR(line->points[1].x, 0, 1e-4f);
    EXPECT_NEAR(line->points[1].y, -3, 1e-4f);
  }
}

TEST(PlatformJoint, TheMotorTurnsTwoOppositePlatformsOnTheOctagon) {
  PlatformWorld w;
  Entity* m = w.spawn("PlatformJoint", 0, -3);
  auto* quad = m->getComponent<PlatformQuad>();
  w.cameraAt(0);
  w.seconds(5);
  ASSERT_EQ(quad->smalls.size(), 2u);
  auto* a = quad->smalls[0].get()->getComponent<Moving_Platform_Big>();
  auto* b = quad->smalls[1].get()->getComponent<Moving_Platform_Big>();
  EXPECT_TRUE(a->rotating());
  // Half of the eight states apart, so the two are always on opposite sides.
  EXPECT_EQ((b->state() - a->state() + 8) % 8, 4);
  // The positions of two opposite platforms add up to twice the centre: 0 in x, and -6 in y for a
  // centre at -3.
  EXPECT_NEAR(at(a).x + at(b).x, 0, 0.3f);
  EXPECT_NEAR(at(a).y + at(b).y, -6, 0.3f);
}

TEST(Platform_Gravity, FallsOnceSteppedOnAndIsRemovedBelowTheLevel) {
  PlatformWorld w;
  Entity* p = w.spawn("PlatformGravity", 0, -2);
  // The platform removes itself during the test, so its end is watched through this reference and
  // not through the plain pointer.
  Ref<Entity> ref = p;
  w.steps(10);
  EXPECT_EQ(p->position().y, -2) << "untouched, it stays";
  PlayerController* hero = w.hero(1.5f, -1.2f);
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(w.stepUntil([&] { return hero->feetContact > 0; }, 100));
  // The first touch does not drop it at once: it is still kinematic on that step and has become
  // dynamic 0.1 s later.
  EXPECT_EQ(p->getComponent<Rigidbody2D>()->bodyType, BodyType::Kinematic);
  w.seconds(0.1);
  EXPECT_EQ(p->getComponent<Rigidbody2D>()->bodyType, BodyType::Dynamic);
  ASSERT_TRUE(w.stepUntil([&] { return !w.alive(ref); }, 300));
}

}  // namespace
}  // namespace leap
