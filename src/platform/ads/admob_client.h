// The AdMob client: interstitial and rewarded ad objects, with the operations and events the game uses.
// Each object is created for an ad unit id and loaded with a default request; IsLoaded answers at once.
// Events arrive on the game thread between frames (ad_networks.h). An object made with an empty ad unit id is a
// placeholder that never loads. A null network (no advert service) gives objects that never load.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace leap {

class AdNetworks;
struct AdSlot;

namespace AdmobMobileAds {
// Once per process; the completion is not reported (the game ignores it).
void Initialize(AdNetworks* networks);
}  // namespace AdmobMobileAds

class AdmobInterstitialAd {
 public:
  AdmobInterstitialAd(AdNetworks* networks, std::string adUnitId);
  ~AdmobInterstitialAd();
  AdmobInterstitialAd(const AdmobInterstitialAd&) = delete;
  AdmobInterstitialAd& operator=(const AdmobInterstitialAd&) = delete;

  void LoadAd();
  bool IsLoaded() const;
  void Show();

  std::function<void()> OnAdClosed;

 private:
  AdNetworks* networks_;
  std::shared_ptr<AdSlot> slot_;
};

class AdmobRewardedAd {
 public:
  AdmobRewardedAd(AdNetworks* networks, std::string adUnitId);
  ~AdmobRewardedAd();
  AdmobRewardedAd(const AdmobRewardedAd&) = delete;
  AdmobRewardedAd& operator=(const AdmobRewardedAd&) = delete;

  void LoadAd();
  bool IsLoaded() const;
  void Show();

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  // Comes before OnAdClosed when the network behaves.
  std::function<void()> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

 private:
  AdNetworks* networks_;
  std::shared_ptr<AdSlot> slot_;
};

}  // namespace leap
