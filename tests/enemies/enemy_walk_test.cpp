// Waking near the camera, walking at the template's speed and turning at walls, markers and other enemies.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "enemies/enemy_obstacle.h"
#include "enemy_world.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::EnemyWorld;

TEST(EnemyWake, StartsOnlyWithinReachOfTheCameraAndAfterItsDelay) {
  struct Case {
    const char* name;
    float x;      // the camera is at 0 and 19 units wide: near up to 10.45
    float delay;  // movemeneDelay
    bool walksAfterHalfASecond, walksAfterTwoSeconds;
  };
  const Case cases[] = {
      {"at the camera", 2, 0, true, true},
      {"at the edge of reach", 10.4f, 0, true, true},
      {"beyond reach", 10.6f, 0, false, false},
      {"far away", 40, 0, false, false},
      {"near, with a delay", 3, 1.5f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy("Gorble", c.x, 0.5f);
    ASSERT_NE(e, nullptr);
    e->movemeneDelay = c.delay;
    w.seconds(0.5);
    EXPECT_EQ(e->Started(), c.walksAfterHalfASecond);
    EXPECT_EQ(e->isPaused(), !c.walksAfterHalfASecond);
    w.seconds(1.5);
    EXPECT_EQ(e->Started(), c.walksAfterTwoSeconds);
    if (!c.walksAfterTwoSeconds) {
      EXPECT_NEAR(e->entity().position().x, c.x, 1e-3) << "a waiting enemy stays put";
    }
  }
}

TEST(EnemyWake, OnlyTheHorizontalDistanceCounts) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* high = w.enemy("Gorble", 3, 30);
  EnemyControllerBase* far = w.enemy("Gorble", 12, 0.5f);
  w.steps(3);
  EXPECT_TRUE(high->Started());
  EXPECT_FALSE(far->Started());
  // The camera moves on: the far one wakes; the first goes on walking.
  w.cameraAt(5);
  w.steps(2);
  EXPECT_TRUE(far->Started());
  EXPECT_TRUE(high->Started());
}

TEST(EnemyWalk, EveryWalkerGoesLeftAtItsTemplateSpeedWithItsWalkCycle) {
  struct Case {
    const char* templ;
    float speed;
  };
  const Case cases[] = {{"Snail", 2.5f}, {"Turtle", 3}, {"Hedgehog", 3}, {"Worm", 3}, {"Gorble", 3.5f}, {"Crab", 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy(c.templ, 0, 1);
    ASSERT_NE(e, nullptr);
    w.seconds(0.5);  // lands on the ground
    const float x0 = e->entity().position().x;
    w.seconds(1);
    EXPECT_NEAR(e->entity().position().x, x0 - c.speed, 0.06f) << "one second of walking";
    EXPECT_FLOAT_EQ(w.vx(e), -c.speed);
    EXPECT_FALSE(e->isFlipped());
    // Both walk frames come round.
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
      w.steps(1);
      seen.insert(EnemyWorld::shown(e));
    }
    std::string lower = c.templ;
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    EXPECT_EQ(seen, (std::set<std::string>{"enemies/" + lower + "_walk_0", "enemies/" + lower + "_walk_1"}));
  }
}

TEST(EnemyWalk, TemplateTurnedAboutTheVerticalAxisWalksRight) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  Entity* e = w.spawn("Gorble", 0, 0.5f);
  e->setRotation(Quat{0, 1, 0, 0});
  w.steps(5);
  EXPECT_FLOAT_EQ(w.vx(e->getComponent<EnemyControllerBase>()), 3.5f);
}

TEST(EnemyWalk, TurnsAtAWallAndWalksBack) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  w.wall(-4, -3, 0, 3);
  EnemyControllerBase* e = w.enemy("Gorble", 0, 0.5f);
  w.seconds(1.5);
  EXPECT_TRUE(e->isFlipped());
  EXPECT_FLOAT_EQ(w.vx(e), 3.5f);
  EXPECT_GT(e->entity().position().x, -2.4f) << "walking right again";
}

TEST(EnemyWalk, StoppedInMidAirItTurnsToo) {
  // Zero horizontal speed is the signal, whatever the vertical speed does.
  EnemyWorld w;
  EnemyControllerBase* e = w.enemy("Gorble", 0, 20);
  w.steps(3);
  ASSERT_TRUE(e->Started());
  e->body()->setVelocity({0, -4});
  w.steps(1);
  EXPECT_TRUE(e->isFlipped());
  EXPECT_FLOAT_EQ(w.vx(e), 3.5f);
}

TEST(EnemyWalk, TurnsAtAMarkerOnlyWhenStandingOnSomething) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  Entity* marker = w.spawn("EnemyObstacle", -2, 0.5f);  // 1 x 1, hanging right and down from its anchor
  marker->setPosition({-2.5f, 1.2f, 0});
  EnemyControllerBase* walker = w.enemy("Gorble", 0, 0.5f);
  w.seconds(1);
  EXPECT_TRUE(walker->isFlipped()) << "turned at the marker";
  EXPECT_GT(walker->entity().position().x, -1.5f);

  // Falling through a marker does not turn.
  EnemyWorld air;
  Entity* m2 = air.spawn("EnemyObstacle", 0, 0);
  m2->getComponent<BoxCollider2D>()->size = {4, 1};
  EnemyControllerBase* faller = air.enemy("Gorble", 1, 4);
  air.seconds(1.5);
  EXPECT_LT(faller->entity().position().y, -1.0f) << "fell through";
  EXPECT_FALSE(faller->isFlipped());
}

