// The creatures that live by their bodies and lives: the frog's jumps, the octopus's bursts, the sea bomb's
// bang, the spider and its thread; and every creature template's sensor, hit by a player's bullet.
#include <gtest/gtest.h>

#include "enemies/enemy_frog.h"
#include "enemies/enemy_ghost.h"
#include "enemies/enemy_octopus.h"
#include "enemies/enemy_sea_bomb.h"
#include "enemies/enemy_spider.h"
#include "enemy_world.h"
#include "platform/physics/physics.h"
#include "player/bullet_controller.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::EnemyWorld;

float yOf(const EnemyControllerBase* e) { return e->entity().position().y; }

TEST(CreatureFrog, JumpsEveryThreeSecondsAndSitsStillBetween) {
  EnemyWorld w;
  w.ground(-30, 30, 0);
  EnemyControllerBase* e = w.enemy("Frog", 0, 0.5f);
  ASSERT_NE(e, nullptr);
  w.seconds(2.9);
  EXPECT_NEAR(e->entity().position().x, 0, 0.01f) << "sitting";
  EXPECT_TRUE(e->isPaused());
  w.seconds(0.2);
  EXPECT_GT(e->body()->velocity().y, 0) << "the first jump, 3 s after the start";
  EXPECT_FALSE(e->isPaused());
  EXPECT_EQ(w.shown(e), "enemies/frog_jump_0");
  w.seconds(1.5);
  const float landedX = e->entity().position().x;
  EXPECT_LT(landedX, -1) << "it jumped the way it faces: left";
  EXPECT_TRUE(e->isPaused()) << "landed";
  EXPECT_FLOAT_EQ(e->body()->velocity().x, 0);
  w.seconds(1);
  EXPECT_FLOAT_EQ(e->entity().position().x, landedX) << "still on the ground";
  EXPECT_NE(w.shown(e).find("frog_walk"), std::string::npos);
}

TEST(CreatureFrog, AFrogKilledInTheAirJumpsNoMore) {
  EnemyWorld w;
  w.ground(-30, 30, 0);
  EnemyControllerBase* e = w.enemy("Frog", 0, 0.5f);
  ASSERT_NE(e, nullptr);
  w.steps(1);
  ASSERT_TRUE(w.stepUntil([&] { return e->body()->velocity().y > 1; }, 200));
  auto* frog = e->entity().getComponent<EnemyFrog>();
  ASSERT_NE(frog, nullptr);
  EXPECT_TRUE(frog->isInvoking("Jump"));
  e->flipAfterDieByBullet = false;  // dies where it is and fades: its body stays to be watched
  e->DieFlipVertical(false);
  Ref<Entity> ref = &e->entity();
  w.steps(1);
  EXPECT_FALSE(frog->isInvoking("Jump"));
  w.seconds(1.5);  // still fading: nothing of it is pending
  ASSERT_TRUE(ref.get());
  EXPECT_FALSE(frog->isInvoking());
  w.seconds(1);
  EXPECT_FALSE(ref.get()) << "faded out and removed";
}

TEST(CreatureOctopus, BurstsUpTowardsThePlayerOrFromDeepBelow) {
  struct Case {
    const char* name;
    float octopusY, heroY;
    bool bursts;
  };
  // The view's half height is 5.5: "deep" is below -4.125.
  const Case cases[] = {
      {"deep below the view's centre, the player lower still", -5, -8, true},
      {"above the deep line, the player below", -3, -8, false},
      {"below the player", -3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyWorld w;
    w.ground(-30, 30, c.heroY);
    EnemyControllerBase* e = w.enemy("Octopus", 0, c.octopusY);
    PlayerController* hero = w.hero(3, c.heroY);
    ASSERT_TRUE(e && hero);
    bool burst = false;
    for (int i = 0; i < 10 && !burst; ++i) {
      w.steps(1);
      burst = e->body()->velocity().y > 20;
    }
    EXPECT_EQ(burst, c.bursts);
    if (burst) {
      // Towards the player, 3 units to the right: 3 x 11 / 7.8125 sideways.
      EXPECT_NEAR(e->body()->velocity().x, 3 * 11 / 7.8125f, 0.05f);
      EXPECT_EQ(w.shown(e), "enemies/octopus_walk_1");
    } else {
      EXPECT_LT(e->body()->velocity().y, 0) << "sinking";
    }
  }
}

TEST(CreatureSeaBomb, BobsAndGoesOffWithABangWhenShot) {
  EnemyWorld w;
  EnemyControllerBase* e = w.enemy("SeaBomb", 3, 0.55f);
  auto* bomb = e->entity().getComponent<EnemySeaBomb>();
  ASSERT_TRUE(e && bomb);
  w.seconds(1.0);
  EXPECT_NEAR(yOf(e), 0.55f + 1.5f, 0.05f);
  ASSERT_TRUE(w.spawn("Bullet", 0, yOf(e)));
  ASSERT_TRUE(w.stepUntil([&] { return e->lifes < 1; }, 50));
  w.steps(1);
  EXPECT_TRUE(bomb->exploded());
  const float y = yOf(e);
  w.seconds(0.5);
  EXPECT_FLOAT_EQ(yOf(e), y) << "the bob stopped";
  EXPECT_EQ(w.probe->count("PlayExplosionSound"), 1);
  EXPECT_EQ(w.probe->count("UpdateScoreText(100)"), 1);
}

TEST(CreatureSpider, ClimbsOnlyWithTwoLivesAndDropsWithOne) {
  struct Case {
    int lifes;
    bool climbs;
  };
  for (const Case& c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.lifes);
    EnemyWorld w;
    w.ground(-30, 30, -6);
    EnemyControllerBase* e = w.enemy("Spider", 2, -2);
    ASSERT_NE(e, nullptr);
    e->lifes = c.lifes;
    auto* spider = e->entity().getComponent<EnemySpider>();
    Entity* web = e->entity().find("Web");
    ASSERT_TRUE(spider && web);
    w.steps(1);
    EXPECT_EQ(spider->dropped(), !c.climbs) << "a one-life spider drops in its first frame";
    EXPECT_EQ(web->activeSelf(), c.climbs);
    w.seconds(1);
    if (c.climbs) {
      EXPECT_GT(yOf(e), -2) << "climbing towards 4.125";
      EXPECT_TRUE(e->body()->isKinematic()) << "moved by its climb";
    } else {
      EXPECT_LT(yOf(e), -3) << "falling";
      EXPECT_EQ(e->body()->bodyType, BodyType::Dynamic);
    }
  }
}

