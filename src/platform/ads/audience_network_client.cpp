/*
 * Gives each advert object a shared slot and turns the events that arrive in it into handler
 * calls. The base constructor fills in the slot and the derived constructor sets its deliver
 * function; LoadAd and Show then hand that slot to the networks object. Dispose clears the
 * functions stored in the slot, because they capture this and a shared slot can outlive the
 * object.
 */
#include "platform/ads/audience_network_client.h"

#include "platform/ads/ad_networks.h"
#include "platform/scene/entity.h"

namespace leap {

namespace {
// Handlers may release the ad object that calls them: call a copy.
template <class F, class... A>
void fire(const F& f, A&&... a) {
  F copy = f;
  if (copy) copy(std::forward<A>(a)...);
}
}  // namespace

// The slot is made even when networks is null, so IsValid can read its state without a check.
FbAdBase::FbAdBase(AdNetworks* networks, bool rewarded, std::string placementId)
    : slot_(std::make_shared<AdSlot>()), networks_(networks) {
  slot_->network = AdNetwork::Facebook;
  slot_->kind = rewarded ? AdKind::Rewarded : AdKind::Interstitial;
  slot_->unitId = std::move(placementId);
}

FbAdBase::~FbAdBase() { Dispose(); }

void FbAdBase::Register(Entity& receiver) {
  receiver_ = &receiver;
  slot_->receiverAlive = [this] { return receiver_.get() != nullptr; };
}

void FbAdBase::LoadAd() {
  if (networks_) networks_->load(slot_);
}

bool FbAdBase::IsValid() const { return slot_->state == AdSlot::State::Loaded; }

bool FbAdBase::Show() { return networks_ && networks_->show(slot_); }

// Only the two functions are cleared. The slot itself stays, so IsValid can still be called, and a
// second call from the destructor changes nothing.
void FbAdBase::Dispose() {
  slot_->deliver = nullptr;
  slot_->receiverAlive = nullptr;
}

FbInterstitialAd::FbInterstitialAd(AdNetworks* networks, std::string placementId)
    : FbAdBase(networks, false, std::move(placementId)) {
  // Set here and not in the base, because the handlers are members of this class. Events without a
  // case, such as Reward, are ignored.
  slot_->deliver = [this](AdEvent ev, const std::string& msg) {
    switch (ev) {
      case AdEvent::Loaded: fire(InterstitialAdDidLoad); break;
      case AdEvent::FailedToLoad: fire(InterstitialAdDidFailWithError, msg); break;
      case AdEvent::Impression: fire(InterstitialAdWillLogImpression); break;
      case AdEvent::Click: fire(InterstitialAdDidClick); break;
      case AdEvent::Closed: fire(InterstitialAdDidClose); break;
      case AdEvent::ActivityDestroyed: fire(interstitialAdActivityDestroyed); break;
      default: break;
    }
  };
}

FbRewardedVideoAd::FbRewardedVideoAd(AdNetworks* networks, std::string placementId)
    : FbAdBase(networks, true, std::move(placementId)) {
  slot_->deliver = [this](AdEvent ev, const std::string& msg) {
    switch (ev) {
      case AdEvent::Loaded: fire(RewardedVideoAdDidLoad); break;
      case AdEvent::FailedToLoad: fire(RewardedVideoAdDidFailWithError, msg); break;
      case AdEvent::Impression: fire(RewardedVideoAdWillLogImpression); break;
      case AdEvent::Click: fire(RewardedVideoAdDidClick); break;
      case AdEvent::Validated: fire(RewardedVideoAdDidSucceed); break;
      case AdEvent::Reward: fire(RewardedVideoAdComplete); break;
      case AdEvent::Closed: fire(RewardedVideoAdDidClose); break;
      case AdEvent::ActivityDestroyed: fire(rewardedVideoAdActivityDestroyed); break;
      default: break;
    }
  };
}

}  // namespace leap
