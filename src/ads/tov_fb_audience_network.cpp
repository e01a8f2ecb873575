/*
 * Holds one rewarded video at a time, shows it, and tells AdsController whether a reward was
 * earned. Loading replaces the advert object and binds its events; a successful show sets
 * showOpen_, a complete event during it sets rewarededV_completed, and closed() settles the result
 * and loads the next video. On a scene change onDestroy() parks the advert and its flags in
 * AdsRunState, and the next copy's awake() takes them back, so a show can be settled by a
 * different copy from the one that opened it.
 */
#include "ads/tov_fb_audience_network.h"

#include "ads/ads_controller.h"
#include "ads/ads_run_state.h"
#include "config/static_strings.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"

namespace leap {

void TovFbAudienceNetwork::describe(TypeBuilder<TovFbAudienceNetwork>& t) {
  using F = TovFbAudienceNetwork;
  t.state("isLoaded", &F::isLoaded)
      .state("rewarededV_completed", &F::rewarededV_completed)
      .state("didClose", &F::didClose)
      .op("LoadFbRewardedVideo", &F::LoadFbRewardedVideo)
      .op("ShowFBRewardedVideo", &F::ShowFBRewardedVideo);
}

// Looked up on each call instead of cached, because the camera changes with the scene. Null
// without a tagged camera or a controller on it, so callers test the result.
AdsController* TovFbAudienceNetwork::controller() const {
  Entity* cam = world().findWithTag("MainCamera");
  return cam ? cam->getComponent<AdsController>() : nullptr;
}

void TovFbAudienceNetwork::log(const std::string& line) const {
  if (AdsController* c = controller()) c->Log(line);
}

namespace {
// A callback for whichever holder is live when it runs.
template <class F>
auto onHolder(World& w, F f) {
  // Holds the world by reference and no component, so the world has to outlive the advert's
  // callbacks. An event that finds no live holder is dropped.
  return [&w, f](const auto&... a) {
    if (auto* t = w.findObjectOfType<TovFbAudienceNetwork>()) f(*t, a...);
  };
}
}  // namespace

void TovFbAudienceNetwork::awake() {
  AdsRunState* run = AdsRunState::find(world());
  if (!run || !run->fb) return;
  AdsRunState::Fb& f = *run->fb;
  rewardedVideoAd = std::move(f.rewardedVideoAd);
  isLoaded = f.isLoaded, rewarededV_completed = f.rewarededV_completed, didClose = f.didClose;
  showOpen_ = f.showOpen;
  // Emptied once taken; otherwise a later copy could pick up old flags together with a video
  // pointer that has already been moved out.
  run->fb.reset();
}

void TovFbAudienceNetwork::onDestroy() {
  // showOpen_ has to travel too: closed() ignores a close while it is false, so a show still up
  // during the scene change would never be settled.
  AdsRunState::of(world()).fb =
      AdsRunState::Fb{std::move(rewardedVideoAd), isLoaded, rewarededV_completed, didClose, showOpen_};
}

// A video taken up in awake() is kept, since replacing it would throw away one that is loaded or
// on screen.
void TovFbAudienceNetwork::start() {
  // Made and registered, not loaded: the controller starts the load when this network is enabled.
  if (!rewardedVideoAd) {
    rewardedVideoAd = std::make_unique<FbRewardedVideoAd>(world().services().ads, StaticStrings::FBRewarded);
    rewardedVideoAd->Register(AdsRunState::of(world()).entity());
  }
}

void TovFbAudienceNetwork::LoadFbRewardedVideo() {
  rewarededV_completed = false;
  rewardedVideoAd = std::make_unique<FbRewardedVideoAd>(world().services().ads, StaticStrings::FBRewarded);
  // Registered with the run's holder, which outlives the scene's camera.
  rewardedVideoAd->Register(AdsRunState::of(world()).entity());
  FbRewardedVideoAd& ad = *rewardedVideoAd;
  World& w = world();
  ad.RewardedVideoAdDidLoad = onHolder(w, [](TovFbAudienceNetwork& t) {
    t.didClose = false;
    t.isLoaded = true;
    t.rewarededV_completed = false;
  });
  ad.RewardedVideoAdDidFailWithError = onHolder(w, [](TovFbAudienceNetwork& t, const std::string& error) {
    t.isLoaded = false;
    t.log("RewardedVideo ad failed to load with error: " + error);
  });
  ad.RewardedVideoAdWillLogImpression =
      onHolder(w, [](TovFbAudienceNetwork& t) { t.log("RewardedVideo ad logged impression."); });
  ad.RewardedVideoAdDidClick = onHolder(w, [](TovFbAudienceNetwork& t) { t.log("RewardedVideo ad clicked."); });
  ad.RewardedVideoAdDidSucceed =
      onHolder(w, [](TovFbAudienceNetwork& t) { t.log("Rewarded video ad validated by server"); });
  ad.RewardedVideoAdDidFail = onHolder(w, [](TovFbAudienceNetwork& t) {
    t.log("Rewarded video ad not validated, or no response from server");
  });
  ad.RewardedVideoAdComplete = onHolder(w, [](TovFbAudienceNetwork& t) {
    // Only while its show is up: a "complete" after the close belongs to no show.
    if (t.showOpen_) t.rewarededV_completed = true;
  });
  ad.RewardedVideoAdDidClose = onHolder(w, [](TovFbAudienceNetwork& t) { t.closed(); });
  // After an orderly close didClose is true and nothing happens here. Otherwise this only
  // withdraws the reward; the show stays open until closed() runs, through a late close or
  // AdLeftScreen().
  ad.rewardedVideoAdActivityDestroyed = onHolder(w, [](TovFbAudienceNetwork& t) {
    if (!t.didClose) {
      t.log("Rewarded video activity destroyed without being closed first.");
      t.log("Game should resume. User should not get a reward.");
      t.rewarededV_completed = false;
    }
  });
  // Comes last, once the handlers are bound, so that no event of this load goes unheard.
  ad.LoadAd();
}

void TovFbAudienceNetwork::closed() {
  if (!showOpen_) return;  // a second close of one show
  showOpen_ = false;
  didClose = true;
  isLoaded = false;
  StaticStrings::DontPauseGameAfterShowingAds = false;
  // Reported before the reload below, because LoadFbRewardedVideo() clears rewarededV_completed.
  if (AdsController* c = controller()) {
    if (rewarededV_completed) c->HandelRewarded();
    else c->HandelRewardedVideoNotCompleted();
  }
  if (rewardedVideoAd) rewardedVideoAd->Dispose();
  LoadFbRewardedVideo();
}

void TovFbAudienceNetwork::ShowFBRewardedVideo() {
  if (isLoaded) {
    isLoaded = false;
    // The waiting time counts from the attempt, so it also applies when Show() returns false.
    StaticStrings::FBNextRewardedAllowedAt =
        StaticStrings::Now() + std::chrono::seconds(StaticStrings::FBNextRewardedAllowedAfterSeconds);
    StaticStrings::DontPauseGameAfterShowingAds = true;
    rewarededV_completed = false;
    showOpen_ = rewardedVideoAd && rewardedVideoAd->Show();
    // If no show opened, closed() would return early and never lower this flag, so it is taken
    // back here.
    if (!showOpen_) StaticStrings::DontPauseGameAfterShowingAds = false;
  } else {
    // This only requests a video. The load event does not show it, so the player has to ask again.
    LoadFbRewardedVideo();
    log("Ad not loaded. Click load to request an ad.");
  }
}

// After a normal close showOpen_ is false and this does nothing. Call it only once the close has
// had its chance to arrive, as it discards even a completed reward.
void TovFbAudienceNetwork::AdLeftScreen() {
  if (!showOpen_) return;
  // No close came (the activity went away, or the network never said): no reward, and the game goes on.
  rewarededV_completed = false;
  closed();
}

LEAP_COMPONENT(TovFbAudienceNetwork)

}  // namespace leap
