// The store's watch-video item in the shipped level 1: a finished rewarded video grants 30 coins exactly once,
// saved at once, whatever order its network's events come in; an unfinished, failed or never-closed one grants
// nothing and leaves the item ready for another go; the store stays open and the game stopped throughout. With no
// video to play the item says so and nothing is spent or given.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/ads_game_env.h"
#include "config/static_strings.h"
#include "platform/ads/ad_networks.h"
#include "platform/device/prefs.h"
#include "platform/ui/ui_button.h"
#include "state/game_manager.h"
#include "support/shipped_game.h"
#include "ui/store_gui_controller.h"
#include "ui/toast_controller.h"

namespace leap::test {
namespace {

constexpr const char* kItem = "GameMenusController/GUIS/StoreGUI/Panel/Extras/WatchVideoCoins";
constexpr int kOpen = 90;    // 1.5 s: the level runs, every network has loaded
constexpr int kCheck = 600;  // 10 s: long after any video's end
constexpr int kEnd = 620;

struct VideoCase {
  const char* name;
  const char* network;  // admob | facebook | nimbo
  const char* faults;   // options after "NETWORK:" ("" for none)
  bool closeEarly;      // the player closes the video 2 s into it
  int coins;            // granted: 30 or 0
};

std::ostream& operator<<(std::ostream& os, const VideoCase& c) { return os << c.name; }

class StoreVideo : public ShippedGameTest<::testing::TestWithParam<VideoCase>> {};

bool pressItem(Engine& e) {
  Entity* item = e.world().find(kItem);
  Button* b = item ? item->getComponent<Button>() : nullptr;
  return b && b->click();
}

std::string priceOf(Engine& e) { return textOf(e.world().find(kItem), "Price"); }

TEST_P(StoreVideo, GrantsItsCoinsOncePerFinishedVideo) {
  const VideoCase& c = GetParam();
  const std::string net = c.network;
  std::string spec = net + ":latency=0.2";
  if (*c.faults) spec += std::string(",") + c.faults;

  int before = -1, after = -1, stored = -1, grants = -1, shown = -1;
  bool itemShown = false, storeOpen = false, dontPause = true;
  float scaleUnder = -1, scaleAfter = -1;
  std::string playing, ready, coinLine;
  RunResult r = run({"--level", "1", "--frames", std::to_string(kEnd), "--ads", spec}, [&](Engine& e, int64_t f) {
    GameMenusController* hud = hudOf(e);
    if (f == kOpen) {
      StaticStrings::EnableGoogleRewardedVideo_id1 = net == "admob";
      StaticStrings::EnableFBRewardedVideo = net == "facebook";
      StaticStrings::EnableNimboRewardedVideo_id3 = net == "nimbo";
      hud->ShowStoreGUI();
      before = GameManager::Instance().coins;
      itemShown = hud::isShown(e.world().find(kItem));
      EXPECT_TRUE(pressItem(e));
      playing = priceOf(e);
      EXPECT_TRUE(pressItem(e));  // a second press while it plays starts nothing
    }
    if (f == kOpen + 30) scaleUnder = e.world().timeScale();
    if (c.closeEarly && f == kOpen + 120) e.ads().closeByPlayer();
    if (f == kCheck) {
      after = GameManager::Instance().coins;
      stored = e.services().prefs->getInt(StaticStrings::PrefsCoins, -1);
      grants = adsOf(e) ? static_cast<int>(adsOf(e)->grants.size()) : -1;
      shown = static_cast<int>(e.ads().shown().size());
      storeOpen = hud::isShown(hud->StoreGUI.get());
      scaleAfter = e.world().timeScale();
      dontPause = StaticStrings::DontPauseGameAfterShowingAds;
      ready = priceOf(e);
      coinLine = textOf(e.world().find("GameMenusController/GUIS/StoreGUI/Panel"), "Coins");
    }
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  const bool showFails = std::string(c.faults) == "show-fails";
  EXPECT_TRUE(itemShown);
  EXPECT_EQ(shown, showFails ? 0 : 1) << "one video for two presses";
  EXPECT_EQ(after - before, c.coins);
  if (c.coins > 0) {
    EXPECT_EQ(stored, after) << "the balance is saved at once";
  } else {
    EXPECT_TRUE(stored == -1 || stored == after) << stored;  // nothing written, or nothing changed
  }
  EXPECT_EQ(grants, c.coins > 0 ? 1 : 0);
  EXPECT_EQ(coinLine, "Coins: " + std::to_string(after));
  if (!showFails) {
    EXPECT_EQ(playing, "Playing Video..");
  }
  EXPECT_EQ(ready, "Watch Video") << "ready for another video";
  EXPECT_EQ(scaleUnder, 0.0f);
  EXPECT_TRUE(storeOpen);
  EXPECT_EQ(scaleAfter, 0.0f) << "the store still holds the game";
  EXPECT_FALSE(dontPause);
}

// A reward that comes after the close, or a show that never closes (Audience Network, Nimbo Ads), is no finished
// video; AdMob's close that never comes is made up when the advert leaves the screen, its reward already in.
INSTANTIATE_TEST_SUITE_P(
    AllNetworks, StoreVideo,
    ::testing::Values(VideoCase{"admob_in_order", "admob", "", false, 30},
                      VideoCase{"admob_closed_early", "admob", "", true, 0},
                      VideoCase{"admob_reward_twice", "admob", "reward-twice", false, 30},
                      VideoCase{"admob_reward_after_close", "admob", "reward-after-close", false, 0},
                      VideoCase{"admob_no_close", "admob", "no-close", false, 30},
                      VideoCase{"facebook_in_order", "facebook", "", false, 30},
                      VideoCase{"facebook_closed_early", "facebook", "", true, 0},
                      VideoCase{"facebook_reward_twice", "facebook", "reward-twice", false, 30},
                      VideoCase{"facebook_no_close", "facebook", "no-close", false, 0},
                      VideoCase{"facebook_destroyed_before_close", "facebook", "destroyed-before-close", false, 0},
                      VideoCase{"nimbo_in_order", "nimbo", "", false, 30},
                      VideoCase{"nimbo_closed_early", "nimbo", "", true, 0},
                      VideoCase{"nimbo_result_twice", "nimbo", "reward-twice", false, 30},
                      VideoCase{"nimbo_no_result", "nimbo", "no-close", false, 0},
                      VideoCase{"nimbo_show_fails", "nimbo", "show-fails", false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

class StoreVideoFlows : public ShippedGameTest<> {};

TEST_F(StoreVideoFlows, TwoVideosInARowGrantTwiceAndNoVideoGrantsNothing) {
  int first = -1, second = -1, before = -1;
  RunResult r = run({"--level", "1", "--frames", "1400"}, [&](Engine& e, int64_t f) {
    // AdMob, then (its rewarded gate closed for 90 s) Audience Network.
    if (f == kOpen) {
      hudOf(e)->ShowStoreGUI();
      before = GameManager::Instance().coins;
      pressItem(e);
    }
    if (f == kOpen + 500) {
      first = GameManager::Instance().coins - before;
      pressItem(e);
    }
    if (f == 1399) second = GameManager::Instance().coins - before;
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(first, 30);
  EXPECT_EQ(second, 60);

  int coins = -1;
  bool toast = false;
  std::string price;
  r = run({"--level", "1", "--frames", "200", "--ads", "all:fill=never"}, [&](Engine& e, int64_t f) {
    if (f == kOpen) {
      hudOf(e)->ShowStoreGUI();
      coins = GameManager::Instance().coins;
      pressItem(e);
      toast = e.world().findObjectOfType<ToastController>() != nullptr;
      price = priceOf(e);
    }
    if (f == 199) coins = GameManager::Instance().coins - coins;
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_TRUE(toast) << "the item answers that no video can play";
  EXPECT_EQ(price, "Watch Video");
  EXPECT_EQ(coins, 0);
}

}  // namespace
}  // namespace leap::test
