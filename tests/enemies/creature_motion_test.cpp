// The creatures' own motions: the bee's bob, the bird's patrol, the cactus in its pipe, the flying fish's leap,
// the ghost's swoop and the sea fish at the edge of its bonus area, with the game's own templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/enemy_bee.h"
#include "enemies/enemy_cactus.h"
#include "enemies/enemy_flying_fish.h"
#include "enemies/enemy_ghost.h"
#include "enemy_world.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::EnemyWorld;

float yOf(const EnemyControllerBase* e) { return e->entity().position().y; }
float xOf(const EnemyControllerBase* e) { return e->entity().position().x; }

TEST(CreatureBee, BobsBetweenItsStartAndItsDistanceAboveAndStopsWhenDead) {
  // distance is the height of the bob, leg the seconds it takes one way.
  struct Case {
    const char* templ;
    float distance, leg;
  };
  for (const Case& c : {Case{"Bee", 1.5f, 1.2f}, Case{"VerticalBird", 3, 1.5f}}) {
    SCOPED_TRACE(c.templ);
    EnemyWorld w;
    EnemyControllerBase* e = w.enemy(c.templ, 2, 1);
    ASSERT_NE(e, nullptr);
    float lo = 1e9f, hi = -1e9f;
    // Four legs in steps of 0.02 s, so two full trips up and down: about 240 steps for the bee,
    // 300 for the vertical bird.
    for (int i = 0; i < static_cast<int>(4 * c.leg / 0.02f); ++i) {
      w.steps(1);
      lo = std::min(lo, yOf(e));
      hi = std::max(hi, yOf(e));
      EXPECT_NEAR(xOf(e), 2, 1e-4f) << "it bobs in place";
    }
    EXPECT_NEAR(lo, 1, 0.05f);
    EXPECT_NEAR(hi, 1 + c.distance, 0.05f);
    // Shot dead where it stands: it stops bobbing, yet its fade runs to the end and removes it.
    Ref<Entity> ref = &e->entity();
    // With the flip turned off the creature dies in place and fades, so a change of height could
    // only come from a bob still running.
    e->flipAfterDieByBullet = false;
    e->DieFlipVertical(false);
    const float y = yOf(e);
    w.seconds(0.5);
    ASSERT_TRUE(ref.get());
    EXPECT_FLOAT_EQ(yOf(e), y);
    w.seconds(2);
    EXPECT_FALSE(ref.get()) << "the death fade ended in removal";
  }
}

// One way is 5 units, 2 s at 2.5 units a second, so 10 s hold about five legs. Asking for three
// turns leaves room for one that falls on the last step.
TEST(CreatureBird, TurnsBeyondFiveUnitsLeftOfItsStartAndAgainRightOfIt) {
  EnemyWorld w;
  EnemyControllerBase* e = w.enemy("Bird", 2, 0);
  ASSERT_NE(e, nullptr);
  float lo = 1e9f, hi = -1e9f;
  int turns = 0;
  bool facing = e->isFlipped();
  for (int i = 0; i < 500; ++i) {  // 10 s: two round trips at 2.5 units a second
    w.steps(1);
    lo = std::min(lo, xOf(e));
    hi = std::max(hi, xOf(e));
    if (e->isFlipped() != facing) {
      facing = e->isFlipped();
      ++turns;
      // The first turn is to the right at the far end, the second to the left at the start.
      EXPECT_NEAR(xOf(e), facing ? -3 : 2, 0.1f) << "turn " << turns;
    }
    EXPECT_NEAR(yOf(e), 0, 1e-4f) << "it flies level";
  }
  EXPECT_GE(turns, 3);
  EXPECT_NEAR(lo, -3, 0.1f);
  EXPECT_NEAR(hi, 2, 0.1f);
}

