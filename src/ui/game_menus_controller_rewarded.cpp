// GameMenusController: the rewarded-video offer dialog and the choice of the network that plays the video.
// The grants themselves are the advert controller's (AdsController::HandelRewarded).
#include <string>

#include "ads/admob_reward_video.h"
#include "ads/ads_controller.h"
#include "ads/tov_fb_audience_network.h"
#include "ads/weapon_rows.h"
#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "platform/render/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "state/game_manager.h"
#include "ui/game_menus_controller.h"
#include "ui/hud_helpers.h"

namespace leap {

namespace {
// The label under this path doubles as state: WatchVideoDialog_WatchVideoNow reads it back, and
// while it says kOk a press closes the dialog instead of asking for a video.
constexpr const char* kButtonText = "AdPanel/watchNowBtn/Text";
constexpr const char* kOk = "OK";

// A missing root, child or Text gives an empty string, so the caller can compare the result
// without null checks.
std::string textAt(Entity* root, const char* path) {
  Entity* e = root ? root->find(path) : nullptr;
  Text* t = e ? e->getComponent<Text>() : nullptr;
  return t ? t->text : std::string();
}
}  // namespace

void GameMenusController::findAdvertComponents() {
  if (!WatchVideoDialog.get()) WatchVideoDialog = world().findWithTag("WatchVideoDialog");
  if (Entity* dialog = WatchVideoDialog.get()) {
    hud::setShown(dialog, false);
    // The dialog lives in its own template, beside this controller's: its buttons are bound here.
    if (Entity* b = dialog->find("AdPanel/watchNowBtn"))
      if (auto* button = b->getComponent<Button>()) button->addListener([this] { WatchVideoDialog_WatchVideoNow(); });
    if (Entity* b = dialog->find("AdPanel/closeBtn"))
      if (auto* button = b->getComponent<Button>()) button->addListener([this] { WatchVideoDialogClose(); });
  }
  // The three advert components are looked up on the camera entity. Without a camera their
  // references stay as they were, and the methods below treat an empty reference as a network that
  // cannot play.
  Entity* cam = world().findWithTag("MainCamera");
  if (!cam) return;
  AdmobRewardVideo_Cs = cam->getComponent<AdmobRewardVideo>();
  AdsController_Cs = cam->getComponent<AdsController>();
  TovFbAudienceNetwork_cs = cam->getComponent<TovFbAudienceNetwork>();
}

// Ends in one of two ways: a refusal that leaves time and music alone, or the open dialog with the
// game stopped behind it. StaticStrings::WatchRewardedVideoFor has to be set beforehand, since it
// picks the weapon row.
void GameMenusController::WatchVideoDialogShow() {
  WatchVideoDialog_WatchVideoNowBTNAlreadyClicked = false;
  AdmobRewardVideo* admob = AdmobRewardVideo_Cs.get();
  TovFbAudienceNetwork* fb = TovFbAudienceNetwork_cs.get();
  AdsController* ads = AdsController_Cs.get();
  // One network that can play is enough. Each component is tested for null before it is asked.
  const bool canPlay = (admob && admob->IsLoaded() && StaticStrings::CanIshowRewardedAdsAdmob()) ||
                       (fb && fb->isLoaded && StaticStrings::CanIshowRewardedAdsFB()) ||
                       (ads && ads->NimboRewardedReady());
  const WeaponRow* row = weaponRow(StaticStrings::WatchRewardedVideoFor);
  if (!canPlay) {
    if (GameSounds* snd = GameManager::Instance().sounds(world())) snd->PlayWeaponseEmptySound();
    if (Entity* na = world().findWithTag("AdsNotAvailable"))
      if (auto* a = na->getComponent<Animator>()) a->playFromStart("Ads Not Available");
    // The weapon button's "Watch" child goes away too, as there is no video to offer behind it.
    if (row)
      if (Entity* b = world().findWithTag(row->buttonTag)) hud::setShown(b->find("Watch"), false);
    return;
  }
  if (GameSounds* snd = GameManager::Instance().sounds(world())) snd->WatchVideoDialogShowSound();
  if (GameSounds* snd = GameManager::Instance().sounds(world())) snd->MuteMusic(true);
  // WatchVideoDialogClose undoes this and the music mute. Hiding the dialog without going through
  // it would leave both in force.
  world().setTimeScale(0);
  Entity* dialog = WatchVideoDialog.get();
  hud::setShown(dialog, true);
  // Overwrites whatever the last use left there, such as "Playing Video..". A leftover kOk would
  // turn the next press into a close.
  hud::setChildText(dialog, kButtonText, "watch now");
  hud::setChildText(dialog, "AdPanel/headText", "Rewarded Video Ad");
  // Without a row the dialog still opens, but its offer text and icon keep their earlier content.
  if (!row) return;
  // The order has to match kWeaponRows, because the index is the row's distance from the start of
  // that table: the third row has index 2 and gets WeaponseType_bomb.
  const Sprite* icons[] = {WeaponseType_Fire, WeaponseType_Leaser, WeaponseType_bomb, WeaponseType_Bullet};
  hud::setChildText(dialog, "AdPanel/Text",
                    "View ad to receive (+" + std::to_string(StaticStrings::AddWeaponseValAfterRewarded) +
                        row->offerTail);
  if (Entity* icon = dialog ? dialog->find("AdPanel/WeaponseType") : nullptr)
    if (auto* img = icon->getComponent<Image>()) img->sprite = icons[row - kWeaponRows];
}

void GameMenusController::WatchVideoDialog_WatchVideoNow() {
  if (textAt(WatchVideoDialog.get(), kButtonText) == kOk) {
    WatchVideoDialogClose();
    return;
  }
  // Drops repeated presses once a video has been asked for. WatchVideoDialogShow and
  // WatchVideoDialogClose clear the flag.
  if (WatchVideoDialog_WatchVideoNowBTNAlreadyClicked) return;
  WatchVideoDialog_WatchVideoNowBTNAlreadyClicked = true;
  hud::setChildText(WatchVideoDialog.get(), kButtonText, "Playing Video..");
  SHowRewardedVideoOfEnabledNetworks();
}

void GameMenusController::WatchVideoDialogClose() {
  WatchVideoDialog_WatchVideoNowBTNAlreadyClicked = false;
  if (const WeaponRow* row = weaponRow(StaticStrings::WatchRewardedVideoFor))
    if (Entity* b = world().findWithTag(row->buttonTag)) hud::setShown(b->find("Watch"), false);
  if (GameSounds* snd = GameManager::Instance().sounds(world())) snd->MuteMusic(false);
  world().setTimeScale(1);
  hud::setShown(WatchVideoDialog.get(), false);
}

void GameMenusController::SHowRewardedVideoClicked() {
  if (AdsController* ads = AdsController_Cs.get()) ads->Log("SHowRewardedVideoClicked..");
  // Set before the call below, which can run HandelRewarded at once when FakeRewardedVideoHandler
  // is on.
  StaticStrings::HandelRewardedFor = "SkipLevel";
  SHowRewardedVideoOfEnabledNetworks();
}

// Picks the preferred network by its switches, in the order Google, FB, Nimbo. A Google or FB
// branch that is entered but has nothing loaded does not try the next branch; it drops out to
// ShowAnyReadyRewardedVideo. With Google enabled and allowed but not loaded, and FB able to play,
// the fallback is what shows the FB video.
void GameMenusController::SHowRewardedVideoOfEnabledNetworks() {
  AdsController* ads = AdsController_Cs.get();
  if (ads) ads->Log("SHowRewardedVideoOfEnabledNetworks..");
  if (StaticStrings::FakeRewardedVideoHandler && ads) ads->HandelRewarded();
  AdmobRewardVideo* admob = AdmobRewardVideo_Cs.get();
  TovFbAudienceNetwork* fb = TovFbAudienceNetwork_cs.get();
  if (StaticStrings::EnableGoogleRewardedVideo_id1 && StaticStrings::CanIshowRewardedAdsAdmob()) {
    if (admob && admob->IsLoaded()) {
      admob->ShowRewardBasedVideo();
      return;
    }
  } else if (StaticStrings::EnableFBRewardedVideo && StaticStrings::CanIshowRewardedAdsFB()) {
    if (fb && fb->isLoaded) {
      fb->ShowFBRewardedVideo();
      return;
    }
  } else if (StaticStrings::EnableNimboRewardedVideo_id3 && StaticStrings::CanIshowRewardedAdsNimbo() && ads &&
             ads->NimboRewardedReady()) {
    ads->ShowNimboRewardedAd();
    return;
  }
  ShowAnyReadyRewardedVideo();
}

// Here being loaded is part of each condition, so a network that is not ready passes the turn to
// the next. At most one video is started, and none when no network qualifies.
void GameMenusController::ShowAnyReadyRewardedVideo() {
  AdsController* ads = AdsController_Cs.get();
  if (ads) ads->Log("ShowAnyReadyRewardedVideo..");
  AdmobRewardVideo* admob = AdmobRewardVideo_Cs.get();
  TovFbAudienceNetwork* fb = TovFbAudienceNetwork_cs.get();
  if (StaticStrings::EnableGoogleRewardedVideo_id1 && admob && admob->IsLoaded() &&
      StaticStrings::CanIshowRewardedAdsAdmob())
    admob->ShowRewardBasedVideo();
  else if (StaticStrings::EnableFBRewardedVideo && fb && fb->isLoaded && StaticStrings::CanIshowRewardedAdsFB())
    fb->ShowFBRewardedVideo();
  else if (StaticStrings::EnableNimboRewardedVideo_id3 && ads && ads->NimboRewardedReady() &&
           StaticStrings::CanIshowRewardedAdsNimbo())
    ads->ShowNimboRewardedAd();
}

}  // namespace leap
