// The hero's projectiles from the range: where they appear, how they fly, and how each kind ends.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "player/bullet_controller.h"
#include "player/weapons_fixture.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::WeaponsEnv;

// These tests fire the hero's weapons in a loaded range, find the new copy by its template name
// and watch it until it is spent or gone. Time passes through env.steps, env.frames and
// env.seconds, so the waits are chosen to fall between two events of a projectile's life. A copy
// that may be destroyed meanwhile is held as a Ref<Entity>, which turns false once the entity is
// gone. That separates a spent shot still showing its effect from a removed one. Explosions are
// counted through the sounds recorded by env.music().
BulletController* shotOf(Entity* e) { return e ? e->getComponent<BulletController>() : nullptr; }

class Projectiles : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = env.loadAndSettle();
    // A fatal failure here makes the test framework skip the test body, so the tests use hero
    // without checking it.
    ASSERT_NE(hero, nullptr);
  }
  // A solid block of the range (tag "Physics" unless told otherwise).
  Entity* wall(float x, float y, Vec2 size, const char* tag = "Physics") {
    Entity* w = env.world().create("Wall");
    w->tag = tag;
    w->layer = env.world().layerIndex("Ground");
    w->setPosition({x, y, 0});
    w->addComponent<BoxCollider2D>()->size = size;
    return w;
  }
  // Null means none or more than one copy, so a null check on the result also catches a doubled
  // shot.
  Entity* only(const char* templateName) {
    auto c = env.copies(templateName);
    return c.size() == 1 ? c[0] : nullptr;
  }
  WeaponsEnv env;
  PlayerController* hero = nullptr;
};

TEST_F(Projectiles, ProjectileKindComesFromTheCopysName) {
  using K = BulletController::Kind;
  EXPECT_EQ(BulletController::kindOf("Boom(Clone)"), K::Bomb);
  EXPECT_EQ(BulletController::kindOf("Fire_flame(Clone)"), K::Flame);
  EXPECT_EQ(BulletController::kindOf("Leaser(Clone)"), K::Laser);
  EXPECT_EQ(BulletController::kindOf("Bullet(Clone)"), K::Bullet);
}

// Stands in for an enemy: spends every active projectile that touches its sensor, as enemies do.
class ShotTarget final : public ComponentT<ShotTarget> {
 public:
  LEAP_TYPE(ShotTarget)
  int hits = 0;
  static void describe(TypeBuilder<ShotTarget>&) {}
  // Runs again for as long as the two touch. Disable clears isActive on a bullet, so later calls
  // return early and hits stays at 1. A beam stays active after Disable and would be counted on
  // every call.
  void onTriggerStay2D(Collider2D& other) override {
    auto* b = other.entity().getComponent<BulletController>();
    if (other.entity().tag != "Bullet" || !b || !b->isActive) return;
    ++hits;
    b->Disable();
  }
};
LEAP_COMPONENT(ShotTarget)