// The limit is exclusive: at exactly 3 units the cactus stays down, at 3.1 it rises. The cactus
// stands at x = 0, so heroDx is also the hero's position.
TEST(CreatureCactus, RisesOnlyWhileThePlayerIsMoreThanThreeUnitsAway) {
  struct Case {
    const char* name;
    float heroDx;
    bool rises;
  };
  const Case cases[] = {
      {"standing beside the pipe", 1, false},
      {"exactly 3 units away", 3, false},
      {"just beyond", 3.1f, true},
      {"far away", 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyWorld w;
    w.ground(-20, 20, -1);
    EnemyControllerBase* e = w.enemy("Cactus", 0, -2);
    PlayerController* hero = w.hero(c.heroDx, -1);
    ASSERT_TRUE(e && hero);
    float hi = -1e9f;
    for (int i = 0; i < 400; ++i) {  // 8 s: several checks of 2 s
      w.steps(1);
      hi = std::max(hi, yOf(e));
    }
    // The hero must not have slid or been pushed, or the distance under test would be another one.
    EXPECT_NEAR(hero->entity().position().x, c.heroDx, 1e-3f);
    // A risen cactus peaks at -0.4, that is 1.6 above its start. A blocked one is compared
    // exactly, as it must not have moved at all.
    if (c.rises)
      EXPECT_NEAR(hi, -2 + 1.6f, 0.02f);
    else
      EXPECT_FLOAT_EQ(hi, -2);
  }
}

TEST(CreatureCactus, RisesAtTheFirstCheckAfterThePlayerHasGone) {
  EnemyWorld w;
  w.ground(-20, 40, -1);
  EnemyControllerBase* e = w.enemy("Cactus", 0, -2);
  PlayerController* hero = w.hero(2, -1);
  ASSERT_TRUE(e && hero);
  // Long enough for at least two checks to pass with the hero 2 units away.
  w.seconds(5.3);
  EXPECT_FLOAT_EQ(yOf(e), -2) << "still in its pipe";
  hero->entity().setPosition({20, -1, 0});
  int stepsToRise = 0;
  // Exact comparison works here because the height is untouched until the rise begins; the step
  // limit ends the loop if it never does.
  while (yOf(e) == -2 && stepsToRise < 300) {
    w.steps(1);
    ++stepsToRise;
  }
  // Checks come every 2 s; the first one after leaving comes within that.
  EXPECT_GT(yOf(e), -2);
  // 2 s are 100 steps; the extra 0.04 s allows two more.
  EXPECT_LE(stepsToRise * 0.02f, 2.0f + 0.04f);
  // A single tween must be running: a second one would pull at the same entity.
  EXPECT_EQ(w.world->tweens().count(&e->entity(), EnemyCactus::kTweenName), 1);
}

// Matches the start of the name, so a suffix after "CactusThorn" does no harm. Gives the first
// match, or null while there is no thorn.
Entity* findThorn(EnemyWorld& w) {
  for (Entity* e : w.world->findAllWithTag("Enemy"))
    if (e->name.rfind("CactusThorn", 0) == 0) return e;
  return nullptr;
}

TEST(CreatureCactus, SpitsAThornStraightUpThatHurtsAndFallsOutOfTheWorld) {
  EnemyWorld w;
  w.ground(-20, 20, -9);
  EnemyControllerBase* e = w.enemy("Cactus", 0, -2);
  ASSERT_NE(e, nullptr);
  Ref<Entity> thorn;
  // The condition stores the thorn in the Ref as it looks for it, so the Ref is already set when
  // the wait ends.
  ASSERT_TRUE(w.stepUntil([&] { return (thorn = findThorn(w)).get() != nullptr; }, 300)) << "a thorn within 6 s";
  const Vec3 from = thorn->position();
  EXPECT_NEAR(from.x, 0, 1e-3f);
  auto* hurt = thorn->getComponent<EnemyControllerBase>();
  ASSERT_NE(hurt, nullptr);
  EXPECT_TRUE(hurt->decreaseLifeWhenCollidedWithPlayer && hurt->DestroyImmediatelyAfterDie) << "spent on the player";
  EXPECT_FALSE(hurt->isKillableByStomp);
  float top = from.y;
  int steps = 0;
  // The Ref turns null when the thorn is removed, so it is tested before each read of the
  // position, and the step comes last.
  while (thorn.get() && steps < 300) {
    top = std::max(top, thorn->position().y);
    EXPECT_NEAR(thorn->position().x, 0, 1e-3f) << "straight up and down";
    w.steps(1);
    ++steps;
  }
  EXPECT_FALSE(thorn.get()) << "removed once it has fallen out of the world, through the ground";
  // The height of a throw is v² / 2g: with v = 9 and g = 9.81 that is 81 / 19.62, about 4.13
  // units. The tolerance covers motion computed in steps.
  EXPECT_NEAR(top - from.y, 81 / (2 * 9.81f), 0.3f);
}

// The flying fish with its template: leaps to 0.75 x 5.5 = 4.125, 0.1 s a unit up and down, 1.5 s at the top.
TEST(CreatureFlyingFish, LeapsWhenThePlayerComesWithinFourUnits) {
  struct Case {
    float heroDx;
    bool leaps;
  };
  // The limit is inclusive and works on both sides: 4 units left or right sets off a leap, 4.05
  // does not.
  for (const Case& c : {Case{4.0f, true}, Case{-4.0f, true}, Case{4.05f, false}, Case{9, false}}) {
    SCOPED_TRACE(c.heroDx);
    EnemyWorld w;
    w.ground(-20, 20, 0);
    EnemyControllerBase* e = w.enemy("FlyingFish", 0, -2);
    PlayerController* hero = w.hero(c.heroDx, 0);
    ASSERT_TRUE(e && hero);
    // The way up takes about 0.61 s (6.125 units at 0.1 s each), so after 0.3 s a leaping fish is
    // still rising.
    w.seconds(0.3);
    EXPECT_EQ(yOf(e) > -2, c.leaps);
    EXPECT_EQ(w.probe->count("PlayFlyingFishSound"), c.leaps ? 1 : 0);
  }
}

TEST(CreatureFlyingFish, LeapsAgainOnlyTwoSecondsAfterItIsBack) {
  EnemyWorld w;
  w.ground(-20, 20, 0);
  EnemyControllerBase* e = w.enemy("FlyingFish", 0, -2);
  auto* fish = e->entity().getComponent<EnemyFlyingFish>();
  PlayerController* hero = w.hero(1, 0);
  ASSERT_TRUE(e && hero && fish);
  w.steps(1);
  ASSERT_TRUE(fish->leaping());
  float top = -1e9f;
  int steps = 0;
  while (fish->leaping() && steps < 500) {
    w.steps(1);
    ++steps;
    top = std::max(top, yOf(e));
  }
  EXPECT_NEAR(top, 4.125f, 1e-3f);
  // Up 6.125 units and down again at 0.1 s a unit, 1.5 s at the top.
  EXPECT_NEAR(steps * 0.02f, 6.125f * 0.2f + 1.5f, 0.06f);
  EXPECT_NEAR(yOf(e), -2, 1e-4f);
  // This wait and the 0.2 s below sit on either side of the 2 s rest: still resting at 1.9 s,
  // leaping by 2.1 s.
  w.seconds(1.9);
  EXPECT_FALSE(fish->leaping()) << "resting in the water, though the player is right there";
  EXPECT_FLOAT_EQ(yOf(e), -2);
  w.seconds(0.2);
  EXPECT_TRUE(fish->leaping());
  EXPECT_EQ(w.probe->count("PlayFlyingFishSound"), 2);
}

TEST(CreatureGhost, ComesDownNearTheCameraHoversAndSweepsLeftOutOfTheLevel) {
  EnemyWorld w;
  w.ground(-80, 40, 0);
  PlayerController* hero = w.hero(0, 0);
  EnemyControllerBase* e = w.enemy("Ghost", 20, 8);
  auto* ghost = e->entity().getComponent<EnemyGhost>();
  ASSERT_TRUE(hero && e && ghost);
  Ref<Entity> ref = &e->entity();
  w.seconds(1);
  EXPECT_FALSE(ghost->hasStarted()) << "20 units ahead of the camera";
  EXPECT_FLOAT_EQ(yOf(e), 8);
  // Brings the camera within 6 units of the ghost; the hero stays at 0, so it is the camera's
  // distance that starts it.
  w.cameraAt(14);
  w.steps(1);
  EXPECT_TRUE(ghost->hasStarted());
  ASSERT_TRUE(w.stepUntil([&] { return ghost->attackBegun(); }, 100));
  const float hoverY = yOf(e);
  // The ghost falls by a fixed amount a frame and stops at the first height below 1.5, so it ends
  // at most one such fall under it.
  EXPECT_LT(hoverY, 1.5f);
  EXPECT_GE(hoverY, 1.5f - EnemyGhost::kFallPerFrame);
  // The hover lasts about 0.5 s: silent at 0.46 s, and at 0.56 s the sound has marked the start of
  // the sweep.
  w.seconds(0.46);
  EXPECT_FLOAT_EQ(xOf(e), 20) << "hovering";
  EXPECT_EQ(w.probe->count("PlayGhostSound"), 0);
  w.seconds(0.1);
  EXPECT_EQ(w.probe->count("PlayGhostSound"), 1);
  w.seconds(2);
  // The sweep covers 62 units in 4 s. Of the 2.56 s since the hover began 0.5 s were hovering,
  // leaving 2.06 s, so x is about 20 - 31.9 = -11.9.
  EXPECT_NEAR(xOf(e), 20 - 62 * (2.06f / 4), 0.5f);
  EXPECT_FLOAT_EQ(yOf(e), hoverY);
  // Brings the sweep to about 4.16 s, just past its 4 s.
  w.seconds(2.1);
  EXPECT_FALSE(ref.get()) << "gone at the end of its sweep";
}

TEST(CreatureGhost, WaitsWhileThePlayerFallsAndDoesNotAttackOnceDead) {
  EnemyWorld w;
  w.ground(-80, 40, 0);
  PlayerController* hero = w.hero(0, 0);
  EnemyControllerBase* e = w.enemy("Ghost", 3, 8);
  auto* ghost = e->entity().getComponent<EnemyGhost>();
  ASSERT_TRUE(hero && e && ghost);
  w.steps(1);
  // Killed on the way down: the descent still finishes and attackBegun turns true, so the sweep
  // itself has to check for lives.
  e->DecreaseLifeToZero();
  ASSERT_TRUE(w.stepUntil([&] { return ghost->attackBegun(); }, 100));
  // Twice the hover time, so a sweep would have been heard by now.
  w.seconds(1);
  EXPECT_EQ(w.probe->count("PlayGhostSound"), 0) << "a dead ghost does not sweep";
}

TEST(CreatureSeaFish, VanishesFourUnitsBeforeTheBonusAreasEdge) {
  EnemyWorld w;
  GameManager::Instance().bonusMapPosition = -10;
  EnemyControllerBase* e = w.enemy("SeaFish", -2, 0);
  ASSERT_NE(e, nullptr);
  Ref<Entity> ref = &e->entity();
  float lo = 1e9f;
  // e is read only while the Ref is alive, and before the step that may remove it, so lo ends as
  // the last position seen.
  for (int i = 0; i < 200 && ref.get(); ++i) {
    lo = std::min(lo, xOf(e));
    w.steps(1);
  }
  EXPECT_FALSE(ref.get());
  // The edge at -10 plus 4 units gives -6; the window around it allows for the distance covered in
  // the last step.
  EXPECT_GT(lo, -6.05f);
  EXPECT_LT(lo, -5.9f);
}

}  // namespace
}  // namespace leap
