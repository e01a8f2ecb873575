/*
 * Decides on which game-over occasions an interstitial is due and whose turn it is, then hands
 * over to the show methods, which may fall back to another network. Counters that pace the adverts
 * are split between StaticStrings and the controller's own members. The members travel between
 * scenes through AdsRunState: park stores them in onDestroy and adopt restores them at the end of
 * awake, before start decides whether the networks still need starting. Meanwhile update collects
 * the player and HUD animators that the reward code uses.
 */
#include "ads/ads_controller.h"

#include "ads/admob_reward_video.h"
#include "ads/ads_run_state.h"
#include "ads/tov_fb_audience_network.h"
#include "config/enums.h"
#include "config/static_strings.h"
#include "platform/ads/ad_networks.h"
#include "platform/base/log.h"
#include "platform/render/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/rewarded_video_ready.h"

namespace leap {

namespace {
// The tag sits on the value's own entity while the Animator is on its parent; a missing tag,
// parent or component gives null.
Animator* parentAnimator(World& w, const char* tag) {
  Entity* e = w.findWithTag(tag);
  Entity* p = e ? e->parent() : nullptr;
  return p ? p->getComponent<Animator>() : nullptr;
}

AdmobRewardVideo* admobRewardedOf(World& w) {
  Entity* cam = w.findWithTag("MainCamera");
  return cam ? cam->getComponent<AdmobRewardVideo>() : nullptr;
}
}  // namespace

void AdsController::describe(TypeBuilder<AdsController>& t) {
  using A = AdsController;
  // ShowAdsEach, ReduceAfter and CurrentNetworkMaxShown are listed as scene fields, yet loadAd and
  // SwitchToNextNetwork change them during play, which is why park and adopt carry them as well.
  t.field("DebugAds", &A::DebugAds)
      .field("Console", &A::Console)
      .field("AdmobOrder", &A::AdmobOrder)
      .field("FacebookOrder", &A::FacebookOrder)
      .field("PreferedAdstwork", &A::PreferedAdstwork)
      .field("CurrentNetworkMaxShown", &A::CurrentNetworkMaxShown)
      .field("ShowAdsEach", &A::ShowAdsEach)
      .field("reduceAds", &A::reduceAds)
      .field("ReduceAfter", &A::ReduceAfter)
      .field("Reducefrequency", &A::Reducefrequency)
      .field("ReduceAgainEach", &A::ReduceAgainEach)
      .state("CurrentNetwork", &A::CurrentNetwork)
      .state("CurrentNetworkShownCounter", &A::CurrentNetworkShownCounter)
      .state("isLoaded_inters", &A::isLoaded_inters)
      .state("didClose_inters", &A::didClose_inters)
      .state("PlayerController_CsAlreadySet", &A::PlayerController_CsAlreadySet)
      .op("loadAd", &A::loadAd)
      .op("SwitchToNextNetwork", &A::SwitchToNextNetwork)
      .op("ShowAdmobInterstitialAds", &A::ShowAdmobInterstitialAds)
      .op("ShowFBInterstitial", &A::ShowFBInterstitial)
      .op("ShowAdmobInterstitial", &A::ShowAdmobInterstitial)
      .op("ShowNimboInterstitalADS", &A::ShowNimboInterstitalADS)
      .op("RequestAdmobInterstitial", &A::RequestAdmobInterstitial)
      .op("LoadInterstitial", &A::LoadInterstitial)
      .op("HandleOnAdClosed", &A::HandleOnAdClosed)
      .op("ShowNimboRewardedAd", &A::ShowNimboRewardedAd)
      .op("HandelRewarded", &A::HandelRewarded)
      .op("HandelRewardedVideoNotCompleted", &A::HandelRewardedVideoNotCompleted)
      .op("ClearConsole", &A::ClearConsole);
}

AdNetworks* AdsController::networks() const { return world().services().ads; }

AdsController* AdsController::current(World& w) { return w.findObjectOfType<AdsController>(); }

bool AdsController::adopt() {
  AdsRunState* run = AdsRunState::find(world());
  if (!run || !run->controller) return false;
  AdsRunState::Controller& c = *run->controller;
  // The run's values win over the ones set in the new scene. If ShowAdsEach had grown from 2 to 3,
  // keeping the scene's 2 would undo the reduction at each scene change.
  AdmobOrder = c.AdmobOrder, FacebookOrder = c.FacebookOrder, CurrentNetworkMaxShown = c.CurrentNetworkMaxShown;
  ShowAdsEach = c.ShowAdsEach, ReduceAfter = c.ReduceAfter, Reducefrequency = c.Reducefrequency;
  ReduceAgainEach = c.ReduceAgainEach, CurrentNetworkShownCounter = c.CurrentNetworkShownCounter;
  requests = c.requests, reduceAds = c.reduceAds, isLoaded_inters = c.isLoaded_inters;
  didClose_inters = c.didClose_inters, nimboShowOpen_ = c.nimboShowOpen, interstitialOpen_ = c.interstitialOpen;
  PreferedAdstwork = std::move(c.PreferedAdstwork), CurrentNetwork = std::move(c.CurrentNetwork);
  NimboGameId = std::move(c.NimboGameId);
  interstitialAdmob = std::move(c.interstitialAdmob), interstitialAd = std::move(c.interstitialAd);
  grants = std::move(c.grants);
  run->controller.reset();
  return true;
}

void AdsController::park() {
  AdsRunState& run = AdsRunState::of(world());
  // Filled by position, so the order must match the members of AdsRunState::Controller. Two
  // swapped ints or bools would still compile and mix up the counters. The moves empty this
  // controller, so nothing may use its adverts afterwards.
  run.controller = AdsRunState::Controller{AdmobOrder, FacebookOrder, CurrentNetworkMaxShown, ShowAdsEach,
                                           ReduceAfter, Reducefrequency, ReduceAgainEach,
                                           CurrentNetworkShownCounter, requests, reduceAds, isLoaded_inters,
                                           didClose_inters, nimboShowOpen_, interstitialOpen_,
                                           std::move(PreferedAdstwork), std::move(CurrentNetwork),
                                           std::move(NimboGameId), std::move(interstitialAdmob),
                                           std::move(interstitialAd), std::move(grants)};
}

// Defaults come first and adopt last: in the other order the preferred network and the empty
// placeholder would overwrite the turn and the loaded interstitial taken from the run.
void AdsController::awake() {
  CurrentNetwork = PreferedAdstwork;
  StaticStrings::ShowAdsEachDeath = ShowAdsEach;
  AdmobInterUnitIdAndroid = StaticStrings::AdmobInterUnitIdAndroid;
  AdmobIOSID = StaticStrings::AdmobIOSID.value_or("");
  NimboANDROIDGameId = StaticStrings::NimboANDROIDGameId;
  NimboIOSDGameId = StaticStrings::NimboIOSDGameId;
  // A placeholder, so "is it loaded?" can be asked before the first real request (it answers no).
  interstitialAdmob = std::make_unique<AdmobInterstitialAd>(networks(), "");
  nimbo_ = std::make_unique<NimboAdsClient>(networks());
  if (DebugAds)
    if (Entity* c = Console.get())
      if (Entity* parent = c->parent()) parent->setLocalScale({1, 1, 1});
  // A later scene's copy goes on with the run's controller state.
  adopted_ = adopt();
}

void AdsController::start() {
  if (world().findObjectsOfType<AdsController>().size() > 1) {
    // The controller already running keeps all its state; a second one in the same scene does nothing.
    duplicate_ = true;
    setEnabled(false);
    return;
  }
  // From here to the adopted_ test the steps belong to the scene and run for an adopting
  // controller too: the reference must point at the new entity, and the previous controller's
  // onDestroy cleared both answers.
  GameManager::Instance().adsController = Ref<AdRequests>::on(entity());
  NimboGameId = NimboANDROIDGameId;
  // The game-over screen and the player's air drops ask these two before they offer a video.
  RewardedVideoReady::admobLoaded = [](World& w) {
    AdmobRewardVideo* r = admobRewardedOf(w);
    return r && r->IsLoaded();
  };
  RewardedVideoReady::nimboReady = [](World& w) {
    AdNetworks* n = w.services().ads;
    return n && n->nimboReady(kNimboRewarded);
  };

  // The start-up steps run once per run, with the first controller.
  if (adopted_) return;
  // The flag is static, so the AdMob start-up isn't repeated even by a controller that found no
  // parked state.
  if (!StaticStrings::MobileAdsInitialize) {
    StaticStrings::MobileAdsInitialize = true;
    AdmobMobileAds::Initialize(networks());
  }
  if (!interstitialAdmob->IsLoaded()) RequestAdmobInterstitial();
  if (StaticStrings::EnableGoogleRewardedVideo_id1)
    if (auto* r = getComponent<AdmobRewardVideo>()) r->ReInitRewardBasedVideo();
  if (nimbo_->IsSupported() && !nimbo_->IsInitialized()) nimbo_->Initialize(NimboGameId);
  if (!isLoaded_inters) LoadInterstitial();
  if (StaticStrings::EnableFBRewardedVideo)
    if (auto* fb = getComponent<TovFbAudienceNetwork>()) fb->LoadFbRewardedVideo();
}

void AdsController::onDestroy() {
  // A duplicate must not park: it would overwrite the run's state with its own and clear the
  // answers the working controller installed.
  if (duplicate_) return;
  park();
  // The answers must not outlive the controller that gave them.
  RewardedVideoReady::admobLoaded = nullptr;
  RewardedVideoReady::nimboReady = nullptr;
}

void AdsController::update() {
  if (!StaticStrings::playerreadyonscene) return;
  // BombVal_Animator stands for all the HUD animators. While it is missing the lookup repeats each
  // frame, so a HUD that appears after the player, or is rebuilt, is still picked up.
  if (PlayerController_CsAlreadySet && BombVal_Animator.get()) return;
  if (world().findWithTag("Player")) fetchHudReferences();
}

void AdsController::fetchHudReferences() {
  if (Entity* p = world().findWithTag("Player")) PlayerController_Cs = p->getComponent<PlayerController>();
  FlameVal_Animator = parentAnimator(world(), "FlameVal");
  BombVal_Animator = parentAnimator(world(), "BombVal");
  LeaserValAnimator = parentAnimator(world(), "LeaserVal");
  BulletValValAnimator = parentAnimator(world(), "BulletVal");
  PlayerController_CsAlreadySet = true;
}

void AdsController::loadAd(int location) {
  // Counted before the location test, so the state dump also includes occasions that can't lead to
  // an advert.
  ++requests;
  if (location != Enums::GameOver) return;
  StaticStrings::ShowAdsEachDeath = ShowAdsEach;
  // Compared before counting. With ShowAdsEach 2 and the counter at 1 after an advert, the next
  // request raises it to 2 and shows nothing; the one after finds 2 < 2 false and shows. That is
  // why the reset below is to 1: from 0 it would take three requests.
  if (StaticStrings::ShowAdsEachDeathCounter < StaticStrings::ShowAdsEachDeath) {
    Log("Don't ShowAds.");
    StaticStrings::ShowAdsEachDeathCounter += 1;
    return;
  }
  Log("Show Ads..");
  StaticStrings::ShowAdsEachDeathCounter = 1;
  // Counts occasions given to a network, whether or not an advert then appears.
  StaticStrings::TotaleAdsShow += 1;

  // Rarer adverts as more are shown; the new divisor counts from the next request.
  if (reduceAds && StaticStrings::TotaleAdsShow == ReduceAfter) {
    // With ReduceAfter 3 and both steps 1, the third advert moves the mark to 4 and ShowAdsEach
    // from 2 to 3, and the fourth moves them to 5 and 4. If ReduceAgainEach is below 1 the mark
    // stays behind the growing total, so the reduction happens once.
    if (ReduceAgainEach >= 1) ReduceAfter = StaticStrings::TotaleAdsShow + ReduceAgainEach;
    ShowAdsEach += Reducefrequency;
  }

  // With AdmobOrder 2 and FacebookOrder 1, starting on Admob with a maximum of 2, the turns run
  // Admob, Admob, facebook, Admob, Admob, facebook. A turn counts for the chosen network even when
  // a fallback fills it.
  if (CurrentNetworkShownCounter >= CurrentNetworkMaxShown) {
    CurrentNetworkShownCounter = 0;
    SwitchToNextNetwork();
  }
  CurrentNetworkShownCounter += 1;
  Log("Current Network is = " + CurrentNetwork);

  if (CurrentNetwork == "Admob") {
    ShowAdmobInterstitialAds();
  } else if (CurrentNetwork == "facebook") {
    ShowFBInterstitial();
  } else {
    // An unknown name costs this occasion its turn: Nimbo is asked now, and the preferred network
    // is tried next time.
    CurrentNetwork = PreferedAdstwork;
    ShowNimboInterstitalADS();
  }
}

void AdsController::SwitchToNextNetwork() {
  // An order of 0 takes a network out of the rotation: on Admob with FacebookOrder 0 the last
  // branch returns to the preferred network and restarts its turn.
  if (CurrentNetwork == "Admob" && FacebookOrder > 0) {
    CurrentNetwork = "facebook";
    CurrentNetworkMaxShown = FacebookOrder;
  } else if (CurrentNetwork == "facebook" && AdmobOrder > 0) {
    CurrentNetwork = "Admob";
    CurrentNetworkMaxShown = AdmobOrder;
  } else {
    CurrentNetwork = PreferedAdstwork;
    if (CurrentNetwork == "Admob") CurrentNetworkMaxShown = AdmobOrder;
    else if (CurrentNetwork == "facebook") CurrentNetworkMaxShown = FacebookOrder;
  }
}

void AdsController::ClearConsole() {
  if (Entity* c = Console.get())
    if (auto* t = c->getComponent<Text>()) t->text.clear();
}

void AdsController::Log(const std::string& line) {
  // The leap:: qualifier is needed because inside the class the plain name Log means this method.
  if (leap::Log* log = world().log()) log->line(line);
  if (!DebugAds) return;
  if (Entity* c = Console.get())
    if (auto* t = c->getComponent<Text>()) t->text += line + "\n";
}

LEAP_COMPONENT(AdsController)

}  // namespace leap
