// Bonus and hidden blocks on the shipped templates: which head contacts open them, what each content gives
// (by the hero's power level), and how the objects that come out behave.
#include <gtest/gtest.h>

#include "objects/block_bonus.h"
#include "objects/block_bonus_hidden.h"
#include "objects/mushroom_bonus.h"
#include "objects_fixture.h"
#include "platform/device/input.h"
#include "platform/physics/physics.h"

namespace leap::test {
namespace {

// Overwrites the whole velocity, x included, so a TriggerEnter2D called by hand right afterwards
// reads exactly this vertical speed.
void setVy(PlayerController* pc, float vy) { pc->rigid->setVelocity({0, vy}); }

// Calls the trigger handler directly after setting the speed, and no step runs in between, so
// gravity cannot change the value under test. Each case gets its own world, which keeps the sound
// and coin counts at 0 or 1.
TEST(BonusBlocks, OpenOnlyForALivingHeadComingUp) {
  struct Case {
    const char* what;
    bool hidden;
    float vy;
    bool dead;
    bool head;
    bool opens;
  };
  // The two kinds differ at the edge. A visible block still opens at 0 and at -0.75, a head it has
  // just stopped, but not at -3, while a hidden one needs a head that is really rising and ignores
  // 0.
  const Case cases[] = {
      {"visible, rising", false, 5, false, true, true},
      {"visible, still in y", false, 0, false, true, true},
      {"visible, just stopped by it", false, -0.75f, false, true, true},
      {"visible, falling", false, -3, false, true, false},
      {"visible, dead hero", false, 5, true, true, false},
      {"visible, the feet", false, 5, false, false, false},
      {"hidden, rising", true, 5, false, true, true},
      {"hidden, still in y", true, 0, false, true, false},
      {"hidden, falling", true, -1, false, true, false},
      {"hidden, dead hero", true, 5, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectsWorld w;
    PlayerController* pc = w.hero(0, -6);
    ASSERT_NE(pc, nullptr);
    Entity* block = w.make(c.hidden ? "HiddenBlock" : "BonusBlock", {0, -2, 0});
    ASSERT_NE(block, nullptr);
    pc->isDead = c.dead;
    setVy(pc, c.vy);
    Collider2D& other = c.head ? ObjectsWorld::head(pc) : ObjectsWorld::feet(pc);
    bool active = true;
    if (c.hidden) {
      auto* b = block->getComponent<Block_Bonus_Hidden>();
      b->TriggerEnter2D(other);
      active = b->isActive();
      // A hidden block changes its edges, its near detectors and its picture together. All three
      // stay off after a refused contact, so the hero can still pass through it.
      EXPECT_EQ(block->find("Edges")->activeSelf(), c.opens) << "solid once found";
      EXPECT_EQ(block->find("NearDetectors")->activeSelf(), c.opens);
      EXPECT_EQ(block->find("Picture")->getComponent<SpriteRenderer>()->enabled(), c.opens) << "seen once found";
    } else {
      auto* b = block->getComponent<Block_Bonus>();
      b->TriggerEnter2D(other);
      active = b->isActive();
    }
    EXPECT_EQ(active, !c.opens);
    // An opened block of either kind ends on the same used picture, and a refused one must keep
    // the first picture of its own kind.
    EXPECT_EQ(ObjectsWorld::shown(block->find("Picture")), c.opens ? "blocks/bonus_used" : (c.hidden ? "blocks/hidden_0" : "blocks/bonus_0"));
    EXPECT_EQ(w.probe->count("PlayHitBlockSound"), c.opens ? 1 : 0);
    // No content is set on the block here, so the coin that comes out is the template's own
    // default.
    EXPECT_EQ(w.count("BlockCoin"), c.opens ? 1 : 0);
  }
}

TEST(BonusBlocks, AUsedBlockNeverReactsAgainAndAVisibleOneBumps) {
  ObjectsWorld w;
  PlayerController* pc = w.hero(0, -6);
  auto* b = w.make<Block_Bonus>("BonusBlock", {0, -2, 0});
  ASSERT_TRUE(pc && b);
  Entity* pic = b->entity().find("Picture");
  // The bump moves the Picture child, so its resting height has to be taken before the first hit.
  const float rest = pic->position().y;
  setVy(pc, 3);
  b->TriggerEnter2D(ObjectsWorld::head(pc));
  w.seconds(0.16);
  EXPECT_NEAR(pic->position().y, rest + 0.3f, 0.05f) << "up 0.3 half way through the bump";
  w.seconds(0.3);
  EXPECT_NEAR(pic->position().y, rest, 1e-4f) << "and back";
  // The steps above have changed the hero's speed. Without setting it again the second contact
  // could be refused as a falling head, and the test would pass without showing that the block is
  // used up.
  setVy(pc, 3);
  b->TriggerEnter2D(ObjectsWorld::head(pc));
  EXPECT_EQ(w.probe->count("PlayHitBlockSound"), 1);
  EXPECT_EQ(GameManager::Instance().coins, 1) << "one coin, from the first hit only";
}

// The contents are opened through Collision(), which takes no collider, so only the content type
// and the power level decide what appears.
TEST(BonusBlocks, EachContentComesOutAsItsTemplateWithTheTagThePlayerTakes) {
  struct Case {
    Enums::BonusType type;
    int lifes;
    const char* made;
    const char* tag;
  };
  // The mushroom content depends on the hero: level 1 gets a Mushroom, levels 2 and 3 a Flower.
  // Both carry the tag "Mushroom", so code that goes by the tag cannot tell them apart. The star's
  // tag is "Shield", not its own name.
  const Case cases[] = {
      {Enums::Coin, 1, "BlockCoin", "Untagged"},         {Enums::Diamond, 1, "Diamond", "Diamond"},
      {Enums::Star, 2, "Star", "Shield"},        {Enums::Mushroom, 1, "Mushroom", "Mushroom"},
      {Enums::Mushroom, 2, "Flower", "Mushroom"}, {Enums::Mushroom, 3, "Flower", "Mushroom"},
      {Enums::Baloon, 1, "Baloon", "BonusBaloon"},
  };
  for (bool hidden : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.made) + " at power level " + std::to_string(c.lifes) + (hidden ? ", hidden" : ""));
      ObjectsWorld w;
      PlayerController* pc = w.hero(0, -6);
      ASSERT_NE(pc, nullptr);
      // The power level has to be set before Collision(), since the choice between mushroom and
      // flower is made from it there.
      pc->lifes = c.lifes;
      // The block stands at x 3 and the hero at 0, so the position check at the end proves that
      // the object comes out at the block and not at the hero.
      Entity* block = w.make(hidden ? "HiddenBlock" : "BonusBlock", {3, -2, 0});
      if (hidden)
        block->getComponent<Block_Bonus_Hidden>()->type = c.type;
      else
        block->getComponent<Block_Bonus>()->type = c.type;
      setVy(pc, 3);
      if (hidden)
        block->getComponent<Block_Bonus_Hidden>()->Collision();
      else
        block->getComponent<Block_Bonus>()->Collision();
      Entity* made = w.first(c.made);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->tag, c.tag);
      // Looks for every other product too, so a block that gave two things at once would fail.
      for (const char* other : {"BlockCoin", "Diamond", "Star", "Mushroom", "Flower", "Baloon"})
        if (std::string(other) != c.made) {
          EXPECT_EQ(w.count(other), 0) << other;
        }
      EXPECT_EQ(made->position().x, 3);
    }
}

