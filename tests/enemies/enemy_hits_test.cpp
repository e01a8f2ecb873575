// Projectiles, the other deaths and their scores, blocks from below, and shooting.
#include <gtest/gtest.h>

#include <set>

#include "enemy_world.h"
#include "player/bullet_controller.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::EnemyWorld;

// A projectile template copied at (x, y); with no hero in the world it flies right.
Ref<Entity> shoot(EnemyWorld& w, const std::string& templ, float x, float y) { return w.spawn(templ, x, y); }

// A shot is spent once its entity is gone or its controller has begun the particle burst. Both
// have to be checked, because an exploding bullet still exists. A live entity without a
// BulletController counts as unspent.
bool spent(const Ref<Entity>& shot) {
  Entity* e = shot.get();
  if (!e) return true;
  const BulletController* b = e->getComponent<BulletController>();
  return b && b->particleStarted;  // exploding: it was disabled
}

// Each case gets a fresh world, with the shot starting at x 0 and flying right at a Gorble placed
// at x 3. The shot must end in every case; the table lists only what happens to the enemy.
TEST(EnemyHits, ABulletSpendsItselfOnEveryEnemyAndHurtsThoseItMay) {
  struct Case {
    const char* name;
    void (*setup)(EnemyControllerBase&);
    // Not compared when removedAtOnce is set, because the enemy can no longer be read by then. The
    // same goes for flipped.
    int lifesAfter;
    bool flipped, removedAtOnce;
    int points;
  };
  const Case cases[] = {
      {"a walker flips over and falls", [](EnemyControllerBase&) {}, 0, true, false, 100},
      {"bulletproof", [](EnemyControllerBase& e) { e.isKillableByBullet = false; }, 1, false, false, 0},
      {"not killable at all", [](EnemyControllerBase& e) { e.isKillable = false; }, 1, false, false, 0},
      {"blinking after a hit",
       [](EnemyControllerBase& e) {
         // Two lives less the one taken here leave one, and the blink is running when the bullet
         // arrives. An unchanged count of 1 shows that the bullet took nothing.
         e.lifes = 2;
         e.animateWhenDecreaseLife = true;
         e.DecreaseLife();
       },
       1, false, false, 0},
      {"tough: a bullet costs one life",
       [](EnemyControllerBase& e) {
         // With firstBulletKill off, the bullet takes the count from 3 to 2, and nothing is paid
         // because nothing died.
         e.lifes = 3;
         e.firstBulletKill = false;
       },
       2, false, false, 0},
      {"removed at once, unpaid", [](EnemyControllerBase& e) { e.DestroyImmediatelyAfterDie = true; }, 1, false, true,
       0},
      {"dies where it stands", [](EnemyControllerBase& e) { e.flipAfterDieByBullet = false; }, 0, false, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy("Gorble", 3, 0.5f);
    // The raw pointer e dangles once the enemy is destroyed, so removal is tested through this
    // reference, which then gives null.
    Ref<Entity> ref = &e->entity();
    w.steps(3);
    c.setup(*e);
    Ref<Entity> shot = shoot(w, "Bullet", 0, 0.55f);
    // The step limit keeps the loop finite if the shot never hits; the expectation below then
    // reports it.
    w.stepUntil([&] { return spent(shot); }, 20);
    EXPECT_TRUE(spent(shot));
    if (c.removedAtOnce) {
      EXPECT_FALSE(ref.get());
    } else {
      ASSERT_TRUE(ref.get());
      EXPECT_EQ(e->lifes, c.lifesAfter);
      EXPECT_EQ(e->renderer()->flipY, c.flipped);
    }
    // Counts the calls that show exactly 100, so one payment gives 100 and a double payment gives
    // 200, which fails.
    EXPECT_EQ(w.probe->count("UpdateScoreText(100)") * 100, c.points);
  }
}

TEST(EnemyHits, EveryHazardStopsABulletAndOnlyTheSnowmanFallsToIt) {
  // A hazard's sensor passes the shot on like a creature's: the shot is spent on it, and only a hazard its
  // template lets a bullet kill (the snowman) dies of it, paying its score.
  struct Case {
    const char* templ;
    bool dies;
  };
  const Case cases[] = {{"Chain", false}, {"ChainLong", false}, {"Fireball", false},
                        {"Saw", false},   {"FallingBlock", false}, {"Cannon", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.stillHazard(c.templ, 3, 0.7f);
    ASSERT_NE(e, nullptr);
    Ref<Entity> shot = shoot(w, "Bullet", 0, 0.55f);
    // Holds the last x at which the shot was still flying. Being spent is not enough, as the shot
    // might have passed through and ended further on; staying below 3, the hazard's own x, rules
    // that out.
    float furthest = 0;
    w.stepUntil(
        [&] {
          if (Entity* b = shot.get(); b && !spent(shot)) furthest = b->position().x;
          return spent(shot);
        },
        40);
    EXPECT_TRUE(spent(shot));
    EXPECT_LT(furthest, 3.0f) << "the shot flew on through the " << c.templ;
    EXPECT_EQ(e->lifes < 1, c.dies);
    EXPECT_EQ(w.probe->count("UpdateScoreText(100)"), c.dies ? 1 : 0);
  }
}

TEST(EnemyHits, TheFlipAndFallDeathThrowsTheBodyUpAwayFromItsFacing) {
  for (bool facingRight : {false, true}) {
    SCOPED_TRACE(facingRight ? "facing right" : "facing left");
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy("Gorble", 3, 0.5f);
    Ref<Entity> ref = &e->entity();
    w.steps(3);
    if (facingRight) e->Flip();
    e->DieFlipVertical(false);
    EXPECT_EQ(w.probe->count("PlayEnemyDeadSound"), 1);
    EXPECT_TRUE(e->renderer()->flipY);
    EXPECT_TRUE(e->collider()->isTrigger);
    Vec2 v = e->body()->velocity();
    EXPECT_FLOAT_EQ(v.x, facingRight ? -4.0f : 4.0f);
    EXPECT_FLOAT_EQ(v.y, 10);
    // With gravity at 9.81, a body starting at y 0.5 with speed 10 is near y 5.6 after one second
    // and near y -24.6 after 3.5 seconds. It therefore still exists at the first check and is
    // below the removal height of -14 by the second.
    w.seconds(1);
    EXPECT_TRUE(ref.get());
    w.seconds(2.5);
    EXPECT_FALSE(ref.get()) << "fell through the ground and out of the world";
  }
}

// The expected points are absolute totals, so each case relies on its new world starting with a
// score of zero. Reading the total instead of counting calls lets one case cover two payments,
// such as 100 + 100 for the death without a flip.
TEST(EnemyHits, DeathScoresByTheWayTheEnemyDies) {
  struct Case {
    const char* name;
    void (*setup)(EnemyControllerBase&);
    bool quiet;
    int points;
  };
  const Case cases[] = {
      {"flip and fall", [](EnemyControllerBase&) {}, false, 100},
      {"no flip: Die pays and so does the flip death", [](EnemyControllerBase& e) { e.flipAfterDieByBullet = false; },
       false, 200},
      {"no flip, a shell: the shell's fall pays nothing of its own",
       [](EnemyControllerBase& e) {
         // Without the flip the death goes through Die, and canSlide makes the enemy a shell. Only
         // one of the two payments of the case above remains, hence 100 and not 200.
         e.flipAfterDieByBullet = false;
         e.canSlide = true;
       },
       false, 100},
      {"no flip, removed at once",
       [](EnemyControllerBase& e) {
         e.flipAfterDieByBullet = false;
         e.DestroyImmediatelyAfterDie = true;
       },
       false, 100},
      {"a boss", [](EnemyControllerBase& e) { e.isBoss = true; }, false, 7000},
      {"burnt: no death sound", [](EnemyControllerBase&) {}, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy("Gorble", 3, 0.5f);
    w.steps(3);
    c.setup(*e);
    e->DieFlipVertical(c.quiet);
    w.steps(2);
    EXPECT_EQ(GameManager::Instance().score, c.points);
    EXPECT_EQ(w.probe->count("PlayEnemyDeadSound"), c.quiet ? 0 : 1);
  }
}

TEST(EnemyHits, DeathsThatDropTheBodyOrPlayTheirFrames) {
  // A plain death that drops the body under gravity, through the ground.
  {
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy("Gorble", 3, 0.5f);
    Ref<Entity> ref = &e->entity();
    w.steps(3);
    e->fallDownAfterDie = true;
    // The Gorble has a single life, so this one call kills it.
    e->DecreaseLife();
    EXPECT_EQ(EnemyWorld::shown(e), "enemies/gorble_die_0");
    w.seconds(0.5);
    // Half a second of free fall covers about 1.2 units, from y 0.5 to about -0.7. After two
    // seconds in all it is about 19.6 units, which is past the removal height.
    EXPECT_LT(e->entity().position().y, -0.5f) << "falls through the ground";
    EXPECT_FLOAT_EQ(e->renderer()->color.a, 1) << "no fade";
    w.seconds(1.5);
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(GameManager::Instance().score, 100);
  }
  // Several death frames play in order, 0.2 s each, then the enemy goes unless it is to stay.
  for (bool stays : {false, true}) {
    SCOPED_TRACE(stays ? "stays" : "goes");
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy("Dier", 3, 0.5f);
    Ref<Entity> ref = &e->entity();
    w.steps(3);
    e->dontDestroyWhenDie = stays;
    e->DecreaseLife();
    // The first death frame is set inside DecreaseLife itself, so it is recorded before any step
    // runs.
    std::vector<std::string> frames{EnemyWorld::shown(e)};
    // The count bounds the loop for the enemy that stays, whose reference never becomes null.
    for (int i = 0; i < 40 && ref.get(); ++i) {
      w.steps(1);
      // The reference is tested again because the step just run may have destroyed the enemy. Only
      // changes are stored, so a frame held for many steps is listed once.
      if (ref.get() && frames.back() != EnemyWorld::shown(e)) frames.push_back(EnemyWorld::shown(e));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"enemies/bee_die_0", "enemies/bird_die_0", "enemies/frog_die_0"}));
    EXPECT_EQ(ref.get() != nullptr, stays);
    EXPECT_EQ(GameManager::Instance().score, 100);
  }
}

TEST(EnemyHits, ALaserKillLeavesTheEnemyFlashingUntilItIsGone) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.enemy("Gorble", 3, 0.5f);
  Ref<Entity> ref = &e->entity();
  w.steps(3);
  shoot(w, "Leaser", 3, 0.5f);
  w.steps(2);
  ASSERT_TRUE(e->isDead());
  EXPECT_TRUE(e->renderer()->flipY);
  EXPECT_EQ(GameManager::Instance().score, 100);
  w.seconds(2.2);  // past the 2 s after which a survivor stops flashing
  ASSERT_TRUE(ref.get());
  std::set<uint32_t> colours;
  for (int i = 0; i < 5; ++i) {
    w.steps(1);
    const Color c = e->renderer()->color;
    EXPECT_FLOAT_EQ(c.a, 1);
    // Packs the three 8-bit channels into one number so that the set counts distinct colours.
    // Asking for 4 out of 5 leaves room for one chance repeat.
    colours.insert(c.r8() << 16 | c.g8() << 8 | c.b8());
  }
  EXPECT_GE(colours.size(), 4u) << "a new colour every step";
  w.seconds(2);
  EXPECT_FALSE(ref.get());
}