TEST(EnemyWalk, TwoWalkersMeetingEachTurn) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* left = w.enemy("Gorble", -2, 0.5f);
  EnemyControllerBase* right = w.enemy("Gorble", 2, 0.5f);
  w.steps(2);
  left->Flip();  // walks right, into the other one
  ASSERT_GT(w.vx(left), 0);
  w.seconds(1);
  EXPECT_LT(w.vx(left), 0) << "the left one walks back left";
  EXPECT_GT(w.vx(right), 0) << "the right one walks back right";
  EXPECT_LT(left->entity().position().x, -0.8f);
  EXPECT_GT(right->entity().position().x, 0.8f);
}

TEST(EnemyWalk, AWalkerTurnsAtEveryHazardAndTheHazardStaysAsItWas) {
  // Each hazard in the walker's way (those that move held still, the snowman as it stands): the walker turns
  // where it meets it, as at another creature, and the hazard does not turn round.
  struct Case {
    const char* templ;
    bool hold;
  };
  const Case cases[] = {{"Chain", true}, {"ChainLong", true},    {"Fireball", true},
                        {"Saw", true},   {"FallingBlock", true}, {"Cannon", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* walker = w.enemy("Gorble", 3, 0.5f);
    EnemyControllerBase* hazard = c.hold ? w.stillHazard(c.templ, -1, 0.7f) : w.enemy(c.templ, -1, 0.7f);
    ASSERT_NE(hazard, nullptr);
    w.seconds(2);
    EXPECT_TRUE(walker->isFlipped()) << "walked on through the " << c.templ;
    EXPECT_GT(w.vx(walker), 0);
    EXPECT_GT(walker->entity().position().x, 0.0f) << "turned where it met it";
    EXPECT_FALSE(hazard->isFlipped()) << "the " << c.templ << " turned round";
  }
}

// Enemies pass through each other physically; only their sensors make them turn, kill or ignore each other.
bool enemiesPassThroughEachOther(EnemyWorld& w) {
  const int layer = w.world->layerIndex("Enemy");
  return !w.world->physics().layersCollide(layer, layer);
}

TEST(EnemyWalk, AnEnemyThatIgnoresOthersWalksOn) {
  EnemyWorld w;
  ASSERT_TRUE(enemiesPassThroughEachOther(w)) << "data/project.xml lets layer Enemy collide with itself";
  w.ground(-50, 50, 0);
  EnemyControllerBase* ghost = w.enemy("Gorble", 0, 0.5f);
  ghost->collidesWithOtherEnemies = false;
  EnemyControllerBase* other = w.enemy("Snail", -3, 0.5f);
  other->movementVelocity = 0.5f;
  w.seconds(2);
  EXPECT_FALSE(ghost->isFlipped());
  EXPECT_FALSE(other->isFlipped());
  EXPECT_LT(ghost->entity().position().x, other->entity().position().x) << "walked past";
}

TEST(EnemyWalk, FallingOutOfTheWorldRemovesTheEnemyOnceItHasStarted) {
  EnemyWorld w;
  Ref<Entity> near = w.spawn("Gorble", 0, 0);
  Ref<Entity> asleep = w.spawn("Gorble", 30, 0);
  w.seconds(3);  // 9.81 * 9 / 2 = 44 units down
  EXPECT_FALSE(near.get()) << "removed below -14";
  ASSERT_TRUE(asleep.get()) << "one that never started stays";
  EXPECT_LT(asleep->position().y, -14);
}

TEST(EnemyObstacleMarker, OverlappingMarkersSwitchEachOtherOff) {
  EnemyWorld w;
  Ref<Entity> a = w.spawn("EnemyObstacle", 0, 0);
  Ref<Entity> b = w.spawn("EnemyObstacle", 0.5f, 0);
  Ref<Entity> lone = w.spawn("EnemyObstacle", 5, 0);
  Ref<Entity> plain = w.zone("EnemyObstacle", 10.3f, -0.5f);  // a marker without the component
  Ref<Entity> withPlain = w.spawn("EnemyObstacle", 10, 0);
  w.steps(3);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(lone->activeSelf());
  EXPECT_FALSE(withPlain->activeSelf()) << "the marker with the component switches off";
  EXPECT_TRUE(plain->activeSelf());
  // The plain marker goes away: its neighbour was off already, so it hears nothing and stays off.
  w.world->destroy(plain.get());
  w.steps(3);
  EXPECT_FALSE(withPlain->activeSelf());

  // A walker crosses the joint of two adjoining ground blocks' markers.
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.enemy("Gorble", 3, 0.5f);
  w.seconds(1.5);
  EXPECT_FALSE(e->isFlipped()) << "walked on across the joint at x 0";
  EXPECT_LT(e->entity().position().x, -1.0f);
}

}  // namespace
}  // namespace leap