struct FacingCase {
  bool left;
  // Signed x velocity in units a second, negative to the left.
  float speed;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of FacingCase.
void PrintTo(const FacingCase& c, std::ostream* os) {
  *os << (c.left ? "facing left" : "facing right") << ", speed " << c.speed;
}

class BulletFacing : public Projectiles, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(BulletFacing, BulletLeavesFromTheRightHandAndFliesTheWayTheHeroFaces) {
  hero->Flip(GetParam().left);
  const Vec3 p = hero->entity().position();
  hero->ShotBullet();
  Entity* b = only("Bullet");
  ASSERT_NE(b, nullptr);
  // Read before any time passes, because at 25 units a second a single step would already exceed
  // the tolerance.
  EXPECT_NEAR(b->position().x, p.x + 0.71f, 1e-4f) << "always right of the hero's position";
  EXPECT_NEAR(b->position().y, p.y + 1.4f, 1e-4f);
  env.frames(1);
  BulletController* bc = shotOf(b);
  ASSERT_NE(bc, nullptr);
  EXPECT_TRUE(bc->isActive);
  EXPECT_EQ(bc->initVelocity, GetParam().speed);
  // About 2.5 units of flight, far too short to leave the view.
  env.seconds(0.1);
  EXPECT_EQ(b->getComponent<Rigidbody2D>()->velocity().x, GetParam().speed) << "nothing slowed it yet";
}

INSTANTIATE_TEST_SUITE_P(Projectiles, BulletFacing, ::testing::Values(FacingCase{false, 25}, FacingCase{true, -25}));

TEST_F(Projectiles, BulletBouncesAlongTheFloorThenBurstsAtAWallAndIsGoneWhenItsSparksEnd) {
  // The box is centred on x 14, so its near face is at 13.5. The full-speed check below stops at
  // 12.5, which leaves a unit for the bullet's own size.
  wall(14, 3, {1, 6});
  hero->ShotBullet();
  Ref<Entity> b = only("Bullet");
  ASSERT_TRUE(b);
  env.frames(1);
  auto* rb = b->getComponent<Rigidbody2D>();
  bool bounced = false;
  // Up to the wall it hops on the ground at full speed.
  for (int i = 0; i < 200 && b && shotOf(b.get())->isActive; ++i) {
    // A bounce shows as exactly 8 upwards, so the speed is sampled after every single step; a
    // longer stride could miss it.
    if (rb->velocity().y == 8.0f) bounced = true;
    if (b->position().x < 12.5f) {
      EXPECT_EQ(rb->velocity().x, 25.0f);
    }
    env.steps(1);
  }
  ASSERT_TRUE(b) << "burst, not destroyed, when it meets the wall";
  EXPECT_TRUE(bounced);
  BulletController* bc = shotOf(b.get());
  EXPECT_FALSE(bc->isActive);
  EXPECT_TRUE(bc->particleStarted);
  // A burst bullet is hidden through its alpha and frozen as a kinematic body, while the entity
  // lives on to carry the sparks.
  EXPECT_EQ(b->getComponentInChildren<SpriteRenderer>()->color.a, 0.0f);
  EXPECT_EQ(rb->bodyType, BodyType::Kinematic);
  EXPECT_TRUE(b->getComponentInChildren<ParticleSystem>()->isAlive());
  EXPECT_GT(b->position().x, 12.5f);
  env.seconds(0.6);  // the sparks live 0.35 s
  EXPECT_FALSE(b);
}

TEST_F(Projectiles, BulletIsGoneOnceItLeavesTheView) {
  hero->Flip(true);
  hero->ShotBullet();
  Ref<Entity> b = only("Bullet");
  env.frames(1);
  // The camera is at x 9.5 and shows 19 units: the bullet is removed just past x 0.
  for (int i = 0; i < 150 && b; ++i) {
    EXPECT_GE(b->position().x, -0.6f);
    env.steps(1);
  }
  EXPECT_FALSE(b);
}

TEST_F(Projectiles, AnEnemySpendsABulletOnce) {
  Entity* enemy = env.world().create("Target");
  enemy->tag = "Enemy";
  enemy->setPosition({6, 1, 0});
  auto* box = enemy->addComponent<BoxCollider2D>();
  box->size = {1, 3};
  // As a sensor the box does not block the bullet, so only ShotTarget's call to Disable can stop
  // it there.
  box->isTrigger = true;
  auto* target = enemy->addComponent<ShotTarget>();
  hero->ShotBullet();
  Ref<Entity> b = only("Bullet");
  // From x 2.71 to the sensor's face at 5.5 takes about 0.11 s. At 0.4 s there have been many more
  // steps of contact that could count a second hit, yet the 0.35 s of sparks are not over, so the
  // bullet still exists.
  env.seconds(0.4);
  ASSERT_TRUE(b);
  EXPECT_EQ(target->hits, 1) << "a spent bullet is inactive, so it hurts nothing more";
  EXPECT_TRUE(shotOf(b.get())->particleStarted);
  EXPECT_LT(std::fabs(b->position().x - 6), 1.5f) << "it stopped where it hit";
}

TEST_F(Projectiles, BombRollsForTwoSecondsLiesStillOneThenExplodesAndIsGoneAnotherLater) {
  hero->Shot_Boom();
  Ref<Entity> bomb = only("Boom");
  ASSERT_TRUE(bomb);
  EXPECT_NEAR(bomb->position().x, hero->entity().position().x + 0.71f, 1e-4f);
  env.frames(1);
  BulletController* bc = shotOf(bomb.get());
  auto* rb = bomb->getComponent<Rigidbody2D>();
  EXPECT_EQ(bc->initVelocity, 5.0f);
  bool hopped = false;
  const double t0 = env.world().time().time;
  // 2.4 s lies between the end of the roll at 2 s and the explosion at 3 s. Single steps are
  // needed to catch the hop speed of exactly 8.
  while (env.world().time().time < t0 + 2.4) {
    if (rb->velocity().y == 8.0f) hopped = true;
    env.steps(1);
  }
  EXPECT_TRUE(hopped) << "it bounces on the ground while it rolls";
  // 2.71 is the throwing point, the hero's x of 2 plus the 0.71 offset.
  const float rolled = bomb->position().x - 2.71f;
  EXPECT_GT(rolled, 7.0f) << "about 5 units a second for 2 s";
  EXPECT_TRUE(bc->ForceBoomMovementstop);
  EXPECT_EQ(rb->velocity().x, 0.0f);
  EXPECT_FALSE(env.music()->has("PlayExplosionSound")) << "the fuse burns for 1 s";

  env.seconds(0.8);  // 3.2 s after the throw
  EXPECT_NEAR(bomb->position().x - 2.71f, rolled, 0.05f) << "lies still";
  EXPECT_EQ(env.music()->count("PlayExplosionSound"), 1);
  EXPECT_EQ(bomb->getComponentInChildren<Animator>()->currentState(), "bombExposionAnimation");
  ASSERT_TRUE(bomb);
  // Now 4.2 s after the throw, past the explosion's end at about 4 s.
  env.seconds(1.0);
  EXPECT_FALSE(bomb);
}

TEST_F(Projectiles, BombStopsAtAPhysicsColliderSurfaceAndExplodesASecondLaterOnlyOnce) {
  // The near face is at x 4.5, which the bomb reaches from 2.71 at 5 units a second in about 0.36
  // s. It then explodes near 1.4 s and is gone near 2.4 s.
  wall(5, 1, {1, 2}, "PhysicsCollider");
  hero->Shot_Boom();
  Ref<Entity> bomb = only("Boom");
  env.seconds(1.0);
  BulletController* bc = shotOf(bomb.get());
  ASSERT_TRUE(bc->ForceBoomMovementstop) << "stopped at the wall well before 2 s";
  env.seconds(1.2);
  EXPECT_EQ(env.music()->count("PlayExplosionSound"), 1) << "the roll timer lights no second fuse";
  // This reaches 3.7 s, beyond the 3 s at which a fuse lit by the 2 s roll timer would sound a
  // second explosion.
  env.seconds(1.5);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(env.music()->count("PlayExplosionSound"), 1);
}

TEST_F(Projectiles, AnEnemyTouchExplodesTheBombAtOnceAndTheFuseDoesNotExplodeItAgain) {
  hero->Shot_Boom();
  Ref<Entity> bomb = only("Boom");
  env.seconds(0.5);
  // Called directly in place of an enemy's contact, half a second into the roll.
  shotOf(bomb.get())->Disable();
  EXPECT_EQ(env.music()->count("PlayExplosionSound"), 1);
  env.seconds(0.9);
  ASSERT_TRUE(bomb) << "the explosion shows for 1 s";
  // At 4.4 s the normal 2 s roll and 1 s fuse would both have run out, so a second explosion would
  // have been counted.
  env.seconds(3);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(env.music()->count("PlayExplosionSound"), 1);
}

TEST_F(Projectiles, ABombAtATime) {
  GameManager::Instance().BombVal = 4;
  hero->StartWalk(false);
  hero->Shot_Boom();
  EXPECT_FALSE(hero->walkActivated) << "the hero stops to throw";
  // No time passes between the two throws, so the first bomb still exists and blocks this one.
  hero->Shot_Boom();
  EXPECT_EQ(env.copies("Boom").size(), 1u);
  EXPECT_EQ(GameManager::Instance().BombVal, 3) << "a refused throw uses nothing";
}

struct BeamCase {
  const char* name;
  // A plain function pointer, so the lambdas passed in must not capture anything.
  void (*fire)(PlayerController&);
  // Distance ahead is unsigned: the test subtracts it when the hero faces left and adds it when he
  // faces right.
  float ahead, up, scaleY;
  // A pointer to member lets one test body check FlameVal for the flame and LeaserVal for the
  // laser.
  int GameManager::*counter;
};

void PrintTo(const BeamCase& c, std::ostream* os) {
  *os << c.name << ", " << c.ahead << " ahead, " << c.up << " up, scale y " << c.scaleY;
}

class Beams : public Projectiles, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(Beams, OneBeamAtATimePointingTheWayTheHeroFacesForOneSecond) {
  const BeamCase& c = GetParam();
  GameManager& gm = GameManager::Instance();
  // Member access binds tighter than .*, so this reads as gm.*(c.counter).
  gm.*c.counter = 3;
  hero->Flip(true);
  const Vec3 p = hero->entity().position();
  c.fire(*hero);
  c.fire(*hero);
  auto beams = env.copies(c.name);
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_EQ(gm.*c.counter, 2) << "the refused second press uses nothing";
  Ref<Entity> beam = beams[0];
  EXPECT_NEAR(beam->position().x, p.x - c.ahead, 1e-4f);
  EXPECT_NEAR(beam->position().y, p.y + c.up, 1e-4f);
  EXPECT_EQ(beam->localScale().x, -5.0f);
  EXPECT_EQ(beam->localScale().y, c.scaleY);
  env.frames(1);
  shotOf(beam.get())->Disable();
  EXPECT_TRUE(shotOf(beam.get())->isActive) << "a beam is not spent by what it hits";
  env.seconds(0.5);
  ASSERT_TRUE(beam);
  EXPECT_NEAR(beam->position().y, p.y + c.up, 1e-3f) << "it does not fall";
  // With the 0.5 s above this makes 1.1 s, just past the beam's life of one second.
  env.seconds(0.6);
  EXPECT_FALSE(beam);

