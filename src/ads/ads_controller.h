// AdsController: when a full-screen interstitial is shown and by which of the three networks, the Nimbo Ads
// rewarded video, and what a rewarded video grants.
//
// It is asked each time the game-over or level-complete screen opens (loadAd(GameOver)); it counts the requests,
// shows an advert on every ShowAdsEach-th one, rotates AdMob and Audience Network in turns (AdmobOrder,
// FacebookOrder), falls back when the chosen network has nothing loaded or is inside its 90 s gate, and keeps the
// interstitials loaded. Nimbo Ads is the last resort and is asked regardless.
//
// One controller per run: it sits with AdmobRewardVideo and TovFbAudienceNetwork on the camera tagged
// "MainCamera"; each scene brings its copy, which takes up the state the previous one left (ads_run_state.h), so
// the counters, the turn and the loaded adverts last the whole run and the start-up steps run once. Work split: ads_controller.cpp (start, HUD
// references, scheduling, console), ads_controller_show.cpp (showing and loading the interstitials, Nimbo Ads
// rewarded), ads_controller_reward.cpp (the grants).
//
// Network events arrive on the game thread between frames (platform/ads). Game thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_requests.h"
#include "platform/ads/admob_client.h"
#include "platform/ads/audience_network_client.h"
#include "platform/ads/nimbo_client.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {
class World;
}

namespace leap {

class Animator;
class PlayerController;
class Text;

class AdsController final : public ComponentT<AdsController>, public AdRequests {
 public:
  LEAP_TYPE(AdsController)

  static constexpr const char* kNimboVideo = "video";
  static constexpr const char* kNimboRewarded = "rewardedVideo";

  // ---- set in the scene ----
  bool DebugAds = false;
  Ref<Entity> Console;  // the debug console's text line; its parent is the console
  int AdmobOrder = 2;
  int FacebookOrder = 1;
  std::string PreferedAdstwork = "Admob";
  int CurrentNetworkMaxShown = 2;
  int ShowAdsEach = 2;
  bool reduceAds = false;
  int ReduceAfter = 3;
  int Reducefrequency = 1;
  int ReduceAgainEach = 1;

  // ---- run-time state ----
  std::string CurrentNetwork;
  int CurrentNetworkShownCounter = 0;
  std::string AdmobInterUnitIdAndroid, AdmobIOSID, NimboANDROIDGameId, NimboIOSDGameId, NimboGameId;
  std::unique_ptr<AdmobInterstitialAd> interstitialAdmob;
  std::unique_ptr<FbInterstitialAd> interstitialAd;
  bool isLoaded_inters = false;
  bool didClose_inters = false;
  Ref<Entity> WatchVideoDialog;
  Ref<PlayerController> PlayerController_Cs;
  Ref<Animator> FlameVal_Animator, BombVal_Animator, LeaserValAnimator, BulletValValAnimator;
  bool PlayerController_CsAlreadySet = false;

  // What the state dump shows: loadAd calls, and each grant of a rewarded video.
  struct Grant {
    std::string For, weapon;
    int amount = 0;
  };
  int requests = 0;
  std::vector<Grant> grants;

  static void describe(TypeBuilder<AdsController>& t);

  void awake() override;
  void start() override;
  void update() override;
  // Coming back from under an advert whose close never arrived: the game must not stay waiting for it.
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

  // ---- scheduling ----
  void loadAd(int location) override;
  void SwitchToNextNetwork();

  // ---- interstitials ----
  void ShowAdmobInterstitialAds();
  void ShowFBInterstitial();
  void ShowAdmobInterstitial();
  void ShowNimboInterstitalADS();
  void RequestAdmobInterstitial();
  void LoadInterstitial();
  void HandleOnAdClosed();

  // ---- Nimbo Ads rewarded, and the grants ----
  bool NimboRewardedReady() const;
  void ShowNimboRewardedAd();
  void HandleShowResult(NimboShowResult result);
  void HandelRewarded();
  void HandelRewardedVideoNotCompleted();

  // ---- debug console ----
  void ClearConsole();
  // A diagnostic line: the platform log, and the console when DebugAds.
  void Log(const std::string& line);

  AdNetworks* networks() const;
  // The live controller of a world (what network callbacks call), or null.
  static AdsController* current(World& w);

 private:
  void fetchHudReferences();
  void park();
  bool adopt();
  void hideBadge(const char* weaponName);

  std::unique_ptr<NimboAdsClient> nimbo_;
  bool duplicate_ = false;        // a second controller in one scene: does nothing
  bool adopted_ = false;          // took up the run's state from an earlier scene
  bool nimboShowOpen_ = false;    // a Nimbo rewarded show waits for its one result
  bool interstitialOpen_ = false;  // an AdMob interstitial is up and its close has not come
};

}  // namespace leap