// There is no hero in this world: score, coin count and sound all come from the block's
// Collision() alone, before any time passes.
TEST(BonusBlocks, ACoinPaysAtOnceFliesUpAndGoes) {
  ObjectsWorld w;
  auto* b = w.make<Block_Bonus>("BonusBlock", {0, -2, 0});
  b->Collision();
  Entity* coin = w.first("BlockCoin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(GameManager::Instance().score, 50);
  EXPECT_EQ(GameManager::Instance().coins, 1);
  EXPECT_TRUE(w.probe->has("PlayCoinSound"));
  EXPECT_FLOAT_EQ(coin->position().y, 0) << "2 over the block at once";
  w.seconds(0.3);
  EXPECT_NEAR(coin->position().y, 2.8f, 0.05f);
  // Now 0.62 s after the hit. The coin removes itself, and nobody has to touch it.
  w.seconds(0.32);
  EXPECT_EQ(w.count("BlockCoin"), 0);
}

TEST(BonusBlocks, TheBalloonAlwaysStartsAt14AndStops6OverTheBlock) {
  // The end heights are 2, 5 and 9, so the drops are 12, 9 and 5 long. The same time checks hold
  // for all three, which means the descent takes a fixed time and not a fixed speed.
  for (float blockY : {-4.0f, -1.0f, 3.0f}) {
    SCOPED_TRACE(blockY);
    ObjectsWorld w;
    auto* b = w.make<Block_Bonus>("BonusBlock", {2, blockY, 0});
    b->type = Enums::Baloon;
    b->Collision();
    Entity* balloon = w.first("Baloon");
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->position().y, 14);
    EXPECT_EQ(balloon->position().x, 2);
    EXPECT_TRUE(w.probe->has("PlayBaloonSound"));
    auto* box = balloon->getComponent<BoxCollider2D>();
    // The collider must still be off at 1.9 s and on at 2.1 s, so it is switched on about when the
    // balloon arrives.
    w.seconds(1.9);
    EXPECT_FALSE(box->enabled()) << "not to be grabbed on the way down";
    w.seconds(0.2);
    EXPECT_FLOAT_EQ(balloon->position().y, blockY + 6);
    EXPECT_TRUE(box->enabled());
  }
}

