// Hazards and enemy projectiles: fire chains, fireballs, saws, falling blocks, cannon balls and stones, with
// their motion, their sounds and what they do to the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "../objects/platform_world.h"
#include "enemies/enemy_cannon_ball.h"
#include "enemies/enemy_chain.h"
#include "enemies/enemy_falling_block.h"
#include "enemies/enemy_fireball.h"
#include "enemies/enemy_saw.h"
#include "enemies/enemy_stone.h"
#include "platform/physics/physics.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::PlatformWorld;

// Angles wrap after a full turn, so two readings are compared with turned() and not by
// subtraction: from 350 to 10 is a turn of 20, not -340.
float angleZ(const Entity& e) { return e.localRotation().eulerAngles().z; }
// The smallest signed turn from a to b, in degrees.
float turned(float a, float b) { return std::remainder(b - a, 360.0f); }

TEST(EnemyChain, AStaticChainTurnsClockwiseAtItsTemplateSpeedOnceStarted) {
  PlatformWorld w;
  // With the camera this far off, the chain at x 0 is out of view and must not turn yet.
  w.cameraAt(200);
  Entity* e = w.spawn("Chain", 0, 0);
  auto* chain = e->getComponent<EnemyChain>();
  chain->StaticSpeed = true;
  chain->rotateAngle = 1;
  // Created with random values; a static chain keeps the template's: put them back as a template would.
  Entity* tpl = w.world->loadTemplate("Chain", nullptr);
  EnemyChain* t = tpl->getComponent<EnemyChain>();
  // The flag has to be on the template before the copy is made, because a chain draws its random
  // speed while it is being created, before any frame has run.
  t->StaticSpeed = true;
  Entity* s = w.world->instantiate(*tpl, Vec3{0, 0, 0}, Quat{});
  auto* sc = s->getComponent<EnemyChain>();
  EXPECT_FLOAT_EQ(sc->rotateAngle, 1);
  EXPECT_EQ(sc->turnSense(), 1);
  w.seconds(1);
  EXPECT_FLOAT_EQ(angleZ(*s), 0) << "waits for the camera";
  w.cameraAt(0);
  // Two frames let the chain notice the camera before the first angle is read, so only steady
  // turning is measured: 2 s at 1 degree a second gives -2.
  w.steps(2);
  const float a0 = angleZ(*s);
  w.seconds(2);
  EXPECT_NEAR(turned(a0, angleZ(*s)), -2.0f, 0.1f) << "clockwise: the angle decreases";
}

TEST(EnemyChain, AChainDrawsItsSenseAndASpeedOfFiftyToSeventyNineDegrees) {
  int clockwise = 0, counter = 0;
  // One seed shows only one sense of turning, so twelve are tried and both senses must turn up.
  // The seed is set before the spawn because the draw happens there.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    PlatformWorld w;
    w.world->services().random->seed(seed);
    Entity* e = w.spawn("ChainLong", 0, 0);
    auto* c = e->getComponent<EnemyChain>();
    EXPECT_GE(c->rotateAngle, 50);
    EXPECT_LE(c->rotateAngle, 79);
    // The drawn speed is a whole number of degrees.
    EXPECT_EQ(c->rotateAngle, std::floor(c->rotateAngle));
    (c->turnSense() == 1 ? clockwise : counter)++;
    w.steps(3);
    const float a0 = angleZ(*e);
    w.seconds(1);
    // A sense of 1 lowers the angle, hence the minus sign. The tolerance is about one frame's turn
    // at the top speed: 79 * 0.02 = 1.58 degrees.
    EXPECT_NEAR(turned(a0, angleZ(*e)), -c->rotateAngle * static_cast<float>(c->turnSense()), 1.5f);
  }
  EXPECT_GT(clockwise, 0);
  EXPECT_GT(counter, 0);
}

