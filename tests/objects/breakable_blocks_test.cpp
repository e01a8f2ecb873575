// Breakable and crumbling blocks on the shipped templates: who breaks what, what a bonus-holding block gives,
// the coin block's three-second window, and how a crumbling block wears away under the feet.
#include <gtest/gtest.h>

#include "objects/destroy_block.h"
#include "objects/stand_destroy_block.h"
#include "objects_fixture.h"
#include "platform/physics/physics.h"

namespace leap::test {
namespace {

// A hero on the ground under one breakable block. The power level is written straight into the
// field, and a hero that could not be made is tolerated here so that a test can report it.
struct BreakWorld {
  ObjectsWorld w;
  PlayerController* pc = nullptr;
  DestroyBlock* b = nullptr;
  explicit BreakWorld(int lifes) {
    w.ground(-5, 5, -6);
    pc = w.hero(0, -6);
    b = w.make<DestroyBlock>("DestroyBlock", {0, -2, 0});
    if (pc) pc->lifes = lifes;
  }
  // Sets the upward speed anew each time, because the steps between two hits change it and a
  // falling head would not count.
  void hit() {
    pc->rigid->setVelocity({0, 4});
    b->TriggerEnter2D(ObjectsWorld::head(pc));
  }
};

TEST(BreakableBlocks, ASmallHeroOnlyBumpsAPlainBlock) {
  BreakWorld s(1);
  ASSERT_TRUE(s.pc && s.b);
  // The 0.4 s between hits lets each bump finish, so all six must be answered with a sound.
  for (int i = 0; i < 6; ++i) {
    s.hit();
    s.w.seconds(0.4);
  }
  EXPECT_TRUE(s.b->isActive());
  EXPECT_EQ(s.w.count("DestroyBlock"), 1);
  EXPECT_EQ(s.w.count("BrickPiece"), 0);
  EXPECT_EQ(s.w.probe->count("PlayHitBlockSound"), 6);
  EXPECT_EQ(GameManager::Instance().coins, 0);
}

TEST(BreakableBlocks, ABigHeroSmashesItIntoFourPiecesAndItIsGoneSoonAfter) {
  for (int lifes : {2, 3}) {
    SCOPED_TRACE(lifes);
    BreakWorld s(lifes);
    s.b->spriteType = 2;
    // Run after spriteType is set, so that anything start() takes from it sees 2. The pieces must
    // then show the picture with the same number.
    s.b->start();
    s.hit();
    EXPECT_TRUE(s.w.probe->has("PlayBlockDestroySound"));
    EXPECT_FALSE(s.b->isActive());
    ASSERT_EQ(s.w.count("BrickPiece"), 4);
    for (Entity* e : s.w.world->entities())
      if (e->name == "BrickPiece(Clone)") {
        EXPECT_EQ(ObjectsWorld::shown(e), "blocks/brick_piece_2");
      }
    // The block is inactive at once but stays in the world for a moment: still there after 0.1 s,
    // gone by 0.24 s.
    s.w.seconds(0.1);
    EXPECT_EQ(s.w.count("DestroyBlock"), 1);
    s.w.seconds(0.14);
    EXPECT_EQ(s.w.count("DestroyBlock"), 0);
    s.w.seconds(3);
    EXPECT_EQ(s.w.count("BrickPiece"), 0) << "the pieces fell out of the level";
  }
}

TEST(BreakableBlocks, ABonusHoldingBlockGivesItsBonusAndStays) {
  // Level 2 would smash a plain block, so this case shows that holding a bonus takes precedence
  // over the hero's strength.
  for (int lifes : {1, 2}) {
    SCOPED_TRACE(lifes);
    BreakWorld s(lifes);
    s.b->hasBonus = true;
    s.b->type = Enums::Diamond;
    s.hit();
    s.w.seconds(0.5);
    EXPECT_EQ(s.w.count("DestroyBlock"), 1);
    EXPECT_EQ(s.w.count("Diamond"), 1);
    EXPECT_EQ(s.w.count("BrickPiece"), 0);
    EXPECT_FALSE(s.b->isActive());
    EXPECT_EQ(ObjectsWorld::shown(s.b->entity().find("Picture")), "blocks/brick_used_0");
  }
}

TEST(BreakableBlocks, ACoinBlockPaysPerHitForThreeSecondsThenOneLastCoin) {
  BreakWorld s(2);
  s.b->hasBonus = true;
  s.b->type = Enums::Coin;
  // The hits fall at 0, 0.5, 1, 1.5 and 2 s, all inside the window, and each pays one coin.
  for (int i = 0; i < 5; ++i) {
    s.hit();
    s.w.seconds(0.5);
  }
  EXPECT_EQ(GameManager::Instance().coins, 5);
  EXPECT_TRUE(s.b->isActive());
  s.w.seconds(0.6);  // 3.1 s after the first hit
  // The end of the window does not close the block by itself. This hit still pays, and it is the
  // one that turns the block off.
  s.hit();
  EXPECT_EQ(GameManager::Instance().coins, 6) << "one more after the window";
  EXPECT_FALSE(s.b->isActive());
  s.w.seconds(0.5);
  s.hit();
  EXPECT_EQ(GameManager::Instance().coins, 6) << "and then it is empty";
  EXPECT_EQ(s.w.count("DestroyBlock"), 1);
}

// ---- crumbling ----

struct CrumbleWorld {
  ObjectsWorld w;
  PlayerController* pc = nullptr;
  Stand_Destroy_Block* b = nullptr;
  CrumbleWorld() {
    w.ground(-5, 5, -6);
    pc = w.hero(0, -6);
    b = w.make<Stand_Destroy_Block>("StandBlock", {0, -2, 0});
  }
  // The contacts are handed over directly while the hero stands on the ground four units lower, so
  // a test decides exactly when a landing or a leaving happens.
  void land() { b->TriggerEnter2D(ObjectsWorld::feet(pc)); }
  void leave() { b->TriggerExit2D(ObjectsWorld::feet(pc)); }
  std::string frame() { return ObjectsWorld::shown(b->entity().find("Picture")); }
};

TEST(CrumblingBlocks, WearsOneFramePerDelayAndGoesAfterTheLast) {
  CrumbleWorld c;
  ASSERT_TRUE(c.pc && c.b);
  const int n = static_cast<int>(c.b->sprites.size());
  ASSERT_EQ(n, 4);
  c.land();
  // Checks the pictures at 0.3, 0.6 and 0.9 s. The fourth delay ends at 1.2 s, so the block is
  // still there at 1.18 and gone at 1.22.
  for (int f = 1; f < n; ++f) {
    c.w.seconds(0.3);
    EXPECT_EQ(c.frame(), "blocks/crumble_" + std::to_string(f));
  }
  EXPECT_EQ(c.w.probe->count("PlayIceBlockSound"), n - 1);
  c.w.seconds(0.28);
  EXPECT_EQ(c.w.count("StandBlock"), 1);
  c.w.seconds(0.04);
  EXPECT_EQ(c.w.count("StandBlock"), 0) << "gone N x 0.3 s after the landing";
}

TEST(CrumblingBlocks, TwoLandingsWearItTwiceAsFast) {
  CrumbleWorld c;
  c.land();
  c.w.seconds(0.1);
  // The second landing starts its own count beside the first. The first wears at 0.3 and 0.6 s,
  // the second at 0.4 and 0.7 s, so picture 3 shows at 0.6 and the block goes at 0.7.
  c.land();
  c.w.seconds(0.5);  // 0.6 s after the first landing
  EXPECT_EQ(c.frame(), "blocks/crumble_3");
  c.w.seconds(0.14);
  EXPECT_EQ(c.w.count("StandBlock"), 0);
}

TEST(CrumblingBlocks, SteppingOffStopsTheWearAndStepsOnGoOnFromTheNextFrame) {
  CrumbleWorld c;
  c.land();
  c.w.seconds(0.1);
  // Leaving does not cancel the wear already under way: the first picture change still comes, and
  // then nothing follows.
  c.leave();
  c.w.seconds(1.5);
  EXPECT_EQ(c.frame(), "blocks/crumble_1") << "one frame for the short stand";
  // frame() is the next picture to show, one ahead of the visible one, so the next landing goes on
  // with picture 2.
  EXPECT_EQ(c.b->frame(), 2);
  c.land();
  c.w.seconds(0.32);
  EXPECT_EQ(c.frame(), "blocks/crumble_2");
  EXPECT_EQ(c.w.count("StandBlock"), 1);
}

TEST(CrumblingBlocks, ARunningHeroHopsAsItVanishesUnderHim) {
  ObjectsWorld w;
  auto* b = w.make<Stand_Destroy_Block>("StandBlock", {0, -2, 0});
  PlayerController* pc = w.hero(0.5f, -2);
  w.steps(10);
  ASSERT_GT(pc->feetContact, 0);
  pc->moveVelocity = pc->moveVelocityFast;
  // Stops on the very step in which the block goes, so the hop's speed is read before gravity has
  // worn it down. The limit of 100 steps keeps a block that never vanishes from hanging the test.
  for (int i = 0; i < 100 && w.count("StandBlock") == 1; ++i) w.steps(1);
  EXPECT_EQ(w.count("StandBlock"), 0);
  EXPECT_GT(pc->rigid->velocity().y, 3) << "the hop";
  w.steps(3);
  EXPECT_EQ(pc->feetContact, 0) << "nothing left under the feet";
  (void)b;
}

}  // namespace
}  // namespace leap::test