TEST(BonusBlocks, TheDiamondRisesBobsAndIsGoneAfterTenSeconds) {
  ObjectsWorld w;
  auto* b = w.make<Block_Bonus>("BonusBlock", {0, -2, 0});
  b->type = Enums::Diamond;
  b->Collision();
  Entity* d = w.first("Diamond");
  ASSERT_NE(d, nullptr);
  // By now the rise is over: from the block at -2 the diamond has come up 3.2, to 1.2.
  w.seconds(1.0);
  EXPECT_NEAR(d->position().y, 1.2f, 0.05f);
  // Start values outside the possible range, so the first sample replaces both.
  float low = 99, high = -99;
  for (int i = 0; i < 100; ++i) {
    w.steps(1);
    low = std::min(low, d->position().y);
    high = std::max(high, d->position().y);
  }
  EXPECT_NEAR(high - low, 0.35f, 0.05f);
  // The rest height is the top of the bob, not its middle: the diamond swings between about 0.85
  // and 1.2.
  EXPECT_NEAR(high, 1.2f, 0.05f);
  w.seconds(7.9);
  EXPECT_EQ(w.count("Diamond"), 1);
  w.seconds(0.2);
  EXPECT_EQ(w.count("Diamond"), 0);
}

TEST(BonusBlocks, TheFlowerAndTheStarGrowTwoUpAndWait) {
  for (const char* tpl : {"Flower", "Star"}) {
    SCOPED_TRACE(tpl);
    ObjectsWorld w;
    // Made straight from the template, without a block, so the rise and the sound belong to the
    // object itself.
    Entity* e = w.make(tpl, {0, -2, 0});
    w.seconds(3);
    ASSERT_EQ(w.count(tpl), 1);
    EXPECT_FLOAT_EQ(e->position().y, 0);
    EXPECT_TRUE(w.probe->has("PlayMushroomAppearSound"));
  }
}

// ---- the mushroom on the ground ----

struct MushroomRun {
  ObjectsWorld w;
  MushroomBonus* m = nullptr;
  // The default wall at 100 is out of reach for a mushroom that walks at five for a few seconds.
  // Tests that want a turn pass a nearer one.
  explicit MushroomRun(float wallX = 100) {
    w.ground(-20, 40, -2);  // the block's top
    solidBox(*w.world, {wallX + 0.5f, 0}, {1, 8});
    m = w.make<MushroomBonus>("Mushroom", {0, -2, 0});  // out of a block whose top (its anchor) is at y -2
  }
  float x() const { return m->entity().position().x; }
};

TEST(Mushroom, RisesOutOfTheBlockThenWalksRightAtFive) {
  MushroomRun r;
  ASSERT_NE(r.m, nullptr);
  EXPECT_TRUE(r.w.probe->has("PlayMushroomAppearSound"));
  r.w.seconds(0.5);
  EXPECT_FALSE(r.m->box()->enabled()) << "no colliders while it rises";
  EXPECT_EQ(r.x(), 0);
  r.w.seconds(0.6);
  EXPECT_TRUE(r.m->box()->enabled());
  r.w.seconds(0.5);
  ASSERT_TRUE(r.m->isStarted());
  // Measured only once it is started, so the time spent rising does not count towards the walking
  // speed.
  const float x0 = r.x();
  r.w.seconds(1);
  EXPECT_NEAR(r.x() - x0, 5, 0.3f);
  EXPECT_NEAR(r.m->entity().position().y, -1.0f, 0.05f) << "its box's bottom on the ground";
}