TEST(EnemyFireball, LeapsFromBelowTheViewToThreeQuartersUpWhereverTheMapPutsIt) {
  for (float mapY : {-7.0f, 0.0f, 4.0f}) {
    SCOPED_TRACE(mapY);
    PlatformWorld w;
    w.camera->setPosition({0, -3, -10});  // the game's camera looks at y -3
    Entity* e = w.spawn("Fireball", 2, mapY);
    auto* f = e->getComponent<EnemyFireball>();
    const float ortho = 5.5f;
    // Both heights follow from the camera, not from mapY: the rest is -3 - 6.875 = -9.875, below
    // the view's lower edge at -8.5, and the top is -3 + 4.125 = 1.125.
    EXPECT_FLOAT_EQ(f->restY(), -3 - 1.25f * ortho);
    EXPECT_FLOAT_EQ(f->topY(), -3 + 0.75f * ortho);
    EXPECT_GE(f->firstDelay(), 0);
    EXPECT_LE(f->firstDelay(), 1);
    e->setPosition({2, mapY, 0});  // where the builder puts it after creating it
    w.steps(1);
    EXPECT_FLOAT_EQ(e->position().y, f->restY());
    float top = -100, bottom = 100;
    bool fellHeadFirst = false;
    // Even with the longest first delay of 1 s the second leap is over after 1 + 4 + 2 = 7 s,
    // inside the 8 s watched.
    for (int i = 0; i < 50 * 8; ++i) {  // two leaps: each 1 s up, 1 s down, then 2 s of rest
      w.steps(1);
      top = std::max(top, e->position().y);
      bottom = std::min(bottom, e->position().y);
      const auto* r = e->getComponent<SpriteRenderer>();
      // The flip counts only well above the resting height, so a sprite turned over while it rests
      // does not pass for a fall.
      if (r->flipY && e->position().y > f->restY() + 1) fellHeadFirst = true;
    }
    EXPECT_NEAR(top, f->topY(), 1e-3f);
    EXPECT_NEAR(bottom, f->restY(), 1e-3f);
    EXPECT_TRUE(fellHeadFirst);
  }
}

TEST(EnemySaw, SpinsItsAngleEveryFrame) {
  PlatformWorld w;
  Entity* e = w.spawn("Saw", 0, 0);
  const float per = e->getComponent<EnemySaw>()->rotateAngle;
  EXPECT_GT(per, 0);
  w.frames(1);
  const float a0 = angleZ(*e);
  w.frames(10);
  // The turn is per frame, not per second. turned() returns at most 180 degrees, so this
  // comparison works only while the template's angle is 18 or less.
  EXPECT_NEAR(turned(a0, angleZ(*e)), 10 * per, 1e-2f);
  w.world->setTimeScale(0);
  w.frames(5);
  EXPECT_NEAR(turned(a0, angleZ(*e)), 10 * per, 1e-2f) << "still while the game is paused";
}

TEST(EnemyFallingBlock, StaysUpWhileTheHeroIsMoreThanFourUnitsAwaySidewaysWhateverTheHeight) {
  PlatformWorld w;
  w.ground(-30, 30, -7);
  Entity* b = w.spawn("FallingBlock", 0, 2);
  auto* fb = b->getComponent<EnemyFallingBlock>();
  // 4.3 to the side is just outside the trigger distance of four; the move to 3.9 below is just
  // inside it.
  PlayerController* hero = w.hero(4.3f, -7);
  hero->lifes = 2;
  w.seconds(1);
  EXPECT_FALSE(fb->Started());
  EXPECT_FLOAT_EQ(b->position().y, 2);
  EXPECT_EQ(b->getComponent<SpriteRenderer>()->sprite, w.sprite("enemies/fblock_fall"));
  hero->entity().setPosition({3.9f, -7, 0});  // nine units below, but within four sideways
  w.steps(2);
  EXPECT_TRUE(fb->Started());
}

