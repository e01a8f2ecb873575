// The body sensor's contacts: the stomp rules against enemies by side and from above, collectibles, traps and
// the checkpoint snapshot.
#include <gtest/gtest.h>

#include "player_fixture.h"
#include "player/player_trigger_controller.h"

namespace leap {
namespace {

using test::FakeEnemy;
using test::PlayerWorld;

// One row of the stomp table: the enemy's state, the hero's state and what a single contact must
// cause. enemyCalls is compared whole and in order, so an empty list means that the enemy must be
// told nothing.
struct StompCase {
  const char* name;
  EnemyStompFlags flags;
  bool enemyDead, enemyProtected, paused, sliding;
  float playerX;   // from the enemy's x
  float playerVy;  // < 0: falling
  bool playerProtected, star, enemyHasBox;
  std::vector<std::string> enemyCalls;
  int lifesAfter;  // the player starts at 2
  // Read as a vertical speed of exactly 20 after the contact. The starting speeds in the table are
  // -5, 0, 2 and 5, so none of them can pass for a bounce.
  bool bounces;
};

// Starts from the default flags and lets f change some, so each kind of enemy below spells out
// only its differences. A plain function pointer takes only lambdas without captures.
EnemyStompFlags flagsWith(void (*f)(EnemyStompFlags&)) {
  EnemyStompFlags x;
  f(x);
  return x;
}

// Sets up each row by hand and calls TriggerEnter2D once, with no physics step in between, so
// gravity and movement cannot alter the row's values.
TEST(PlayerStomp, RulesBySideAndFromAbove) {
  const EnemyStompFlags walker;
  const EnemyStompFlags unstompable = flagsWith([](EnemyStompFlags& f) { f.isKillableByStomp = false; });
  // Hurts both sides: landing on it calls DecreaseLife on the enemy and also costs the hero a
  // life, without a bounce.
  const EnemyStompFlags spiky = flagsWith([](EnemyStompFlags& f) {
    f.isKillableByStomp = false;
    f.decreaseLifeWhenCollidedWithPlayer = true;
  });
  const EnemyStompFlags fragile = flagsWith([](EnemyStompFlags& f) {
    f.decreaseLifeWhenCollidedWithPlayer = true;
    f.DestroyImmediatelyAfterDie = true;
  });
  const EnemyStompFlags shell = flagsWith([](EnemyStompFlags& f) { f.canSlide = true; });
  const EnemyStompFlags boss = flagsWith([](EnemyStompFlags& f) { f.isBoss = true; });
  const EnemyStompFlags starProof = flagsWith([](EnemyStompFlags& f) {
    f.isKillableWhenPlayerProtectedByStar = false;
    f.decreaseLifeWhenCollidedWithPlayer = true;
    f.DestroyImmediatelyAfterDie = true;
  });
  // Resting shells slide away from the hero: at 0.6 to the right the call is Slide(left), at -0.1
  // it is Slide(right), and an equal x counts as right. Blinking spares the hero a side touch but
  // not a fall onto an unstompable enemy, which still takes 2 lifes to 1. With the star, a fall
  // brings neither a lost life nor a bounce.
  const StompCase cases[] = {
      {"landing on a walker", walker, false, false, false, false, 0.2f, -5, false, false, true, {"DecreaseLife"}, 2, true},
      {"landing on a walker while blinking", walker, false, false, false, false, 0, -5, true, false, true,
       {"DecreaseLife"}, 2, true},
      {"landing on an unstompable while blinking", unstompable, false, false, false, false, 0, -5, true, false, true,
       {}, 1, false},
      {"landing on a spiky one", spiky, false, false, false, false, 0, -5, false, false, true, {"DecreaseLife"}, 1,
       false},
      {"side touch", walker, false, false, false, false, 0.6f, 0, false, false, true, {}, 1, false},
      {"side touch while blinking", walker, false, false, false, false, 0.6f, 0, true, false, true, {}, 2, false},
      {"side touch of a fragile one", fragile, false, false, false, false, 0.6f, 0, false, false, true,
       {"DisableEnemy"}, 1, false},
      {"resting shell, player right of it", shell, false, false, true, false, 0.6f, 0, false, false, true,
       {"Slide(left)"}, 2, false},
      {"resting shell, player left of it", shell, false, false, true, false, -0.6f, 0, false, false, true,
       {"Slide(right)"}, 2, false},
      {"resting shell, player at its x", shell, false, false, true, false, 0, 2, false, false, true, {"Slide(left)"},
       2, false},
      {"resting shell from above", shell, false, false, true, false, -0.1f, -5, false, false, true, {"Slide(right)"},
       2, true},
      {"sliding shell from above", shell, false, false, false, true, 0, -5, false, false, true,
       {"StopMovement", "ResumeMovementInvoke"}, 2, true},
      {"sliding shell from the side", shell, false, false, false, true, 0.6f, 0, false, false, true, {}, 1, false},
      {"dead enemy", walker, true, false, false, false, 0, -5, false, false, true, {}, 2, false},
      {"protected enemy from above", walker, false, true, false, false, 0, -5, false, false, true, {}, 2, false},
      {"rising into an enemy from below", walker, false, false, false, false, 0, 5, false, false, true, {}, 1, false},
      {"enemy without a box", walker, false, false, false, false, 0, -5, false, false, false, {}, 1, false},
      {"star: killable one", walker, false, false, false, false, 0.6f, 0, false, true, true,
       {"DieFlipVertical(false)"}, 2, false},
      {"star: boss", boss, false, false, false, false, 0.6f, 0, false, true, true, {"DecreaseLife"}, 2, false},
      {"star: one the star cannot kill", starProof, false, false, false, false, 0, -5, false, true, true,
       {"DisableEnemy"}, 2, false},
      {"star: dead enemy", walker, true, false, false, false, 0, -5, false, true, true, {}, 2, false},
  };
  for (const StompCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerWorld w;
    StaticStrings::ProtectPlayerAtBegening = false;
    // Clear of the camera wall at x 0.
    PlayerController* p = w.hero(5 + c.playerX, 0.9f);
    // Made after the hero's first step, so that only the call below is a contact.
    FakeEnemy* e = w.enemy(5, 0.45f, c.enemyHasBox);
    e->flags = c.flags;
    e->dead = c.enemyDead;
    e->protectedNow = c.enemyProtected;
    e->paused = c.paused;
    e->sliding = c.sliding;
    p->lifes = 2;
    p->isProtected = c.playerProtected;
    // Set apart from isProtected, which the star rows leave false, although picking up a Shield
    // turns on both. These rows therefore test the star flag by itself.
    p->isProtectedByStar = c.star;
    p->rigid->setVelocity({0, c.playerVy});
    p->TriggerEnter2D(PlayerWorld::enemyBox(e));
    EXPECT_EQ(e->calls, c.enemyCalls);
    EXPECT_EQ(p->lifes, c.lifesAfter);
    EXPECT_EQ(p->GetYVelocity() == 20, c.bounces);
    EXPECT_FALSE(p->isDead);
  }
}

// The whole chain: the body sensor over a falling hero meets the enemy's box; the hero bounces with the full
// jump speed and the enemy loses a life, once.
TEST(PlayerStomp, FallingOntoAnEnemyBouncesThroughTheSensor) {
  PlayerWorld w;
  w.ground(-20, 20, 0);
  FakeEnemy* e = w.enemy(5, 0.45f);
  PlayerController* p = w.hero(5.1f, 4);
  auto* sensor = p->entity().find("Body")->getComponent<BoxCollider2D>();
  EXPECT_EQ(sensor->size, p->entity().getComponent<BoxCollider2D>()->size);
  EXPECT_EQ(sensor->offset, p->entity().getComponent<BoxCollider2D>()->offset);
  bool bounced = false;
  // Checks after each single step, since gravity may soon take the speed off 20, and ends at the
  // bounce so that the hero does not fall onto the enemy again. The 60 steps bound the wait if no
  // bounce comes.
  for (int i = 0; i < 60 && !bounced; ++i) {
    w.steps(1);
    bounced = p->GetYVelocity() == 20;
  }
  EXPECT_TRUE(bounced);
  EXPECT_EQ(e->calls, std::vector<std::string>{"DecreaseLife"});
  EXPECT_EQ(p->lifes, 1);
  EXPECT_TRUE(w.probe->has("PlayEnemyStompSound"));
  // The bounce is not a jump the player can prolong: the boost that a held Space key opens must be
  // off.
  EXPECT_FALSE(p->canIncreaseJump);
}

TEST(PlayerContacts, CollectiblesPayAndAreDestroyed) {
  struct Case {
    const char* tag;
    int score, coins;
  };
  for (Case c : {Case{"Coin", 50, 1}, Case{"Diamond", 350, 0}, Case{"Mushroom", 100, 0}, Case{"Shield", 250, 0}}) {
    SCOPED_TRACE(c.tag);
    PlayerWorld w;
    PlayerController* p = w.hero(0, 0);
    GameManager& g = GameManager::Instance();
    // Taken as a starting point because GameManager is reached through a shared instance. Only the
    // difference is checked, so a Coin must add 50 points and 1 coin whatever the totals were.
    int score = g.score, coins = g.coins;
    Entity* thing = w.zone(c.tag, 0, 0.5f);
    p->TriggerEnter2D(*thing->getComponent<BoxCollider2D>());
    EXPECT_EQ(g.score - score, c.score);
    EXPECT_EQ(g.coins - coins, c.coins);
    EXPECT_TRUE(thing->destroyed());
  }
}

TEST(PlayerContacts, MushroomGrowsShieldProtectsByStar) {
  PlayerWorld w;
  PlayerController* p = w.hero(0, 0);
  p->TriggerEnter2D(*w.zone("Mushroom", 0, 0)->getComponent<BoxCollider2D>());
  EXPECT_EQ(p->lifes, 2);
  EXPECT_TRUE(p->growingUp);
  // No step runs after the mushroom, so growingUp is still true here: a growing hero can still
  // take a pickup.
  p->TriggerEnter2D(*w.zone("Shield", 0, 0)->getComponent<BoxCollider2D>());
  EXPECT_TRUE(p->isProtectedByStar);
  EXPECT_TRUE(p->isProtected);
}

TEST(PlayerContacts, TrapAndPipeFlagsMirrorTheOverlap) {
  PlayerWorld w;
  PlayerController* p = w.hero(0, 0);
  Entity* trap = w.zone("Trap", 0, 0);
  Entity* pipe = w.zone("BonusEnter", 7.5f, 0);
  Entity* exit = w.zone("BonusExit", 9.25f, 0);
  p->TriggerEnter2D(*trap->getComponent<BoxCollider2D>());
  p->TriggerEnter2D(*pipe->getComponent<BoxCollider2D>());
  EXPECT_TRUE(p->collidesWithTrap);
  EXPECT_TRUE(p->collidesWithBonusEnter);
  EXPECT_EQ(p->bonusEnterXPos, 7.5f);
  // Entering the exit overwrites the x stored for the entrance, 7.5 becoming 9.25, so both share
  // one field. Both numbers are exact in binary, so they can be compared without a tolerance.
  p->TriggerEnter2D(*exit->getComponent<BoxCollider2D>());
  EXPECT_TRUE(p->collidesWithBonusExit);
  EXPECT_EQ(p->bonusEnterXPos, 9.25f);
  p->isDead = true;  // exits are heard even by a dead player
  p->TriggerExit2D(*trap->getComponent<BoxCollider2D>());
  p->TriggerExit2D(*pipe->getComponent<BoxCollider2D>());
  p->TriggerExit2D(*exit->getComponent<BoxCollider2D>());
  EXPECT_FALSE(p->collidesWithTrap);
  EXPECT_FALSE(p->collidesWithBonusEnter);
  EXPECT_FALSE(p->collidesWithBonusExit);
}

TEST(PlayerContacts, NothingHappensToADeadPlayer) {
  PlayerWorld w;
  PlayerController* p = w.hero(0, 0);
  // Sets only the flag, without calling Die, so that the test covers the check at contact and not
  // the other effects of dying.
  p->isDead = true;
  Entity* coin = w.zone("Coin", 0, 0);
  FakeEnemy* e = w.enemy(0, 0);
  p->TriggerEnter2D(*coin->getComponent<BoxCollider2D>());
  p->TriggerEnter2D(PlayerWorld::enemyBox(e));
  EXPECT_FALSE(coin->destroyed());
  EXPECT_TRUE(e->calls.empty());
  EXPECT_FALSE(w.probe->has("PlayCoinSound"));
}

TEST(PlayerContacts, IsOverOtherObjectUsesTheUnscaledBoxWidths) {
  PlayerWorld w;
  PlayerController* p = w.hero(5, 0);
  // Puts the hero back at exactly 5, since it has already lived through a step and the distances
  // below are within 0.01 of the limit.
  p->entity().setPosition({5, 0, 0});
  FakeEnemy* e = w.enemy(5.79f, 0, true, {0.85f, 0.9f});  // 0.375 + 0.425 = 0.8
  EXPECT_TRUE(p->isOverOtherObject(e->entity()));
  e->entity().setPosition({5.81f, 0, 0});
  EXPECT_FALSE(p->isOverOtherObject(e->entity()));
  // Same x as the hero, yet not over it: a missing box gives false rather than counting as a width
  // of zero, which would have overlapped.
  FakeEnemy* boxless = w.enemy(5, 0, false);
  EXPECT_FALSE(p->isOverOtherObject(boxless->entity()));
}

}  // namespace
}  // namespace leap