  hero->Flip(false);
  c.fire(*hero);
  auto again = env.copies(c.name);
  ASSERT_EQ(again.size(), 1u) << "a new one once the first is gone";
  EXPECT_EQ(again[0]->localScale().x, 5.0f);
  EXPECT_NEAR(again[0]->position().x, p.x + c.ahead, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Projectiles, Beams,
                         ::testing::Values(BeamCase{"Fire_flame", [](PlayerController& h) { h.Shot_Fire_flame(); }, 3, 1, 4,
                                                    &GameManager::FlameVal},
                                           BeamCase{"Leaser", [](PlayerController& h) { h.Shot_Leaser(); }, 4, 0.7f, 2,
                                                    &GameManager::LeaserVal}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Projectiles, LaserFollowsTheHeroWhileFlameStaysWhereItWasLit) {
  hero->Shot_Leaser();
  hero->Shot_Fire_flame();
  Ref<Entity> laser = only("Leaser");
  Ref<Entity> flame = only("Fire_flame");
  const float flameX = flame->position().x;
  env.frames(1);
  Vec3 p = hero->entity().position();
  hero->entity().setPosition({p.x + 2, p.y, p.z});
  env.steps(3);
  // The expected x is taken from the hero after the steps, so it holds even if he drifts a little.
  // Facing right, the laser sits 4 ahead.
  EXPECT_NEAR(laser->position().x, hero->entity().position().x + 4, 1e-3f);
  EXPECT_NEAR(flame->position().x, flameX, 1e-3f);
}

}  // namespace
}  // namespace leap
