// The Audience Network client: interstitial and rewarded video ad objects. An object is created for a
// placement id and registered with an engine object: its callbacks are delivered (on the game thread, between
// frames) only while that object lives, as the real library delivers through the object it was given.
// Dispose releases the advert; its pending callbacks are dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/ref.h"

namespace leap {

class AdNetworks;
class Entity;
struct AdSlot;

class FbAdBase {
 public:
  FbAdBase(AdNetworks* networks, bool rewarded, std::string placementId);
  virtual ~FbAdBase();
  FbAdBase(const FbAdBase&) = delete;
  FbAdBase& operator=(const FbAdBase&) = delete;

  void Register(Entity& receiver);
  void LoadAd();
  bool IsValid() const;
  // True when shown; false when nothing was loaded.
  bool Show();
  void Dispose();

 protected:
  std::shared_ptr<AdSlot> slot_;

 private:
  AdNetworks* networks_;
  Ref<Entity> receiver_;
};

class FbInterstitialAd final : public FbAdBase {
 public:
  FbInterstitialAd(AdNetworks* networks, std::string placementId);

  std::function<void()> InterstitialAdDidLoad;
  std::function<void(const std::string&)> InterstitialAdDidFailWithError;
  std::function<void()> InterstitialAdWillLogImpression;
  std::function<void()> InterstitialAdDidClick;
  std::function<void()> InterstitialAdDidClose;
  std::function<void()> interstitialAdActivityDestroyed;
};

class FbRewardedVideoAd final : public FbAdBase {
 public:
  FbRewardedVideoAd(AdNetworks* networks, std::string placementId);

  std::function<void()> RewardedVideoAdDidLoad;
  std::function<void(const std::string&)> RewardedVideoAdDidFailWithError;
  std::function<void()> RewardedVideoAdWillLogImpression;
  std::function<void()> RewardedVideoAdDidClick;
  std::function<void()> RewardedVideoAdDidSucceed;  // server validated
  std::function<void()> RewardedVideoAdDidFail;     // validation failed
  // Comes before RewardedVideoAdDidClose when the network behaves.
  std::function<void()> RewardedVideoAdComplete;
  std::function<void()> RewardedVideoAdDidClose;
  std::function<void()> rewardedVideoAdActivityDestroyed;
};

}  // namespace leap