TEST(EnemyHits, BeamsBurnOrFlashASurvivorForTwoSeconds) {
  struct Case {
    const char* beam;
    bool burns;
  };
  for (const Case& c : {Case{"Leaser", false}, Case{"Fire_flame", true}}) {
    SCOPED_TRACE(c.beam);
    EnemyWorld w;
    w.ground(-50, 50, 0);
    EnemyControllerBase* e = w.enemy("Shooter", 3, 0.5f);
    e->canShot = false;
    // Almost still but not zero, because a horizontal speed of zero makes an enemy turn round.
    e->movementVelocity = 0.01f;
    // Plenty of lives, together with firstBulletKill off, let the enemy outlast the beam, so the
    // survivor's effects can be watched until they end.
    e->lifes = 1000;
    e->firstBulletKill = false;
    Entity* flamed = e->entity().find("Flamed");
    w.steps(3);
    shoot(w, c.beam, 3, 0.5f);
    w.steps(2);
    EXPECT_LT(e->lifes, 1000) << "the beam wears it down";
    EXPECT_EQ(e->randomColorsActive(), !c.burns);
    // The flame picture is a child that is shown and hidden by its scale: 4 while burning, 0
    // otherwise.
    EXPECT_EQ(flamed->localScale().x, c.burns ? 4.0f : 0.0f);
    EXPECT_EQ(w.probe->count("Play__firespellSound") > 0, c.burns);
    if (c.burns) {
      EXPECT_EQ(e->renderer()->color, (Color{0, 0, 0, 1}));
    }
    w.seconds(2.1);
    EXPECT_FALSE(e->randomColorsActive());
    EXPECT_EQ(e->renderer()->color, Color::white());
    EXPECT_EQ(flamed->localScale().x, 0.0f);
  }
}

