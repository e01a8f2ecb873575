// AdmobRewardVideo: the AdMob rewarded video, next to AdsController on the entity tagged "MainCamera". A video is
// loaded at start and after every close; showing one stamps the AdMob rewarded gate and marks the game as under
// an advert (DontPauseGameAfterShowingAds). Its reward is honoured once per show; a close without the reward
// reports the video as not completed. Its video and state last the whole run (ads_run_state.h).
#pragma once

#include <memory>

#include "platform/ads/admob_client.h"
#include "platform/scene/component.h"

namespace leap {

class AdsController;

class AdmobRewardVideo final : public ComponentT<AdmobRewardVideo> {
 public:
  LEAP_TYPE(AdmobRewardVideo)

  std::unique_ptr<AdmobRewardedAd> rewardBasedVideo;
  bool UserCompleteVideo = false;

  static void describe(TypeBuilder<AdmobRewardVideo>& t);

  // Takes up the run's video from an earlier scene's copy.
  void awake() override;
  void start() override;
  void onDestroy() override;

  void ReInitRewardBasedVideo();
  void RequestRewardBasedVideo();
  void ShowRewardBasedVideo();
  bool IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  // The advert has left the screen; a show whose close never came is closed here.
  void AdLeftScreen();
  // Hides the alert panel "Canvas_3/ShowAlert".
  void OkayBtn();

 private:
  AdsController* controller() const;
  bool showOpen_ = false;
};

}  // namespace leap