TEST(CreatureSpider, AShotCutsTheThreadTheSpiderDropsAndDiesOnceWhenKilled) {
  EnemyWorld w;
  w.ground(-30, 30, -6);
  EnemyControllerBase* e = w.enemy("Spider", 3, -5);
  ASSERT_NE(e, nullptr);
  Entity* web = e->entity().find("Web");
  Ref<Entity> webRef = web;
  w.steps(1);
  // A shot at the thread above the spider.
  ASSERT_TRUE(w.spawn("Bullet", 0, web->position().y));
  ASSERT_TRUE(w.stepUntil([&] { return !webRef.get(); }, 50));
  w.steps(1);
  EXPECT_EQ(e->lifes, 1);
  EXPECT_TRUE(e->entity().getComponent<EnemySpider>()->dropped());
  w.seconds(1.5);
  EXPECT_NEAR(yOf(e), -5.6f, 0.2f) << "on the ground";
  EXPECT_EQ(w.probe->count("UpdateScoreText(100)"), 0);
  Ref<Entity> ref = &e->entity();
  e->DecreaseLife();  // a stomp
  w.seconds(3);
  EXPECT_FALSE(ref.get());
  EXPECT_EQ(w.probe->count("UpdateScoreText(100)"), 1) << "paid once, also when its thread goes with it";
}

// Every creature template answers a hero landing on it as its kind should: most die, the spiny ones hurt, the
// spider only loses its hold.
TEST(CreatureTemplates, EachCreatureAnswersALandingHeroByItsKind) {
  struct Case {
    const char* templ;
    bool heroBounces, heroHurt;
    int lifesAfter;
  };
  const Case cases[] = {
      {"Bee", true, false, 0},        {"Bird", true, false, 0},     {"VerticalBird", true, false, 0},
      {"Frog", true, false, 0},       {"Ghost", true, false, 0},    {"FlyingFish", true, false, 0},
      {"SeaFish", true, false, 0},    {"Octopus", true, false, 0},  {"Spider", true, false, 1},
      {"Cactus", false, true, 1},     {"SeaBomb", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    EnemyWorld w;
    GameManager::Instance().bonusMapPosition = -100;
    w.ground(-50, 50, -3);
    EnemyControllerBase* e = w.enemy(c.templ, 5, 0.5f);
    ASSERT_NE(e, nullptr);
    // Held where it is: the hero must find it where it was placed.
    if (auto* g = e->entity().getComponent<EnemyGhost>()) g->startWhenDistance = -100;
    w.steps(1);
    if (Rigidbody2D* rb = e->body(); rb && !rb->isKinematic()) rb->setGravityScale(0);
    e->movementVelocity = 0;
    if (Rigidbody2D* rb = e->body()) rb->setVelocity({0, 0});
    PlayerController* hero = w.stomp(e);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(w.probe->count("PlayEnemyStompSound"), c.heroBounces ? 1 : 0);
    EXPECT_EQ(hero->lifes, c.heroHurt ? 1 : 2);
    EXPECT_EQ(e->lifes, c.lifesAfter);
  }
}

// Every creature template: its sensor reports a player's bullet to its enemy, which dies and pays.
TEST(CreatureTemplates, EverySensorHearsABulletAndTheCreatureDies) {
  for (const char* templ : {"Bee", "Bird", "VerticalBird", "Cactus", "SeaFish", "FlyingFish", "Frog", "Ghost",
                            "Octopus", "SeaBomb", "Spider"}) {
    SCOPED_TRACE(templ);
    EnemyWorld w;
    GameManager::Instance().bonusMapPosition = -100;  // the sea fish's water area lies all around
    EnemyControllerBase* e = w.enemy(templ, 3, 0.55f);
    ASSERT_NE(e, nullptr);
    // Kept where it is: a ghost would come down, an octopus sink.
    if (auto* g = e->entity().getComponent<EnemyGhost>()) g->startWhenDistance = -100;
    if (auto* r = e->body(); r && e->entity().getComponent<EnemyOctopus>()) r->setGravityScale(0);
    w.steps(1);
    Ref<Entity> shot = w.spawn("Bullet", 0, 0.55f);
    ASSERT_TRUE(shot.get());
    EXPECT_TRUE(w.stepUntil([&] { return e->lifes < 1; }, 40));
    EXPECT_GE(w.probe->count("UpdateScoreText(100)"), 1);
  }
}

}  // namespace
}  // namespace leap
