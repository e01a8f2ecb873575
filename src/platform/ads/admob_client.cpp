/*
 * Wraps advert slots of AdNetworks as AdMob ad objects with callbacks. Each object makes its slot
 * with a handler that turns AdEvents into its own callbacks. LoadAd and Show only pass the slot
 * on, and what comes of them arrives later through that handler.
 */
#include "platform/ads/admob_client.h"

#include "platform/ads/ad_networks.h"

namespace leap {

namespace {
// Handlers may release the ad object that calls them: call a copy.
template <class F, class... A>
void fire(const F& f, A&&... a) {
  F copy = f;
  if (copy) copy(std::forward<A>(a)...);
}

std::shared_ptr<AdSlot> makeSlot(AdKind kind, std::string unit) {
  auto s = std::make_shared<AdSlot>();
  s->network = AdNetwork::Admob;
  s->kind = kind;
  s->unitId = std::move(unit);
  return s;
}
}  // namespace

void AdmobMobileAds::Initialize(AdNetworks*) {}

AdmobInterstitialAd::AdmobInterstitialAd(AdNetworks* networks, std::string adUnitId)
    : networks_(networks), slot_(makeSlot(AdKind::Interstitial, std::move(adUnitId))) {
  // Of the interstitial's events only Closed is passed on; a failed load shows only as IsLoaded
  // staying false.
  slot_->deliver = [this](AdEvent ev, const std::string&) {
    if (ev == AdEvent::Closed) fire(OnAdClosed);
  };
}

// The handler holds this, so it is cleared here; AdNetworks::post drops an event whose slot has no
// handler.
AdmobInterstitialAd::~AdmobInterstitialAd() { slot_->deliver = nullptr; }

void AdmobInterstitialAd::LoadAd() {
  if (networks_ && !slot_->unitId.empty()) networks_->load(slot_);
}

bool AdmobInterstitialAd::IsLoaded() const { return slot_->state == AdSlot::State::Loaded; }

void AdmobInterstitialAd::Show() {
  if (networks_) networks_->show(slot_);
}

AdmobRewardedAd::AdmobRewardedAd(AdNetworks* networks, std::string adUnitId)
    : networks_(networks), slot_(makeSlot(AdKind::Rewarded, std::move(adUnitId))) {
  slot_->deliver = [this](AdEvent ev, const std::string& msg) {
    switch (ev) {
      case AdEvent::Loaded: fire(OnAdLoaded); break;
      case AdEvent::FailedToLoad: fire(OnAdFailedToLoad, msg); break;
      case AdEvent::Opening: fire(OnAdOpening); break;
      case AdEvent::Reward: fire(OnUserEarnedReward); break;
      case AdEvent::Closed: fire(OnAdClosed); break;
      default: break;
    }
  };
}

AdmobRewardedAd::~AdmobRewardedAd() { slot_->deliver = nullptr; }

void AdmobRewardedAd::LoadAd() {
  // An empty unit id starts no load, so no failure callback follows either.
  if (networks_ && !slot_->unitId.empty()) networks_->load(slot_);
}

bool AdmobRewardedAd::IsLoaded() const { return slot_->state == AdSlot::State::Loaded; }

void AdmobRewardedAd::Show() {
  // show returns false for an ad that is not loaded or while another is up; that result is dropped
  // here, so the caller is not told.
  if (networks_) networks_->show(slot_);
}

}  // namespace leap