TEST(EnemyHits, AFlameKillIsSilentButForTheFire) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.enemy("Gorble", 3, 0.5f);  // no "Flamed" picture
  w.steps(3);
  shoot(w, "Fire_flame", 3, 0.5f);
  w.steps(2);
  EXPECT_TRUE(e->isDead());
  EXPECT_EQ(w.probe->count("PlayEnemyDeadSound"), 0);
  EXPECT_EQ(w.probe->count("Play__firespellSound"), 0);
  // Unlike the burning survivor in the test above, which turns black, this enemy keeps its normal
  // colour.
  EXPECT_EQ(e->renderer()->color, Color::white());
}

TEST(EnemyHits, ABlockBumpedFromBelowKillsWhatWalksOnIt) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* walker = w.enemy("Gorble", 3, 0.5f);
  EnemyControllerBase* shell = w.enemy("Snail", -3, 0.5f);
  w.steps(3);
  // The first hit turns the snail into a shell instead of killing it, which is why it can still be
  // expected alive at the end.
  shell->DecreaseLife();  // a resting shell is kinematic: blocks do not reach it
  w.zone("BlockTrigger", 3, 0.5f);
  w.zone("BlockTrigger", -3, 0.5f);
  w.steps(2);
  EXPECT_TRUE(walker->isDead());
  EXPECT_TRUE(walker->renderer()->flipY);
  EXPECT_FALSE(shell->isDead());
}

