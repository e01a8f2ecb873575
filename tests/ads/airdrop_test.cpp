// The weapon air drop in the shipped level 1: a touch with the weapon still empty drops the cage and offers the
// cage's amount on the weapon's badge; a weapon refilled meanwhile is offered nothing; the drop goes within 5 s;
// the float waits while the game is paused; under water the drop releases three bubbles a second.
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_game_env.h"
#include "ads/airdrop.h"
#include "config/static_strings.h"
#include "objects/cage_down.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "support/shipped_game.h"

namespace leap::test {
namespace {

class AirDrop : public ShippedGameTest<> {
 protected:
  static constexpr int kSpawn = 60;
  // A drop for `weapon` at the hero (dx, dy away).
  static Entity* spawn(Engine& e, const char* weapon, float dx, float dy) {
    PlayerController* pc = GameManager::Instance().playerController.get();
    std::string err;
    Entity* t = e.world().loadTemplate("AirDrop", &err);
    if (!pc || !t) return nullptr;
    StaticStrings::WeaponseNeededIs = weapon;
    Vec3 p = pc->entity().position();
    return e.world().instantiate(*t, Vec3{p.x + dx, p.y + dy, 0}, Quat{});
  }
};

struct TouchCase {
  const char* name;
  int ammoAtTouch;
  bool offered;
};

class AirDropTouch : public AirDrop, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(AirDropTouch, OffersTheCagesAmountOnlyToAnEmptyWeapon) {
  const TouchCase& c = GetParam();
  bool badge = !c.offered, opened = false, falling = false, balloonShown = true, goneIn5s = false;
  std::string value;
  int amount = -1, dropVal = -1, offeredVal = -1;
  Ref<Entity> drop;
  RunResult r = run({"--level", "1", "--frames", "420"}, [&](Engine& e, int64_t f) {
    if (f == kSpawn) {
      GameManager::Instance().BulletVal = c.ammoAtTouch;
      drop = spawn(e, "Bullet", 0, 0.5f);
      if (Entity* cage = drop ? drop->find("cage") : nullptr) amount = cage->getComponent<cageDown>()->rewardedvalue;
    }
    if (f == kSpawn + 10 && drop) {
      auto* a = drop->getComponent<airdrop>();
      opened = a->AlreadyOpened;
      balloonShown = hud::isShown(drop->find("baloon"));
      Entity* badgeEntity = badgeOf(e, "Bullet_Button");
      badge = hud::isShown(badgeEntity);
      value = textOf(badgeEntity, "value");
      dropVal = GameManager::Instance().BulletDropVal;
      offeredVal = StaticStrings::AddWeaponseValAfterRewarded;
      if (Entity* cage = drop->find("cage")) falling = cage->position().y < drop->position().y;
    }
    if (f == kSpawn + 10 + 5 * 60 + 2) goneIn5s = !drop;
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_GE(amount, 6);
  EXPECT_LE(amount, 11);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(balloonShown);
  EXPECT_TRUE(falling);
  EXPECT_TRUE(goneIn5s);
  EXPECT_EQ(badge, c.offered);
  if (c.offered) {
    EXPECT_EQ(value, "+" + std::to_string(amount));
    EXPECT_EQ(dropVal, amount);
    EXPECT_EQ(offeredVal, amount);
  }
}

INSTANTIATE_TEST_SUITE_P(Weapon, AirDropTouch,
                         ::testing::Values(TouchCase{"empty", 0, true}, TouchCase{"refilled", 3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AirDrop, FloatWaitsWhileThePauseLastsAndBubblesComeThreeASecond) {
  bool startedWhilePaused = true, startedAfter = false;
  int bubbles = -1;
  Ref<Entity> floating, swimming;
  RunResult r = run({"--level", "1", "--frames", "400"}, [&](Engine& e, int64_t f) {
    World& w = e.world();
    if (f == kSpawn) {
      floating = spawn(e, "Fire", 12, 2);
      w.setTimeScale(0);
    }
    if (f == kSpawn + 60) {
      startedWhilePaused = floating->getComponent<airdropanimationmove>()->started;
      w.setTimeScale(1);
    }
    if (f == kSpawn + 62) startedAfter = floating->getComponent<airdropanimationmove>()->started;
    if (f == 200) {
      // Deep under the surface, so that no bubble has burst yet.
      swimming = spawn(e, "bomb", 30, -40);
      if (Entity* s = swimming->find("swimmingBubles")) s->getComponent<airdropswimmingbubble>()->setEnabled(true);
    }
    if (f == 200 + 123) {  // 2.05 s
      bubbles = 0;
      for (Entity* x : w.entities())
        if (x->name == "Bubble(Clone)") ++bubbles;
    }
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_FALSE(startedWhilePaused);
  EXPECT_TRUE(startedAfter);
  EXPECT_EQ(bubbles, 6);  // at 0.5, 1 (two), 1.5, 2 (two)
}

}  // namespace
}  // namespace leap::test
