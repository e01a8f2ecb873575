// The interstitial schedule in the shipped level 1 on the simulated networks: every ShowAdsEach-th request, the
// AdMob, AdMob, Audience Network turns, the fallbacks when a network has nothing loaded or is inside its 90 s
// gate, the reduction of frequency, and requests at other locations. Requests are spaced so that each advert
// has closed itself (headless) before the next.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/ads_game_env.h"
#include "config/enums.h"
#include "config/static_strings.h"
#include "platform/ads/ad_networks.h"
#include "support/shipped_game.h"

namespace leap::test {
namespace {

using Time = StaticStrings::Time;

class AdsSchedule : public ShippedGameTest<> {
 protected:
  static constexpr int kFirst = 60;   // 1 s: everything has loaded
  static constexpr int kGap = 360;    // 6 s: the previous interstitial has closed itself

  // Runs level 1 with `requests` GameOver requests, `setup` first; gives the networks of the adverts shown.
  std::vector<std::string> schedule(int requests, const std::function<void(AdsController&)>& setup,
                                    bool openGates = false, int gap = kGap) {
    std::vector<std::string> networks;
    const int end = kFirst + requests * gap + 1;
    RunResult r = run({"--level", "1", "--frames", std::to_string(end)}, [&](Engine& e, int64_t f) {
      AdsController* ads = adsOf(e);
      if (!ads) return;
      if (f == kFirst - 1) setup(*ads);
      if (f >= kFirst && (f - kFirst) % gap == 0 && (f - kFirst) / gap < requests) {
        if (openGates) StaticStrings::AdmobNextInterstitialAllowedAt = StaticStrings::FBNextInterstitialAllowedAt =
                           Time::min();
        ads->loadAd(Enums::GameOver);
        shownAfter.push_back(static_cast<int>(e.ads().shown().size()));
      }
      if (f == end - 1)
        for (const auto& s : e.ads().shown()) networks.push_back(adNetworkName(s.network));
    });
    EXPECT_EQ(r.exitCode, 0) << r.error;
    return networks;
  }
  std::vector<int> shownAfter;
};

TEST_F(AdsSchedule, EverySecondRequestShowsAnAdvertOrEveryOneWithShowAdsEachOne) {
  schedule(6, [](AdsController&) {});
  EXPECT_EQ(shownAfter, (std::vector<int>{0, 1, 1, 2, 2, 3}));
  shownAfter.clear();
  schedule(4, [](AdsController& a) { a.ShowAdsEach = 1; });
  EXPECT_EQ(shownAfter, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(AdsSchedule, TurnsGoAdmobAdmobAudienceNetworkWhichLoadsOnlyOnce) {
  // Gates held open: the turns alone decide. The Audience Network interstitial is loaded at start only, so its
  // second turn falls back to AdMob.
  auto shown = schedule(6, [](AdsController& a) { a.ShowAdsEach = 1; }, true);
  EXPECT_EQ(shown, (std::vector<std::string>{"Admob", "Admob", "facebook", "Admob", "Admob", "Admob"}));
}

TEST_F(AdsSchedule, AdmobGateClosedForNinetySecondsFallsBackToAudienceNetworkThenNimbo) {
  auto shown = schedule(4, [](AdsController& a) { a.ShowAdsEach = 1; });
  EXPECT_EQ(shown, (std::vector<std::string>{"Admob", "facebook", "Nimbo", "Nimbo"}));
  // 91 s after the first AdMob advert its gate is open again.
  shownAfter.clear();
  auto later = schedule(2, [](AdsController& a) { a.ShowAdsEach = 1; }, false, 91 * 60);
  EXPECT_EQ(later, (std::vector<std::string>{"Admob", "Admob"}));
}

TEST_F(AdsSchedule, FacebookOrderZeroKeepsAdmobAndAnotherPreferredNetworkMeansNimbo) {
  auto admobOnly = schedule(4, [](AdsController& a) {
    a.ShowAdsEach = 1;
    a.FacebookOrder = 0;
  }, true);
  EXPECT_EQ(admobOnly, (std::vector<std::string>{"Admob", "Admob", "Admob", "Admob"}));
  auto nimbo = schedule(3, [](AdsController& a) {
    a.ShowAdsEach = 1;
    a.PreferedAdstwork = "Unity";
    a.CurrentNetwork = "Unity";
  }, true);
  EXPECT_EQ(nimbo, (std::vector<std::string>{"Nimbo", "Nimbo", "Nimbo"}));
}

// The counters alone, with requests in one frame (the adverts' shows do not matter here).
TEST_F(AdsSchedule, ReductionAndOtherLocations) {
  struct Seen {
    int showAdsEach, reduceAfter;
  };
  std::map<int, Seen> byTotal;
  int counterBefore = -1, totalBefore = -1, turnBefore = -1, counterAfter = -2, totalAfter = -2, turnAfter = -2;
  std::map<int, Seen> once;
  RunResult r = run({"--level", "1", "--frames", "62"}, [&](Engine& e, int64_t f) {
    AdsController* ads = adsOf(e);
    if (!ads || f != 60) return;
    counterBefore = StaticStrings::ShowAdsEachDeathCounter, totalBefore = StaticStrings::TotaleAdsShow;
    turnBefore = ads->CurrentNetworkShownCounter;
    for (int loc : {Enums::GameStart, Enums::LevelComplete, Enums::Pause}) ads->loadAd(loc);
    counterAfter = StaticStrings::ShowAdsEachDeathCounter, totalAfter = StaticStrings::TotaleAdsShow;
    turnAfter = ads->CurrentNetworkShownCounter;

    ads->reduceAds = true;
    for (int i = 0; i < 40 && StaticStrings::TotaleAdsShow < 6; ++i) {
      ads->loadAd(Enums::GameOver);
      byTotal[StaticStrings::TotaleAdsShow] = {ads->ShowAdsEach, ads->ReduceAfter};
    }
    // ReduceAgainEach 0: one reduction only.
    StaticStrings::TotaleAdsShow = 0;
    StaticStrings::ShowAdsEachDeathCounter = 1;
    ads->ShowAdsEach = 1, ads->ReduceAfter = 3, ads->ReduceAgainEach = 0;
    for (int i = 0; i < 20 && StaticStrings::TotaleAdsShow < 6; ++i) {
      ads->loadAd(Enums::GameOver);
      once[StaticStrings::TotaleAdsShow] = {ads->ShowAdsEach, ads->ReduceAfter};
    }
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(counterAfter, counterBefore);
  EXPECT_EQ(totalAfter, totalBefore);
  EXPECT_EQ(turnAfter, turnBefore);
  EXPECT_EQ(byTotal[2].showAdsEach, 2);
  EXPECT_EQ(byTotal[3].showAdsEach, 3);
  EXPECT_EQ(byTotal[3].reduceAfter, 4);
  EXPECT_EQ(byTotal[4].showAdsEach, 4);
  EXPECT_EQ(byTotal[4].reduceAfter, 5);
  EXPECT_EQ(byTotal[5].showAdsEach, 5);
  EXPECT_EQ(once[3].showAdsEach, 2);
  EXPECT_EQ(once[5].showAdsEach, 2);
  EXPECT_EQ(once[5].reduceAfter, 3);
}

}  // namespace
}  // namespace leap::test
