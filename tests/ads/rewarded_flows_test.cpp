// The rewarded flows in the shipped level 1: the bullet refill with its dialog texts, a second tap on a taken
// badge, no video to play, the network choice while AdMob's rewarded gate is closed, the skip-level video
// finished and not finished, and the interstitial a player sees on the second game-over screen in a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_game_env.h"
#include "config/static_strings.h"
#include "platform/ads/ad_networks.h"
#include "platform/device/input.h"
#include "platform/device/prefs.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "support/shipped_game.h"

namespace leap::test {
namespace {

class RewardedFlows : public ShippedGameTest<> {};

constexpr int kTap = 90;

TEST_F(RewardedFlows, BulletRefillOfSixWithItsDialogTexts) {
  std::string offerText, title, body, caption;
  int before = -1, after = -1, stored = -1;
  bool badge = true, paused = false;
  RunResult r = run({"--level", "1", "--frames", "500"}, [&](Engine& e, int64_t f) {
    Entity* dialog = e.world().findWithTag("WatchVideoDialog");
    if (f == kTap) {
      before = GameManager::Instance().BulletVal;
      offer(e, "Bullet_Button", 6);
      tapBadge(e, "WatchForBullet_Button");
      offerText = textOf(dialog, "AdPanel/Text");
      paused = e.world().timeScale() == 0;
      hudOf(e)->WatchVideoDialog_WatchVideoNow();
      caption = textOf(dialog, "AdPanel/watchNowBtn/Text");
    }
    if (f == 499) {
      after = GameManager::Instance().BulletVal;
      stored = e.services().prefs->getInt("BulletVal");
      title = textOf(dialog, "AdPanel/headText");
      body = textOf(dialog, "AdPanel/Text");
      badge = hud::isShown(badgeOf(e, "Bullet_Button"));
    }
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(offerText, "View ad to receive (+6) Bullet");
  EXPECT_TRUE(paused);
  EXPECT_EQ(caption, "Playing Video..");
  EXPECT_EQ(after - before, 6);
  EXPECT_EQ(stored, after);
  EXPECT_EQ(title, "Rewarded Done");
  EXPECT_EQ(body, "congratulations you received (+6) Bullet .");
  EXPECT_FALSE(badge);
}

TEST_F(RewardedFlows, SecondTapOnATakenBadgeOnlyHidesIt) {
  bool dialogShown = true, badge = true;
  RunResult r = run({"--level", "1", "--frames", "100"}, [&](Engine& e, int64_t f) {
    if (f != kTap) return;
    offer(e, "Fire_Button", 7);
    if (Entity* v = badgeOf(e, "Fire_Button")->find("value")) v->getComponent<Text>()->text = "..";
    tapBadge(e, "WatchForFire_Button");
    dialogShown = hud::isShown(e.world().findWithTag("WatchVideoDialog"));
    badge = hud::isShown(badgeOf(e, "Fire_Button"));
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_FALSE(dialogShown);
  EXPECT_FALSE(badge);
}

TEST_F(RewardedFlows, NoVideoAnywhereOpensNoDialogAndHidesTheBadge) {
  bool dialogShown = true, badge = true;
  float scale = -1;
  RunResult r = run({"--level", "1", "--frames", "100", "--ads", "all:fill=never"}, [&](Engine& e, int64_t f) {
    if (f != kTap) return;
    offer(e, "bomb_Button", 8);
    tapBadge(e, "WatchForbomb_Button");
    dialogShown = hud::isShown(e.world().findWithTag("WatchVideoDialog"));
    badge = hud::isShown(badgeOf(e, "bomb_Button"));
    scale = e.world().timeScale();
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_FALSE(dialogShown);
  EXPECT_FALSE(badge);
  EXPECT_EQ(scale, 1.0f);
}

TEST_F(RewardedFlows, WithinAdmobsRewardedGateTheVideoComesFromAudienceNetworkThenNimbo) {
  std::vector<std::string> kinds;
  RunResult r = run({"--level", "1", "--frames", "1400"}, [&](Engine& e, int64_t f) {
    // Three weapon videos 7 s apart: AdMob, then (its gate closed) Audience Network, then Nimbo Ads.
    if (f == kTap || f == kTap + 420 || f == kTap + 840) {
      offer(e, "Bullet_Button", 6);
      tapBadge(e, "WatchForBullet_Button");
      hudOf(e)->WatchVideoDialog_WatchVideoNow();
    }
    if (f == kTap + 400 || f == kTap + 820) hudOf(e)->WatchVideoDialog_WatchVideoNow();  // "OK" closes
    if (f == 1399)
      for (const auto& s : e.ads().shown()) kinds.push_back(adNetworkName(s.network));
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kinds, (std::vector<std::string>{"Admob", "facebook", "Nimbo"}));
}

TEST_F(RewardedFlows, EscapeUnderARewardedVideoDoesNotPauseAndTheGameGoesOnAfterIt) {
  bool pausedUnder = true, pausedAfter = true;
  float scaleUnder = -1, scaleAfter = -1;
  RunResult r = run({"--level", "1", "--frames", "520"}, [&](Engine& e, int64_t f) {
    // An air drop's tap during play: a skip-level video.
    if (f == kTap) hudOf(e)->SHowRewardedVideoClicked();
    if (f == kTap + 60) e.input().setKey(Key::Escape, true);
    if (f == kTap + 61) e.input().setKey(Key::Escape, false);
    if (f == kTap + 120) {
      pausedUnder = hud::isShown(hudOf(e)->PauseGUI.get());
      scaleUnder = e.world().timeScale();
    }
    if (f == 519) {
      pausedAfter = hud::isShown(hudOf(e)->PauseGUI.get());
      scaleAfter = e.world().timeScale();
    }
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_FALSE(pausedUnder);
  EXPECT_EQ(scaleUnder, 0.0f);  // the game waits under the advert
  EXPECT_FALSE(pausedAfter);
  EXPECT_EQ(scaleAfter, 1.0f);  // and goes on after it
}

struct SkipCase {
  const char* name;
  bool closeEarly;
  bool nextShown;
};

class SkipLevelVideo : public ShippedGameTest<::testing::TestWithParam<SkipCase>> {};

TEST_P(SkipLevelVideo, SwapsTheButtonOnlyWhenFinished) {
  const SkipCase& c = GetParam();
  bool watchShown = false, nextShown = true;
  RunResult r = run({"--level", "1", "--frames", "600"}, [&](Engine& e, int64_t f) {
    Entity* watch = e.world().findWithTag("WatchVideoButton");
    if (f == kTap) {
      hud::setShown(watch, true);  // as the seventh game-over screen shows it
      hudOf(e)->SHowRewardedVideoClicked();
    }
    if (c.closeEarly && f == kTap + 60) e.ads().closeByPlayer();
    if (f == 599) {
      watchShown = hud::isShown(watch);
      nextShown = hud::isShown(e.world().findWithTag("NextLevelButtonForRewarded"));
    }
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(StaticStrings::HandelRewardedFor, "");  // reset after the run
  EXPECT_EQ(nextShown, c.nextShown);
  EXPECT_EQ(watchShown, !c.nextShown);
}

INSTANTIATE_TEST_SUITE_P(Video, SkipLevelVideo,
                         ::testing::Values(SkipCase{"finished", false, true}, SkipCase{"not_finished", true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RewardedFlows, SecondDeathInARowShowsAnAdmobInterstitialOverTheGameOverScreen) {
  std::vector<std::string> shown;
  bool cardUp = false, cardGone = false;
  int deaths = 0, requests = -1;
  double firstOver = -1;
  RunResult r = run({"--level", "1", "--frames", "2400"}, [&](Engine& e, int64_t f) {
    World& w = e.world();
    PlayerController* pc = GameManager::Instance().playerController.get();
    // Dies one second into each attempt; restarts from the game-over screen.
    if (pc && !pc->isDead && w.time().time - w.time().sceneLoadTime > 1.0) {
      pc->Die(false);
      ++deaths;
    }
    GameMenusController* hud = hudOf(e);
    if (hud && hud::isShown(hud->TimeoutGUI.get()) && !e.ads().covering()) {
      if (firstOver < 0) firstOver = w.time().unscaledTime;
      if (w.time().unscaledTime - firstOver > 0.5 && deaths == 1) hud->RestartLevel();
    }
    if (e.ads().covering() && w.find("AdOverlay")) cardUp = true;
    if (cardUp && !e.ads().covering() && !w.find("AdOverlay")) cardGone = true;
    if (f == 2399 && adsOf(e)) requests = adsOf(e)->requests;  // one controller's count across both attempts
    if (f == 2399)
      for (const auto& s : e.ads().shown())
        shown.push_back(std::string(adNetworkName(s.network)) + (s.kind == AdKind::Interstitial ? " i" : " r"));
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_GE(deaths, 2);
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"Admob i"}));
  EXPECT_TRUE(cardUp);
  EXPECT_TRUE(cardGone);
}

}  // namespace
}  // namespace leap::test