TEST(EnemyHits, WithoutHudOrMusicTheEnemyStillDies) {
  EnemyWorld w;
  // Both references are dropped after the world has set them up and before the enemy dies, so the
  // death has to cope with their absence and no call may reach the probe.
  GameManager::Instance().gameMenusController.reset();
  GameManager::Instance().MusicManager.reset();
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.enemy("Gorble", 3, 0.5f);
  w.steps(3);
  e->DieFlipVertical(false);
  w.steps(2);
  EXPECT_TRUE(e->isDead());
  EXPECT_TRUE(w.probe->calls.empty());
}

TEST(EnemyShooting, AShooterFiresAtTheEndOfEverySecondWalkCycle) {
  EnemyWorld w;
  w.ground(-50, 50, 0);
  EnemyControllerBase* e = w.enemy("Shooter", 3, 0.5f);
  std::vector<Entity*> stones;
  // Rebuilds the list from the live root entities on each call, so no pointer to a destroyed stone
  // is kept between steps.
  auto countStones = [&] {
    stones.clear();
    for (Entity* x : w.world->roots())
      if (x->name == "Stone(Clone)") stones.push_back(x);
    return stones.size();
  };
  // What the shooter shows, and when a stone appears, in order.
  std::vector<std::string> events;
  size_t known = 0;
  Vec3 firstAt{}, shooterAt{};
  // Stops at 13 events, the length of the expected list, or after 150 steps if the shooter falls
  // short.
  for (int i = 0; i < 150 && events.size() < 13; ++i) {
    w.steps(1);
    if (countStones() > known) {
      // Both positions are taken in the step in which the first stone appears, before its flight
      // or the shooter's walk can spoil the comparison with the offset.
      if (known == 0) {
        firstAt = stones[0]->position();
        shooterAt = e->entity().position();
      }
      known = stones.size();
      events.push_back("stone");
    }
    std::string shown = EnemyWorld::shown(e);
    // Drops the folder, so "enemies/gorble_walk_1" becomes "gorble_walk_1".
    shown = shown.substr(shown.find('/') + 1);
    // After a "stone" entry the current picture is listed even if it has not changed. The
    // "gorble_walk_1" expected right after each stone therefore shows that the walk is back in the
    // very step that released it.
    if (events.empty() || events.back() != shown) events.push_back(shown);
  }
  // The first walk call ends a cycle at once; the third cycle end turns to shooting. The shot turn goes on from
  // the walk's frame index, so with two walk frames it shows only the last of its three frames, which releases
  // the stone one frame time later; the walk picks up again at once.
  const std::vector<std::string> expected{"gorble_walk_1", "gorble_walk_0", "gorble_walk_1", "gorble_walk_0",
                                          "gorble_walk_1", "cactus_die_0",  "stone",         "gorble_walk_1",
                                          "gorble_walk_0", "gorble_walk_1", "cactus_die_0",  "stone",
                                          "gorble_walk_1"};
  EXPECT_EQ(events, expected);
  EXPECT_NEAR(firstAt.x, shooterAt.x - 0.5f, 1e-3) << "at its offset";
  EXPECT_NEAR(firstAt.y, shooterAt.y + 0.25f, 1e-3);
  EXPECT_EQ(firstAt.z, 0);
}

}  // namespace
}  // namespace leap
