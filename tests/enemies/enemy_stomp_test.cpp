// The enemy's side of the hero's contact rules: stomps, blinking, the shell that pauses, recovers and slides.
#include <gtest/gtest.h>

#include "enemy_world.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::EnemyWorld;

float alpha(const EnemyControllerBase* e) { return e->renderer()->color.a; }

TEST(EnemyStomp, EachWalkerAnswersALandingHeroByItsKind) {
  // What one stomp does to both sides. A null shownAfter means that the picture is not checked for
  // that enemy.
  struct Case {
    const char* templ;
    bool heroBounces, heroHurt;
    int lifesAfter;
    const char* shownAfter;
  };
  const Case cases[] = {
      {"Gorble", true, false, 0, "enemies/gorble_die_0"},
      {"Worm", true, false, 0, "enemies/worm_die_0"},
      {"Hedgehog", false, true, 1, nullptr},  // spines
      {"Crab", true, false, 1, nullptr},      // the first stomp only makes it blink
      {"Snail", true, false, 1, "enemies/snail_shell_0"},
      {"Turtle", true, false, 1, "enemies/turtle_shell_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy(c.templ, 5, 0.5f);
    e->movementVelocity = 0.01f;  // stays under the falling hero
    w.steps(5);
    PlayerController* hero = w.stomp(e);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(w.probe->count("PlayEnemyStompSound"), c.heroBounces ? 1 : 0);
    // The hero has two lives here, so landing on spines leaves one and a good stomp leaves both.
    EXPECT_EQ(hero->lifes, c.heroHurt ? 1 : 2);
    EXPECT_EQ(e->lifes, c.lifesAfter);
    if (c.shownAfter) {
      EXPECT_EQ(EnemyWorld::shown(e), c.shownAfter);
    }
    // Points come only with a kill. The crab and the two shells survive their first stomp with one
    // life and pay nothing.
    EXPECT_EQ(w.probe->count("UpdateScoreText(100)"), c.lifesAfter == 0 ? 1 : 0);
  }
}

TEST(EnemyStomp, AStompedWalkerLiesStillThenFadesAndIsRemoved) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.enemy("Gorble", 5, 0.5f);
  Ref<Entity> ref = &e->entity();
  w.steps(5);
  w.stomp(e, 0);
  ASSERT_TRUE(e->isDead());
  const Vec3 at = e->entity().position();
  // A kinematic body is not pulled by gravity. Without that it would sink through the ground,
  // since its collider has become a trigger.
  EXPECT_TRUE(e->body()->isKinematic());
  EXPECT_TRUE(e->collider()->isTrigger) << "nothing bumps into the body any more";
  // One second still and opaque, then a one-second fade, then gone.
  w.seconds(0.9);
  EXPECT_FLOAT_EQ(alpha(e), 1);
  EXPECT_NEAR(e->entity().position().x, at.x, 1e-4);
  EXPECT_NEAR(e->entity().position().y, at.y, 1e-4);
  w.seconds(0.6);
  // About 1.5 seconds after the stomp the fade is half done, so alpha should be near 0.5. The wide
  // limits allow for the length of a step.
  EXPECT_GT(alpha(e), 0.2f);
  EXPECT_LT(alpha(e), 0.8f);
  w.seconds(0.6);
  // Only the Ref may be asked here, because e points to an enemy that should have been destroyed.
  EXPECT_FALSE(ref.get());
  EXPECT_EQ(w.probe->count("UpdateScoreText(100)"), 1);
}

TEST(EnemyStomp, TheCrabBlinksOutOfReachForEightTenthsOfASecond) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* crab = w.enemy("Crab", 5, 0.5f);
  crab->movementVelocity = 0.01f;
  w.steps(5);
  crab->DecreaseLife();
  ASSERT_EQ(crab->lifes, 1);
  EXPECT_TRUE(crab->GetProtected());
  w.seconds(0.1);
  // A pulse takes 0.2 seconds, down to 0.4 in the first half and back to 1 in the second. Four
  // pulses make up the 0.8 seconds.
  EXPECT_NEAR(alpha(crab), 0.4f, 0.05f) << "the first fade goes down";
  w.seconds(0.1);
  EXPECT_NEAR(alpha(crab), 1.0f, 0.05f) << "the second comes back";
  w.seconds(0.5);
  // 0.7 seconds have passed, so the crab is still out of reach. The next check comes at 0.9, just
  // after the end.
  EXPECT_TRUE(crab->GetProtected());
  w.seconds(0.2);
  EXPECT_FALSE(crab->GetProtected());
  EXPECT_FLOAT_EQ(alpha(crab), 1);
  // Out of the blink, a stomp kills it.
  w.stomp(crab, 0);
  EXPECT_TRUE(crab->isDead());
}