TEST(EnemyFallingBlock, LandsAsHarmlessGroundWithItsThud) {
  PlatformWorld w;
  w.ground(-30, 30, -7);
  Entity* b = w.spawn("FallingBlock", 0, -2);
  auto* fb = b->getComponent<EnemyFallingBlock>();
  // The reference is taken before the fall, so that the trigger's removal can be checked after
  // landing without touching a destroyed entity.
  Ref<Entity> trigger = fb->trigger;
  ASSERT_TRUE(trigger);
  // Three units to the side is near enough to start the fall, yet clear of the block's path.
  PlayerController* hero = w.hero(3, -7);
  hero->lifes = 2;
  ASSERT_TRUE(w.stepUntil([&] { return fb->landed(); }, 100));
  w.steps(1);
  EXPECT_EQ(b->tag, "Physics");
  EXPECT_EQ(b->layer, 0);
  EXPECT_EQ(b->getComponent<Rigidbody2D>()->bodyType, BodyType::Static);
  EXPECT_EQ(b->getComponent<EnemyControllerBase>()->lifes, 0);
  EXPECT_FALSE(w.alive(trigger));
  EXPECT_EQ(b->getComponent<SpriteRenderer>()->sprite, w.sprite("enemies/fblock_landed"));
  EXPECT_EQ(w.soundsOf("PlayFallingBlockSound"), 1);
  // The hero climbs onto it and stands there unhurt.
  hero->entity().setPosition({b->position().x, b->position().y + 0.8f, 0});
  // He was put 0.8 above the block's centre and should come to rest at 0.475, so he has to drop
  // the last stretch and be held up by the block.
  w.seconds(1);
  EXPECT_GT(hero->feetContact, 0);
  EXPECT_NEAR(hero->entity().position().y, b->position().y + 0.475f, 0.05f);
  EXPECT_EQ(hero->lifes, 2);
}

// Frames as the engine runs them: the world's frame, then the visibility pass of the renderers.
void seenFrames(PlatformWorld& w, RenderSystem& rs, int n) {
  // The visibility pass comes after the frame, so it judges the positions which that frame
  // produced.
  for (int i = 0; i < n; ++i) {
    w.world->frame(0.02f);
    rs.cull();
  }
}

TEST(EnemyCannonBall, FliesLeftWithItsSoundOnScreenAndIsGoneOnceNoCameraSeesIt) {
  PlatformWorld w;
  RenderSystem rs(*w.world, nullptr);
  Entity* ball = w.spawn("CannonBall", 3, -2);
  Ref<Entity> ref = ball;
  // No frame has run yet: the sound is asked for while the ball is being created.
  EXPECT_EQ(w.soundsOf("PlayClip(cannonBallClip)"), 1);
  seenFrames(w, rs, 2);
  ASSERT_TRUE(w.alive(ref));
  EXPECT_FLOAT_EQ(ball->getComponent<Rigidbody2D>()->velocity().x, -EnemyCannonBall::kSpeed);
  const float a0 = angleZ(*ball);
  seenFrames(w, rs, 3);
  // Three frames at 5 degrees each, with the angle rising.
  EXPECT_NEAR(turned(a0, angleZ(*ball)), 15, 1e-2f);
  // 10 units a second: past the left edge of the view (9.5 from the camera) after about 1.3 s.
  int frames = 5;
  while (w.alive(ref) && frames < 200) seenFrames(w, rs, 1), ++frames;
  EXPECT_FALSE(w.alive(ref));
  // The count includes the five frames already run above. From x 3 to the edge at -9.5 is 12.5
  // units, or about 63 frames at 0.2 a frame; the upper limit leaves room for the ball's own
  // width.
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 80);
}

TEST(EnemyCannonBall, OneMadeOffScreenIsSilentAndGoneInItsFirstFrames) {
  PlatformWorld w;
  RenderSystem rs(*w.world, nullptr);
  // The view ends at x 9.5, so this ball is never seen; it must go without having been on screen
  // first.
  Ref<Entity> ref = w.spawn("CannonBall", 40, -2);
  EXPECT_EQ(w.soundsOf("PlayClip(cannonBallClip)"), 0);
  seenFrames(w, rs, 3);
  EXPECT_FALSE(w.alive(ref));
}

