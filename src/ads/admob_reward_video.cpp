/*
 * Carries one AdMob rewarded video through request, show, reward and close, and passes the outcome
 * to AdsController on the camera. The network's events come back through callbacks that look the
 * component up afresh, since the video outlives the scene that requested it. Between scenes,
 * onDestroy parks the video and its flags in AdsRunState and the next copy's awake takes them.
 */
#include "ads/admob_reward_video.h"

#include "ads/ads_controller.h"
#include "ads/ads_run_state.h"
#include "config/static_strings.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "ui/hud_helpers.h"

namespace leap {

void AdmobRewardVideo::describe(TypeBuilder<AdmobRewardVideo>& t) {
  using A = AdmobRewardVideo;
  t.state("UserCompleteVideo", &A::UserCompleteVideo)
      .op("ReInitRewardBasedVideo", &A::ReInitRewardBasedVideo)
      .op("RequestRewardBasedVideo", &A::RequestRewardBasedVideo)
      .op("ShowRewardBasedVideo", &A::ShowRewardBasedVideo)
      .op("OkayBtn", &A::OkayBtn);
}

void AdmobRewardVideo::OkayBtn() { hud::setShown(world().find("Canvas_3/ShowAlert"), false); }

AdsController* AdmobRewardVideo::controller() const {
  Entity* cam = world().findWithTag("MainCamera");
  return cam ? cam->getComponent<AdsController>() : nullptr;
}

namespace {
// A callback for whichever holder is live when it runs.
template <class F>
auto onHolder(World& w, F f) {
  // Captures the world, not the component: the video moves on to the next scene's copy, and a
  // captured pointer would dangle. With no holder alive the event is dropped.
  return [&w, f] {
    if (auto* r = w.findObjectOfType<AdmobRewardVideo>()) f(*r);
  };
}
}  // namespace

void AdmobRewardVideo::awake() {
  AdsRunState* run = AdsRunState::find(world());
  if (!run || !run->admob) return;
  rewardBasedVideo = std::move(run->admob->rewardBasedVideo);
  UserCompleteVideo = run->admob->UserCompleteVideo;
  showOpen_ = run->admob->showOpen;
  // Emptied after the move, so a later awake can't adopt a video pointer that is already gone.
  run->admob.reset();
}

void AdmobRewardVideo::onDestroy() {
  AdsRunState::of(world()).admob = AdsRunState::Admob{std::move(rewardBasedVideo), UserCompleteVideo, showOpen_};
}

void AdmobRewardVideo::start() {
  // A placeholder answers "not loaded" until the controller asks for a real video.
  if (!rewardBasedVideo) rewardBasedVideo = std::make_unique<AdmobRewardedAd>(world().services().ads, "");
}

void AdmobRewardVideo::ReInitRewardBasedVideo() {
  if (AdsController* c = controller()) c->Log("ReInitRewardBasedVideo..");
  RequestRewardBasedVideo();
}

void AdmobRewardVideo::RequestRewardBasedVideo() {
  rewardBasedVideo = std::make_unique<AdmobRewardedAd>(world().services().ads, StaticStrings::AdmobRewardUnitIdAndroid);
  World& w = world();
  rewardBasedVideo->OnAdOpening = onHolder(w, [](AdmobRewardVideo& r) { r.HandleRewardBasedVideoOpened(); });
  rewardBasedVideo->OnUserEarnedReward = onHolder(w, [](AdmobRewardVideo& r) { r.HandleRewardBasedVideoRewarded(); });
  rewardBasedVideo->OnAdClosed = onHolder(w, [](AdmobRewardVideo& r) { r.HandleRewardBasedVideoClosed(); });
  rewardBasedVideo->LoadAd();
}

void AdmobRewardVideo::ShowRewardBasedVideo() {
  // With nothing loaded this call only starts a request; the player has to ask again once it has
  // arrived.
  if (!IsLoaded()) {
    RequestRewardBasedVideo();
    return;
  }
  StaticStrings::DontPauseGameAfterShowingAds = true;
  StaticStrings::AdmobHandleRewardBasedVideoRewardedAlreadyFired = false;
  StaticStrings::AdmobNextRewardedAllowedAt =
      StaticStrings::Now() + std::chrono::seconds(StaticStrings::AdmobNextRewardedAllowedAfterSeconds);
  // Cleared here as well as on opening, so a reward left over from an earlier show can never count.
  UserCompleteVideo = false;
  showOpen_ = true;
  rewardBasedVideo->Show();
}

void AdmobRewardVideo::HandleRewardBasedVideoOpened() { UserCompleteVideo = false; }

void AdmobRewardVideo::HandleRewardBasedVideoRewarded() {
  // Latched until the next show, so a repeated reward event returns before HandelRewarded and
  // can't grant twice.
  if (StaticStrings::AdmobHandleRewardBasedVideoRewardedAlreadyFired) return;
  StaticStrings::AdmobHandleRewardBasedVideoRewardedAlreadyFired = true;
  UserCompleteVideo = true;
  if (AdsController* c = controller()) c->HandelRewarded();
}

void AdmobRewardVideo::HandleRewardBasedVideoClosed() {
  showOpen_ = false;
  StaticStrings::DontPauseGameAfterShowingAds = false;
  // Replaces the used video but leaves UserCompleteVideo alone, so the test below still speaks of
  // the show that just ended.
  RequestRewardBasedVideo();
  if (!UserCompleteVideo)
    if (AdsController* c = controller()) c->HandelRewardedVideoNotCompleted();
}

void AdmobRewardVideo::AdLeftScreen() {
  // A close that did arrive has cleared showOpen_, so returning to the game doesn't report the
  // same show again.
  if (showOpen_) HandleRewardBasedVideoClosed();
}

LEAP_COMPONENT(AdmobRewardVideo)

}  // namespace leap
