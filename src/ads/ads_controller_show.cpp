// AdsController: showing and loading the interstitials, with their fallbacks, and the Nimbo Ads rewarded video.
#include "ads/ads_controller.h"

#include "ads/admob_reward_video.h"
#include "ads/ads_run_state.h"
#include "ads/tov_fb_audience_network.h"
#include "config/static_strings.h"
#include "platform/ads/ad_networks.h"
#include "platform/scene/world.h"

namespace leap {

namespace {
// A network callback for whichever controller is live when it runs (the scene may have been reloaded since).
template <class F>
auto onController(World& w, F f) {
  return [&w, f](const auto&... a) {
    if (AdsController* c = AdsController::current(w)) f(*c, a...);
  };
}

StaticStrings::Time after(int seconds) { return StaticStrings::Now() + std::chrono::seconds(seconds); }
}  // namespace

void AdsController::ShowAdmobInterstitialAds() {
  Log("ShowAdmobInterstitialAds..");
  if (interstitialAdmob && interstitialAdmob->IsLoaded() && StaticStrings::CanIshowInterstitialAdsAdmob())
    ShowAdmobInterstitial();
  else if (isLoaded_inters && StaticStrings::CanIshowInterstitialAdsFB())
    ShowFBInterstitial();
  else
    ShowNimboInterstitalADS();
}

void AdsController::ShowFBInterstitial() {
  if (isLoaded_inters && StaticStrings::CanIshowInterstitialAdsFB()) {
    isLoaded_inters = false;
    StaticStrings::FBNextInterstitialAllowedAt = after(StaticStrings::FBNextInterstitialAllowedAfterSeconds);
    if (interstitialAd) interstitialAd->Show();
  } else if (interstitialAdmob && interstitialAdmob->IsLoaded() && StaticStrings::CanIshowInterstitialAdsAdmob()) {
    ShowAdmobInterstitialAds();
  } else {
    ShowNimboInterstitalADS();
  }
}

void AdsController::ShowAdmobInterstitial() {
  if (!interstitialAdmob || !interstitialAdmob->IsLoaded()) return;
  StaticStrings::AdmobNextInterstitialAllowedAt = after(StaticStrings::AdmobNextInterstitialAllowedAfterSeconds);
  interstitialOpen_ = true;
  interstitialAdmob->Show();
}

void AdsController::ShowNimboInterstitalADS() {
  if (nimbo_) nimbo_->Show(kNimboVideo);
}

void AdsController::RequestAdmobInterstitial() {
  interstitialAdmob = std::make_unique<AdmobInterstitialAd>(networks(), AdmobInterUnitIdAndroid);
  interstitialAdmob->OnAdClosed = onController(world(), [](AdsController& c) { c.HandleOnAdClosed(); });
  interstitialAdmob->LoadAd();
}

void AdsController::HandleOnAdClosed() {
  interstitialOpen_ = false;
  // A fresh interstitial after every one shown.
  if (!interstitialAdmob || !interstitialAdmob->IsLoaded()) RequestAdmobInterstitial();
}

void AdsController::LoadInterstitial() {
  interstitialAd = std::make_unique<FbInterstitialAd>(networks(), StaticStrings::FBInterstitial);
  // Registered with the run's holder, which outlives the scene's camera.
  interstitialAd->Register(AdsRunState::of(world()).entity());
  FbInterstitialAd& ad = *interstitialAd;
  World& w = world();
  ad.InterstitialAdDidLoad = onController(w, [](AdsController& c) {
    c.isLoaded_inters = true;
    c.didClose_inters = false;
    c.Log("Interstitial ad loaded.");
  });
  ad.InterstitialAdDidFailWithError = onController(w, [](AdsController& c, const std::string& error) {
    c.Log("Interstitial ad failed to load with error: " + error);
  });
  ad.InterstitialAdWillLogImpression = onController(w, [](AdsController& c) { c.Log("Interstitial ad logged impression."); });
  ad.InterstitialAdDidClick = onController(w, [](AdsController& c) { c.Log("Interstitial ad clicked."); });
  ad.InterstitialAdDidClose = onController(w, [](AdsController& c) {
    c.Log("Interstitial ad did close.");
    c.didClose_inters = true;
    // Released: later Audience Network turns fall back to the others (it is loaded only at start).
    if (c.interstitialAd) c.interstitialAd->Dispose();
  });
  ad.interstitialAdActivityDestroyed = onController(w, [](AdsController& c) {
    if (!c.didClose_inters) {
      c.Log("Interstitial activity destroyed without being closed first.");
      c.Log("Game should resume.");
    }
  });
  ad.LoadAd();
}

bool AdsController::NimboRewardedReady() const { return nimbo_ && nimbo_->IsReady(kNimboRewarded); }

void AdsController::ShowNimboRewardedAd() {
  if (!NimboRewardedReady()) return;
  StaticStrings::DontPauseGameAfterShowingAds = true;
  StaticStrings::NimboNextRewardedAllowedAt = after(StaticStrings::NimboNextRewardedAllowedAfterSeconds);
  nimboShowOpen_ = true;
  nimbo_->Show(kNimboRewarded,
               onController(world(), [](AdsController& c, NimboShowResult r) { c.HandleShowResult(r); }));
}

void AdsController::HandleShowResult(NimboShowResult result) {
  // One result per show: a network that reports twice does not grant twice.
  if (!nimboShowOpen_) return;
  nimboShowOpen_ = false;
  StaticStrings::DontPauseGameAfterShowingAds = false;
  switch (result) {
    case NimboShowResult::Finished: HandelRewarded(); break;
    case NimboShowResult::Skipped: HandelRewardedVideoNotCompleted(); break;
    case NimboShowResult::Failed: hideBadge(StaticStrings::WatchRewardedVideoFor.c_str()); break;
  }
}

void AdsController::onApplicationPause(bool paused) {
  if (paused || duplicate_) return;
  AdNetworks* n = networks();
  if (n && n->covering()) return;
  // The advert has gone. Whatever did not arrive is settled as the network's close would have settled it.
  if (nimboShowOpen_) {
    Log("Nimbo Ads sent no result; the video counts as not finished.");
    HandleShowResult(NimboShowResult::Skipped);
  }
  if (interstitialOpen_) HandleOnAdClosed();
  if (auto* r = getComponent<AdmobRewardVideo>()) r->AdLeftScreen();
  if (auto* fb = getComponent<TovFbAudienceNetwork>()) fb->AdLeftScreen();
}

}  // namespace leap