TEST(EnemyStone, DropsAtFifteenWithItsSoundOnScreenAndIsRemovedBelowTheLevel) {
  PlatformWorld w;
  Ref<Entity> stone = w.spawn("Stone", 2, 3);
  Ref<Entity> far = w.spawn("Stone", 30, 3);
  EXPECT_EQ(w.soundsOf("PlayEnemyStoneSound"), 1) << "only the one on screen";
  w.steps(2);
  EXPECT_FLOAT_EQ(stone.get()->getComponent<Rigidbody2D>()->velocity().y, -EnemyStone::kSpeed);
  // There is no ground in this world, so the stones can only end by falling too low. At 0.3 units
  // a step, 100 steps cover 30 units.
  ASSERT_TRUE(w.stepUntil([&] { return !w.alive(stone) && !w.alive(far); }, 100));
}

TEST(EnemyStone, BreaksOnTheGroundAndFallsPastCreatures) {
  // Over the ground it is gone on reaching it, never under it; a creature below does not stop it.
  PlatformWorld w;
  w.ground(-30, 30, -1);
  // With no movement of its own the creature stays under the stone dropped at x 6.
  w.enemy("Gorble", 6, -0.5f)->movementVelocity = 0;
  Ref<Entity> onGround = w.spawn("Stone", 2, 3);
  Ref<Entity> onCreature = w.spawn("Stone", 6, 3);
  float lowest = 3, lowestOverCreature = 3;
  // The lowest heights are recorded while the stones exist, since a removed stone has no position
  // left to read. The result is not needed: the checks below tell which stone remained.
  w.stepUntil(
      [&] {
        if (Entity* e = onGround.get()) lowest = std::min(lowest, e->position().y);
        if (Entity* e = onCreature.get()) lowestOverCreature = std::min(lowestOverCreature, e->position().y);
        return !w.alive(onGround) && !w.alive(onCreature);
      },
      50);
  EXPECT_FALSE(w.alive(onGround));
  // The ground's top is at -1 and a stone falls 0.3 a step, so a stone that breaks on contact
  // cannot get as deep as -1.5.
  EXPECT_GT(lowest, -1.5f) << "it went into the ground";
  EXPECT_FALSE(w.alive(onCreature));
  EXPECT_LT(lowestOverCreature, -0.4f) << "the creature stopped it";
  EXPECT_GT(lowestOverCreature, -1.5f) << "the ground under the creature did not";
}

TEST(StoneBird, DropsAStoneStraightDownAfterOpeningItsClawsAndStopsWhenDead) {
  PlatformWorld w;
  w.ground(-30, 30, -6);
  EnemyControllerBase* bird = w.enemy("StoneBird", 2, 2);
  ASSERT_NE(bird, nullptr);
  struct Drop {
    double t;
    Vec3 at, birdAt;
    bool warned;  // the open claws were shown within the half second before
  };
  std::vector<Drop> drops;
  std::unordered_set<EntityHandle> seen;  // handles: a broken stone's slot is used again by the next
  // Starts far enough back that a drop before any warning counts as unwarned: even at t = 0 the
  // gap is 10 s, not half a second.
  double lastWarning = -10;
  for (int i = 0; i < 50 * 6; ++i) {
    w.steps(1);
    const double t = (i + 1) * 0.02;
    if (PlatformWorld::shown(bird) == "enemies/stonebird_drop_0") lastWarning = t;
    // A stone stays in the world for many frames, but insert() reports a handle as new only once,
    // so each stone is noted in the frame it first appears.
    for (Entity* e : w.world->roots())
      if (e->getComponent<EnemyStone>() && seen.insert(e->handle()).second)
        drops.push_back({t, e->position(), bird->entity().position(), t - lastWarning <= 0.5});
  }
  // Three drops give two intervals to compare, and the loop reads drops[1], so the test must stop
  // here if there are fewer.
  ASSERT_GE(drops.size(), 3u);
  for (size_t i = 0; i < drops.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(drops[i].warned) << "no open claws before the drop";
    EXPECT_NEAR(drops[i].at.x, drops[i].birdAt.x, 0.1f) << "straight under the bird";
    // Accepts a stone from level with the bird to 0.7 below it, as it may already have fallen for
    // a frame when it is first noticed.
    EXPECT_NEAR(drops[i].at.y, drops[i].birdAt.y - 0.35f, 0.35f);
    if (i > 0) {
      // Times are known only to a frame of 0.02 s, so an interval may be one frame off without
      // breaking the beat.
      EXPECT_NEAR(drops[i].t - drops[i - 1].t, drops[1].t - drops[0].t, 0.03) << "a steady beat";
      EXPECT_GT(drops[i].t - drops[i - 1].t, 1.2);
      EXPECT_LT(drops[i].t - drops[i - 1].t, 2.2);
    }
  }
  // A dead bird drops nothing more.
  bird->DieFlipVertical(false);
  // Stones still falling are already in the set, so only a new one can raise its size. The 3 s
  // watched are longer than the longest beat allowed above, 2.2 s.
  const size_t before = seen.size();
  for (int i = 0; i < 50 * 3; ++i) {
    w.steps(1);
    for (Entity* e : w.world->roots())
      if (e->getComponent<EnemyStone>()) seen.insert(e->handle());
  }
  EXPECT_EQ(seen.size(), before);
}