TEST(EnemyShell, AStompedShellRestsFiveSecondsAndWalksOnWithItsLifeBack) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* snail = w.enemy("Snail", 5, 0.5f);
  snail->movementVelocity = 0.01f;
  w.steps(5);
  w.stomp(snail);
  ASSERT_TRUE(snail->isPaused());
  // The walk was slowed so that the hero could land. The usual speed is put back while the shell
  // rests, and the check after recovery expects exactly this value.
  snail->movementVelocity = 2.5f;
  EXPECT_EQ(snail->lifes, 1);
  EXPECT_FALSE(snail->GetSliding());
  EXPECT_TRUE(snail->body()->isKinematic());
  const float x = snail->entity().position().x;
  // The checks stand on both sides of the five seconds: resting at 4.8 and walking at 5.2.
  w.seconds(4.8);
  EXPECT_TRUE(snail->isPaused());
  EXPECT_EQ(EnemyWorld::shown(snail), "enemies/snail_shell_0") << "still in its shell";
  EXPECT_NEAR(snail->entity().position().x, x, 1e-4);
  w.seconds(0.4);
  EXPECT_FALSE(snail->isPaused());
  // The stomp took the snail from two lives to one, and recovery gives that one back.
  EXPECT_EQ(snail->lifes, 2);
  EXPECT_FALSE(snail->body()->isKinematic());
  EXPECT_FLOAT_EQ(w.vx(snail), -2.5f) << "off to the left, as its rotation gives";
  w.seconds(0.5);
  EXPECT_NE(EnemyWorld::shown(snail), "enemies/snail_shell_0") << "walking frames again";
}

TEST(EnemyShell, TouchingARestingShellKicksItAwayFromTheHeroAt19) {
  struct Case {
    const char* name;
    float heroDx;  // from the shell's x
    float speed;
  };
  // The shell leaves on the side away from the hero. A hero at exactly the same x counts as
  // standing on the right, so the shell goes left at -19.
  const Case cases[] = {
      {"hero on the right", 0.6f, -19}, {"hero at the same x", 0, -19}, {"hero on the left", -0.6f, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* shell = w.enemy("Turtle", 10, 0.5f);
    w.steps(5);
    shell->DecreaseLife();  // into the shell
    ASSERT_TRUE(shell->isPaused());
    // The count is taken before the hero arrives, so the later comparison measures the kick alone.
    const int stompSounds = w.probe->count("PlayEnemyStompSound");
    PlayerController* hero = w.hero(shell->entity().position().x + c.heroDx, 0.05f);
    hero->lifes = 2;
    w.stepUntil([&] { return shell->GetSliding(); }, 10);
    ASSERT_TRUE(shell->GetSliding());
    // The hero is taken away at once, because a shell that is now sliding could touch him again
    // and change the lives checked below.
    w.moveAway(hero);
    EXPECT_FLOAT_EQ(w.vx(shell), c.speed);
    EXPECT_EQ(shell->isFlipped(), c.speed > 0);
    EXPECT_EQ(hero->lifes, 2) << "a resting shell does no harm";
    EXPECT_EQ(w.probe->count("PlayEnemyStompSound"), stompSounds + 1);
    EXPECT_EQ(shell->lifes, 1);
  }
}

TEST(EnemyShell, StompingARestingShellKicksItAndStompingASlidingOneStopsIt) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* shell = w.enemy("Snail", 10, 0.5f);
  w.steps(5);
  shell->DecreaseLife();
  w.stomp(shell, 0.2f);
  ASSERT_TRUE(shell->GetSliding());
  EXPECT_FLOAT_EQ(w.vx(shell), -19);
  w.steps(5);

  shell->body()->setVelocity({-0.01f, 0});  // slow enough for the hero to land on it
  w.stomp(shell, 0);
  // A stomp on a moving shell returns it to the resting state without taking a life, so it still
  // has one and its recovery brings it back to two.
  EXPECT_FALSE(shell->GetSliding());
  EXPECT_TRUE(shell->isPaused());
  EXPECT_EQ(shell->lifes, 1);
  w.seconds(5.2);
  EXPECT_FALSE(shell->isPaused()) << "stopped shells recover too";
  EXPECT_EQ(shell->lifes, 2);
}

