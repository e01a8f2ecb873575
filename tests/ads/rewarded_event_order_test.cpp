// Whatever order a network's events come in, duplicated or missing, a weapon video grants at most once, never
// when it was not finished, and the game is never left paused or marked as under an advert. One table over the
// three networks and the faults the simulated networks can produce, each row played in the shipped level 1:
// an offer of 6 bullets, a tap on its badge, "watch now", the video (the window loses its focus for half a
// second while it plays), and the dialog closed afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/ads_game_env.h"
#include "config/static_strings.h"
#include "platform/ads/ad_networks.h"
#include "state/game_manager.h"
#include "support/shipped_game.h"

namespace leap::test {
namespace {

struct OrderCase {
  const char* name;
  const char* network;  // admob | facebook | nimbo
  const char* faults;   // options after "NETWORK:" ("" for none)
  bool closeEarly;      // the player closes the video 2 s into it
  int granted;          // bullets given: 6 or 0
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.name; }

class RewardedEventOrder : public ShippedGameTest<::testing::TestWithParam<OrderCase>> {};

constexpr int kTap = 90;          // 1.5 s: the level runs, every network has loaded
constexpr int kCloseDialog = 600;  // 10 s: long after any video's end
constexpr int kEnd = 660;

TEST_P(RewardedEventOrder, GrantsAtMostOnceAndNeverLeavesTheGamePaused) {
  const OrderCase& c = GetParam();
  const std::string net = c.network;
  std::string spec = net + ":latency=0.2";
  if (*c.faults) spec += std::string(",") + c.faults;

  int bulletsBefore = -1, bulletsAfter = -1, grants = -1, shown = -1;
  const bool showFails = std::string(c.faults) == "show-fails" && net == "nimbo";
  bool dontPause = true, covered = true, appPaused = true, badgeShown = true, pausePanel = true;
  float timeScale = -1;
  std::string caption;
  RunResult r = run({"--level", "1", "--frames", std::to_string(kEnd), "--ads", spec}, [&](Engine& e, int64_t f) {
    if (f == kTap) {
      // Only the network of the row may play.
      StaticStrings::EnableGoogleRewardedVideo_id1 = net == "admob";
      StaticStrings::EnableFBRewardedVideo = net == "facebook";
      StaticStrings::EnableNimboRewardedVideo_id3 = net == "nimbo";
      bulletsBefore = GameManager::Instance().BulletVal;
      offer(e, "Bullet_Button", 6);
      tapBadge(e, "WatchForBullet_Button");
      if (GameMenusController* hud = hudOf(e)) hud->WatchVideoDialog_WatchVideoNow();
    }
    // Leaving the game while a video plays opens no pause panel.
    if (!showFails && f == kTap + 60) e.setPaused(true);
    if (!showFails && f == kTap + 90) e.setPaused(false);
    if (c.closeEarly && f == kTap + 120) e.ads().closeByPlayer();
    if (f == kCloseDialog) {
      caption = textOf(e.world().findWithTag("WatchVideoDialog"), "AdPanel/watchNowBtn/Text");
      // "OK" closes through the button; otherwise the player closes the dialog.
      if (GameMenusController* hud = hudOf(e)) {
        if (caption == "OK") hud->WatchVideoDialog_WatchVideoNow();
        else hud->WatchVideoDialogClose();
      }
    }
    if (f == kEnd - 1) {
      bulletsAfter = GameManager::Instance().BulletVal;
      grants = adsOf(e) ? static_cast<int>(adsOf(e)->grants.size()) : -1;
      shown = static_cast<int>(e.ads().shown().size());
      dontPause = StaticStrings::DontPauseGameAfterShowingAds;
      covered = e.ads().covering();
      appPaused = e.world().applicationPaused();
      timeScale = e.world().timeScale();
      badgeShown = hud::isShown(badgeOf(e, "Bullet_Button"));
      pausePanel = hudOf(e) && hud::isShown(hudOf(e)->PauseGUI.get());
    }
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(shown, showFails ? 0 : 1);
  EXPECT_EQ(bulletsAfter - bulletsBefore, c.granted);
  EXPECT_EQ(grants, c.granted > 0 ? 1 : 0);
  EXPECT_EQ(caption, c.granted > 0 ? "OK" : "Playing Video..");
  EXPECT_FALSE(dontPause);
  EXPECT_FALSE(covered);
  EXPECT_FALSE(appPaused);
  EXPECT_EQ(timeScale, 1.0f);
  EXPECT_FALSE(badgeShown);
  EXPECT_FALSE(pausePanel);
}

// Where a finished video gives nothing, its reward came too late (after the close that ended the show, or never
// with a close): a reward must belong to a show that is still open.
INSTANTIATE_TEST_SUITE_P(
    AllNetworks, RewardedEventOrder,
    ::testing::Values(
        OrderCase{"admob_in_order", "admob", "", false, 6},
        OrderCase{"admob_closed_early", "admob", "", true, 0},
        OrderCase{"admob_reward_twice", "admob", "reward-twice", false, 6},
        OrderCase{"admob_reward_after_close", "admob", "reward-after-close", false, 0},
        OrderCase{"admob_no_close", "admob", "no-close", false, 6},
        OrderCase{"admob_no_close_early", "admob", "no-close", true, 0},
        OrderCase{"facebook_in_order", "facebook", "", false, 6},
        OrderCase{"facebook_closed_early", "facebook", "", true, 0},
        OrderCase{"facebook_reward_twice", "facebook", "reward-twice", false, 6},
        OrderCase{"facebook_reward_after_close", "facebook", "reward-after-close", false, 0},
        OrderCase{"facebook_no_close", "facebook", "no-close", false, 0},
        OrderCase{"facebook_destroyed_before_close", "facebook", "destroyed-before-close", false, 0},
        OrderCase{"nimbo_in_order", "nimbo", "", false, 6},
        OrderCase{"nimbo_closed_early", "nimbo", "", true, 0},
        OrderCase{"nimbo_result_twice", "nimbo", "reward-twice", false, 6},
        OrderCase{"nimbo_no_result", "nimbo", "no-close", false, 0},
        OrderCase{"nimbo_show_fails", "nimbo", "show-fails", false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace leap::test
