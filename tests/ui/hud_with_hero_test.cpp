// The HUD together with the game's own hero: the hero fills the bars and the weapon counters through the HUD's
// operations, the weapon panel's buttons fire the hero's weapons, the d-pad walks it, and its death ends in
// the game-over screen.
#include <gtest/gtest.h>

#include "config/static_strings.h"
#include "harness/ui_target.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/hud_env.h"

namespace leap::test {
namespace {

struct HudWithHero : ::testing::Test {
  HudEnv env;
  void SetUp() override {
    StaticStrings::SetBreakBeforeShowingAdsForSeconds = 1;
    env.prefs->setInt("COINS", 250);
    ASSERT_TRUE(env.load("PlayScene"));
    env.frames(40);
    ASSERT_TRUE(GameManager::Instance().gameStarted);
    ASSERT_NE(hero(), nullptr);
  }
  PlayerController* hero() {
    Entity* e = env.world().findWithTag("Player");
    return e ? e->getComponent<PlayerController>() : nullptr;
  }
  std::string counter(const char* tag) {
    Entity* e = env.world().findWithTag(tag);
    Text* t = e ? e->getComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

TEST_F(HudWithHero, TheHeroFillsTheBarsAndTheCounters) {
  Entity* coins = env.ui("GUIS/MainGUI/CoinsBar/Frame/Fill");
  EXPECT_FLOAT_EQ(coins->getComponent<Image>()->fillAmount, 0.5f);  // 250 of 500
  EXPECT_TRUE(hero()->WeaponsButtonsAlreadyInitialzed);
  for (const char* tag : {"FlameVal", "LeaserVal", "BombVal", "BulletVal"}) EXPECT_EQ(counter(tag), "6") << tag;
  env.seconds(1.05);  // two countdown steps
  const float time = env.ui("GUIS/MainGUI/TimeBar/Frame/Fill")->getComponent<Image>()->fillAmount;
  EXPECT_NEAR(time, 398.0f / 400, 1e-4);
}

TEST_F(HudWithHero, TheWeaponButtonFiresAndCountsDown) {
  env.click("GUIS/MainGUI/WeaponsPanel/FireButton");
  EXPECT_EQ(GameManager::Instance().FlameVal, 5);
  EXPECT_EQ(counter("FlameVal"), "5");
  EXPECT_FALSE(env.world().findAllWithTag("Bullet").empty());
}

TEST_F(HudWithHero, TheDpadWalksTheHero) {
  Entity* pad = env.ui("GUIS/MainGUI/ControlsGUI/DPad");
  Vec2 right;
  std::string err;
  const Vec2 local{70, 0};
  ASSERT_TRUE(uiElementScreenPoint(*pad, &local, right, err)) << err;
  const float x0 = env.world().findWithTag("Player")->position().x;
  env.input.injectPointer(1, PointerEvent::Down, right);
  env.seconds(0.5);
  EXPECT_GT(env.world().findWithTag("Player")->position().x, x0 + 1);
  env.input.injectPointer(1, PointerEvent::Up, right);
  env.frame();
}

TEST_F(HudWithHero, DeathEndsInTheGameOverScreen) {
  hero()->Die(false);
  env.frame();
  EXPECT_FALSE(env.shown("GUIS/MainGUI"));  // the hero hides the HUD as it dies
  env.seconds(1.6);
  EXPECT_TRUE(env.shown("GUIS/LoadingGUI"));
  EXPECT_EQ(env.text("GUIS/LoadingGUI/Panel/Text"), "break...");
  env.seconds(1.05);
  EXPECT_TRUE(env.shown("GUIS/TimeoutGUI"));
  EXPECT_EQ(env.text("GUIS/TimeoutGUI/Panel/TimeoutText"), "YOU DIED !");
  EXPECT_EQ(env.prefs->getInt("FlameVal"), 6);
  env.click("GUIS/TimeoutGUI/Panel/RestartButton");
  EXPECT_EQ(env.world().sceneName(), "GameScene");
}

}  // namespace
}  // namespace leap::test