TEST(EnemyShell, ASlidingShellBouncesOffWallsWithASoundOnlyOnScreen) {
  for (bool onScreen : {true, false}) {
    SCOPED_TRACE(onScreen ? "on screen" : "off screen");
    EnemyWorld w;
    w.ground(-50, 50, 0);
    w.wall(3, 4, 0, 3);
    EnemyControllerBase* shell = w.enemy("Turtle", 0, 0.5f);
    w.steps(5);
    shell->DecreaseLife();
    // Slide(false) sends the shell to the right, toward the wall. The camera is moved only after
    // this, since an enemy far from the camera would not have started.
    shell->Slide(false);
    if (!onScreen) w.cameraAt(-40);
    w.stepUntil([&] { return w.vx(shell) < 0; }, 30);
    EXPECT_FLOAT_EQ(w.vx(shell), -19);
    EXPECT_FALSE(shell->isFlipped());
    EXPECT_EQ(w.probe->count("PlaySlidingEnemyBounceSound"), onScreen ? 1 : 0);
    // Runs on after the bounce, so a contact that was handled twice would show up as a second
    // sound.
    w.steps(10);
    EXPECT_EQ(w.probe->count("PlaySlidingEnemyBounceSound"), onScreen ? 1 : 0) << "one bounce, one sound";
  }
}

TEST(EnemyShell, ASlidingShellKillsTheWalkersItMeetsAndDiesInATrap) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* shell = w.enemy("Snail", 0, 0.5f);
  EnemyControllerBase* gorble = w.enemy("Gorble", 4, 0.5f);
  EnemyControllerBase* hedgehog = w.enemy("Hedgehog", 7, 0.5f);
  // Kept for the last check, when the walker has been dead for over three seconds and its raw
  // pointer can no longer be used.
  Ref<Entity> gorbleRef = &gorble->entity();
  w.cameraAt(5);
  w.steps(5);
  shell->DecreaseLife();
  shell->Slide(false);
  // At 19 units a second the shell covers about 11.4 units, which takes it past the walkers that
  // started at 4 and 7.
  w.seconds(0.6);
  EXPECT_TRUE(gorble->isDead());
  EXPECT_TRUE(hedgehog->isDead()) << "stomp-proof, not shell-proof";
  EXPECT_TRUE(gorble->renderer()->flipY) << "flipped over";
  EXPECT_FALSE(gorble->isFlipped()) << "the walker did not turn";
  EXPECT_TRUE(shell->GetSliding());
  EXPECT_FALSE(shell->isDead());
  EXPECT_EQ(w.probe->count("UpdateScoreText(100)"), 2);
  EXPECT_EQ(w.probe->count("PlayEnemyDeadSound"), 2);
  EXPECT_FLOAT_EQ(w.vx(shell), 19) << "the kills do not slow it";
  // The dead fall through the ground and out of the world.
  w.seconds(3.5);
  EXPECT_FALSE(gorbleRef.get());
}

TEST(EnemyShell, ASlidingShellDiesInATrapWhereAWalkerDoesNot) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  // The trap at 3 stops the shell before it can get to the walker, so the walker's survival
  // depends on its own trap at 7 alone.
  w.zone("Trap", 3, 0.5f);
  w.zone("Trap", 7, 0.5f);
  EnemyControllerBase* shell = w.enemy("Snail", 0, 0.5f);
  EnemyControllerBase* walker = w.enemy("Gorble", 9, 0.5f);
  w.steps(5);
  shell->DecreaseLife();
  shell->Slide(false);
  w.seconds(0.5);
  EXPECT_TRUE(shell->isDead());
  EXPECT_TRUE(shell->renderer()->flipY);
  w.seconds(0.6);
  EXPECT_FALSE(walker->isDead()) << "walked through its trap";
  EXPECT_LT(walker->entity().position().x, 6.0f);
}

TEST(EnemyShell, TwoSlidingShellsKillEachOther) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* a = w.enemy("Snail", -3, 0.5f);
  EnemyControllerBase* b = w.enemy("Turtle", 3, 0.5f);
  w.steps(5);
  a->DecreaseLife();
  b->DecreaseLife();
  a->Slide(false);
  b->Slide(true);
  // The shells start 6 apart and close at 38 units a second, so they meet after about 0.16
  // seconds. Both must die in that meeting, and both pay.
  w.seconds(0.5);
  EXPECT_TRUE(a->isDead());
  EXPECT_TRUE(b->isDead());
  EXPECT_EQ(w.probe->count("UpdateScoreText(100)"), 2);
}

TEST(EnemyShell, AWalkerMeetingASlidingShellDoesNotTurn) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* shell = w.enemy("Snail", -4, 0.5f);
  EnemyControllerBase* walker = w.enemy("Worm", 0, 0.5f);
  w.steps(5);
  shell->DecreaseLife();
  shell->Slide(false);
  bool turned = false;
  w.stepUntil(
      [&] {
        // Keeps a turn that happened at any step on the way. Looking only at the end would miss a
        // walker that turned and then turned back.
        turned = turned || walker->isFlipped();
        return walker->isDead();
      },
      50);
  EXPECT_TRUE(walker->isDead());
  EXPECT_FALSE(turned);
}

}  // namespace
}  // namespace leap
