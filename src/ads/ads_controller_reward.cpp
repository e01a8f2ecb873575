// AdsController: what a rewarded video grants ("GetWeaponse": ammunition; "SkipLevel": the skip-level button;
// the store's video: coins, through the store), and what an unfinished one leaves.
#include "ads/ads_controller.h"

#include <string>

#include "ads/weapon_rows.h"
#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "platform/device/prefs.h"
#include "platform/render/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/hud_helpers.h"
#include "ui/store_gui_controller.h"

namespace leap {

void AdsController::hideBadge(const char* weaponName) {
  // A name without a row in the weapon table has no button to look for, so nothing changes.
  const WeaponRow* row = weaponRow(weaponName);
  if (!row) return;
  if (Entity* button = world().findWithTag(row->buttonTag)) hud::setShown(button->find("Watch"), false);
}

// Pays according to StaticStrings::HandelRewardedFor, read when the reward arrives, so that value
// must still name the offer the player accepted. There is no guard against a second call here;
// HandleRewardBasedVideoRewarded and HandleShowResult limit it to one per show.
void AdsController::HandelRewarded() {
  World& w = world();
  if (StaticStrings::HandelRewardedFor == StoreGUIController::kRewardedFor) {
    StoreGUIController* store = w.findObjectOfType<StoreGUIController>();
    // The grant is recorded only when the store confirms it; with no store in the scene nothing is
    // paid or recorded.
    if (store && store->RewardedVideoFinished())
      grants.push_back({StoreGUIController::kRewardedFor, "", StaticStrings::StorePriceCoinsRewardForWatchVideo});
    return;
  }
  if (StaticStrings::HandelRewardedFor == "SkipLevel") {
    hud::setShown(w.findWithTag("WatchVideoButton"), false);
    hud::setShown(w.findWithTag("NextLevelButtonForRewarded"), true);
    grants.push_back({"SkipLevel", "", 0});
    return;
  }
  if (StaticStrings::HandelRewardedFor != "GetWeaponse") return;

  // Looked up again when the remembered dialog is gone.
  Entity* dialog = WatchVideoDialog.get();
  if (!dialog) {
    dialog = w.findWithTag("WatchVideoDialog");
    WatchVideoDialog = dialog;
  }
  hud::setChildText(dialog, "AdPanel/watchNowBtn/Text", "OK");
  hud::setChildText(dialog, "AdPanel/headText", "Rewarded Done");

  if (const WeaponRow* row = weaponRow(StaticStrings::WatchRewardedVideoFor)) {
    GameManager& gm = GameManager::Instance();
    const int amount = StaticStrings::AddWeaponseValAfterRewarded;
    // The row's member pointer selects which GameManager counter grows. The new total is saved,
    // not the gain: 5 held plus 3 granted stores 8, so the addition must come first.
    gm.*(row->ammo) += amount;
    if (Prefs* prefs = w.services().prefs) prefs->setInt(row->prefKey, gm.*(row->ammo));
    hideBadge(row->name);
    if (GameSounds* snd = GameManager::Instance().sounds(w)) snd->PlayWeaponseRewardedSound();
    // Indexed by the row's position in kWeaponRows, so both orders must agree: the second row
    // plays LeaserValAnimator. A row added to the table needs an entry here, or the index runs
    // past the end.
    const Ref<Animator>* anims[] = {&FlameVal_Animator, &LeaserValAnimator, &BombVal_Animator,
                                    &BulletValValAnimator};
    if (Animator* a = anims[row - kWeaponRows]->get()) {
      a->setEnabled(true);
      a->play("WeaponseEncreaseEffects");
    }
    hud::setChildText(dialog, "AdPanel/Text",
                      "congratulations you received (+" + std::to_string(amount) + row->grantTail);
    grants.push_back({"GetWeaponse", row->name, amount});
  }
  // Comes last, once the counter holds the new total.
  if (PlayerController* p = PlayerController_Cs.get()) p->SetWeaponsVar();
}

void AdsController::HandelRewardedVideoNotCompleted() {
  if (StaticStrings::HandelRewardedFor == StoreGUIController::kRewardedFor)
    if (StoreGUIController* store = world().findObjectOfType<StoreGUIController>()) store->RewardedVideoNotCompleted();
  // The "Watch" badge goes even though no ammunition was granted. An unfinished "SkipLevel" video
  // changes nothing here.
  if (StaticStrings::HandelRewardedFor == "GetWeaponse") hideBadge(StaticStrings::WatchRewardedVideoFor.c_str());
}

}  // namespace leap
