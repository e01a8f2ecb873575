// AdsRunState: what the advert components keep for the whole run. The controller and the two rewarded-video
// holders sit on the scene's camera ("MainCamera"), which every scene load replaces with a fresh one; so when
// they go with their scene they leave their state here, on a hidden entity that survives scene loads, and the
// next scene's copies take it up at their creation. The run has one controller in effect: the first one's
// settings, counters, turn and loaded adverts go on from scene to scene.
//
// Network callbacks never point at a component: they find the live one of their kind when they run, so an event
// that arrives after a scene load reaches the new scene's copy. Game thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "platform/ads/admob_client.h"
#include "platform/ads/audience_network_client.h"
#include "platform/scene/component.h"

namespace leap {

class World;

class AdsRunState final : public ComponentT<AdsRunState> {
 public:
  LEAP_TYPE(AdsRunState)
  static constexpr const char* kEntityName = "AdsRun";
  static void describe(TypeBuilder<AdsRunState>&) {}

  // The holder of this world: made (and kept through scene loads) on first use.
  static AdsRunState& of(World& w);
  // Null when none was made yet (or it is going with its world).
  static AdsRunState* find(World& w);

  struct Controller {
    int AdmobOrder, FacebookOrder, CurrentNetworkMaxShown, ShowAdsEach, ReduceAfter, Reducefrequency,
        ReduceAgainEach, CurrentNetworkShownCounter, requests;
    bool reduceAds, isLoaded_inters, didClose_inters, nimboShowOpen, interstitialOpen;
    std::string PreferedAdstwork, CurrentNetwork, NimboGameId;
    std::unique_ptr<AdmobInterstitialAd> interstitialAdmob;
    std::unique_ptr<FbInterstitialAd> interstitialAd;
    std::vector<AdsController::Grant> grants;
  };
  struct Admob {
    std::unique_ptr<AdmobRewardedAd> rewardBasedVideo;
    bool UserCompleteVideo, showOpen;
  };
  struct Fb {
    std::unique_ptr<FbRewardedVideoAd> rewardedVideoAd;
    bool isLoaded, rewarededV_completed, didClose, showOpen;
  };
  std::optional<Controller> controller;
  std::optional<Admob> admob;
  std::optional<Fb> fb;
};

}  // namespace leap
