// TovFbAudienceNetwork: the Audience Network rewarded video, next to AdsController on the entity tagged
// "MainCamera". Loaded at start (by the controller) and again after every close. A video is rewarded only when
// its "complete" arrived before its close; a video whose activity goes away without a close gives nothing. Its video and state last the whole
// run (ads_run_state.h).
#pragma once

#include <memory>

#include "platform/ads/audience_network_client.h"
#include "platform/scene/component.h"

namespace leap {

class AdsController;

class TovFbAudienceNetwork final : public ComponentT<TovFbAudienceNetwork> {
 public:
  LEAP_TYPE(TovFbAudienceNetwork)

  std::unique_ptr<FbRewardedVideoAd> rewardedVideoAd;
  bool isLoaded = false;
  bool rewarededV_completed = false;
  bool didClose = false;

  static void describe(TypeBuilder<TovFbAudienceNetwork>& t);

  // Takes up the run's video from an earlier scene's copy.
  void awake() override;
  void start() override;
  void onDestroy() override;

  void LoadFbRewardedVideo();
  void ShowFBRewardedVideo();
  // The advert has left the screen; a show whose close never came ends here without a reward.
  void AdLeftScreen();

 private:
  AdsController* controller() const;
  void log(const std::string& line) const;
  void closed();
  bool showOpen_ = false;
};

}  // namespace leap