TEST(Mushroom, TurnsBackAtAWall) {
  MushroomRun r(4);
  r.w.seconds(3);
  // An ASSERT, so the checks below do not follow the pointer to a mushroom that has been removed.
  ASSERT_EQ(r.w.count("Mushroom"), 1) << "a wall turns it, it does not stop it";
  EXPECT_FALSE(r.m->isGoingRight());
  EXPECT_LT(r.m->entity().position().x, 2.5f);
}

TEST(Mushroom, StuckInACornerOrFallenOutItIsRemoved) {
  {
    MushroomRun r;
    r.w.seconds(1.3);
    ASSERT_TRUE(r.m->isStarted());
    r.m->entity().getComponent<Rigidbody2D>()->setVelocity({0, 0});
    // A frame of zero length lets the mushroom notice its zero speed without giving it time to
    // move again.
    r.w.world->frame(0.0f);
    EXPECT_EQ(r.w.count("Mushroom"), 0) << "stopped dead";
  }
  {
    ObjectsWorld w;  // no ground: it drops away once it walks
    ASSERT_NE(w.make<MushroomBonus>("Mushroom", {0, -3, 0}), nullptr);
    w.seconds(1.2);
    ASSERT_EQ(w.count("Mushroom"), 1);
    w.seconds(2);
    EXPECT_EQ(w.count("Mushroom"), 0) << "fallen below -14";
  }
}

TEST(Mushroom, HopsAwayFromABumpUnderIt) {
  struct Case {
    float triggerX;
    float vx;
  };
  // The hop goes away from the bump's side: a bump at 5 turns a mushroom walking right to -5,
  // while one at -5 leaves it going at 5.
  for (Case c : {Case{5, -5}, Case{-5, 5}}) {
    MushroomRun r;
    r.w.seconds(1.3);
    Entity* bump = triggerZone(*r.w.world, "BlockTrigger", c.triggerX, -2);
    auto* rb = r.m->entity().getComponent<Rigidbody2D>();
    rb->setVelocity({5, 0});
    r.m->TriggerEnter2D(*bump->getComponent<BoxCollider2D>());
    EXPECT_EQ(rb->velocity().x, c.vx);
    EXPECT_EQ(rb->velocity().y, 9);
    // The same contact with a downward speed of 1 must leave that speed alone instead of setting
    // it to 9.
    rb->setVelocity({5, -1});
    r.m->TriggerEnter2D(*bump->getComponent<BoxCollider2D>());
    EXPECT_EQ(rb->velocity().y, -1) << "no hop while it is falling";
  }
}

}  // namespace
}  // namespace leap::test

namespace leap::test {
namespace {

// The whole road: a real jump (the jump key through the hero's key map) carries the head into the block's
// sensor, for the small hero and for the big one, whose taller body reaches it sooner.
TEST(BonusBlocks, AJumpFromTheGroundOpensTheBlockOverTheHero) {
  // No handler is called by hand here, so the sensor's place, the body height and the jump height
  // have to fit together.
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big" : "small");
    ObjectsWorld w;
    w.ground(-10, 10, -7.5f);
    auto* b = w.make<Block_Bonus>("BonusBlock", {0, -3.5f, 0});  // three over the ground, as the levels have them
    b->type = Enums::Mushroom;
    PlayerController* pc = w.hero(0.5f, -7.5f);
    ASSERT_NE(pc, nullptr);
    if (big) pc->IncreaseLifeTo(2);
    w.seconds(1);
    // The jump needs ground under the feet, so the second of settling before it, which also
    // follows the growth to level 2, must have ended in a contact.
    ASSERT_GT(pc->feetContact, 0);
    // Set the key, run a step, then end the input frame: the step has to see the press before the
    // frame is closed. The release below keeps the same order.
    w.input.setKey(Key::Space, true);
    w.steps(1);
    w.input.endFrame();
    w.seconds(0.4);
    w.input.setKey(Key::Space, false);
    w.steps(1);
    w.input.endFrame();
    w.seconds(0.5);
    EXPECT_FALSE(b->isActive());
    // The content also shows that the hero kept his size: the big one gets the flower.
    EXPECT_EQ(w.count(big ? "Flower" : "Mushroom"), 1);
    EXPECT_LT(pc->entity().position().y, -6) << "the head stopped at the block";
  }
}

}  // namespace
}  // namespace leap::test