TEST(Cannon, TheSnowmanFiresCannonBallsToTheLeft) {
  PlatformWorld w;
  w.ground(-30, 30, -1);
  Entity* c = w.spawn("Cannon", 5, -1);
  ASSERT_NE(c, nullptr);
  int balls = 0;
  // Stops at the first frame with a ball, so its position is read close to the muzzle; 8 s without
  // one fails the test.
  for (int i = 0; i < 50 * 8 && balls == 0; ++i) {
    w.steps(1);
    for (Entity* e : w.world->entities())
      if (e->getComponent<EnemyCannonBall>() && e->name.rfind("CannonBall", 0) == 0) {
        ++balls;
        EXPECT_LT(e->position().x, 5);
      }
  }
  EXPECT_GT(balls, 0);
}

// What each hazard does to a hero who walks into it: a big hero shrinks, a small one dies.
TEST(Hazards, EveryHazardHurtsByTheCommonRules) {
  struct Case {
    const char* templ;
    Vec2 at;
  };
  // Each position brings the hazard to the hero at x 3: some overlap him, the ball starts to his
  // right and flies left, and the stone and the block come down from above.
  const Case cases[] = {{"Saw", {3, -6.5f}},     {"Chain", {3, -6.7f}},  {"ChainLong", {3, -6.7f}},
                        {"Fireball", {3, 0}},    {"CannonBall", {3.4f, -6.4f}}, {"Stone", {3, -4}},
                        {"FallingBlock", {3, -4}}};
  for (const Case& c : cases) {
    for (int lifes : {2, 1}) {
      SCOPED_TRACE(std::string(c.templ) + " lifes " + std::to_string(lifes));
      PlatformWorld w;
      // At y -3 the view reaches down to -8.5 and takes in the ground at -7. From y 0 it would end
      // at -5.5, above the hero.
      w.camera->setPosition({0, -3, -10});
      w.ground(-30, 30, -7);
      PlayerController* hero = w.hero(3, -7);
      hero->lifes = lifes;
      // A hero just made is protected for a moment.
      ASSERT_TRUE(w.stepUntil([&] { return !hero->isProtected; }, 300));
      // Spawned only once the protection is over; a ball or stone that met a protected hero would
      // be gone before it could hurt him.
      w.spawn(c.templ, c.at.x, c.at.y);
      // Stops at the first hurt, so the checks see the result of a single contact. The 6 s allowed
      // cover a fireball's delay of up to 1 s.
      w.stepUntil([&] { return hero->lifes != lifes || hero->isDead; }, 300);
      if (lifes == 2) {
        EXPECT_EQ(hero->lifes, 1);
        EXPECT_FALSE(hero->isDead);
      } else {
        EXPECT_TRUE(hero->isDead);
      }
    }
  }
}

}  // namespace
}  // namespace leap
