/*
 * Sells power-ups for coins and pays out coins for a rewarded video, keeping the balance in
 * GameManager. A purchase runs through buy, which checks the price, applies the effect, takes the
 * coins and lets updateCoinsTexts save and display the new balance. A video is armed by
 * WatchVideoForCoins through videoPending_ and disarmed by endVideo, whichever of the reward, the
 * failure report or the poll in update comes first. References held by GameManager can belong to
 * another world, so they are compared with this world before use.
 */
#include "ui/store_gui_controller.h"

#include <string>

#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "objects/block_bonus_hidden.h"
#include "platform/device/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/game_menus_controller.h"
#include "ui/hud_helpers.h"
#include "ui/toast_controller.h"

namespace leap {

namespace {

// A missing entity or one without a Text is skipped, so a scene may leave out any item or label.
void setText(Entity* e, const std::string& s) {
  if (!e) return;
  if (auto* t = e->getComponent<Text>()) t->text = s;
}

void setChild(const Ref<Entity>& item, const char* child, const std::string& s) {
  if (Entity* e = item.get()) setText(e->find(child), s);
}

constexpr const char* kNoVideoText = "No video right now";
constexpr const char* kPlayingText = "Playing Video..";

std::string lower(std::string s) {
  // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
  // values, which a plain char can hold for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The block's own references when it is a Block_Bonus_Hidden, else its children by their usual names.
void revealHiddenBlock(Entity& block) {
  Entity *edges = nullptr, *detectors = nullptr, *picture = nullptr;
  if (auto* b = block.getComponent<Block_Bonus_Hidden>()) {
    edges = b->edges.get();
    detectors = b->nearDetectors.get();
    picture = b->child.get();
  }
  // Each part falls back on its own, so a block whose component lacks just one reference still
  // uses its other two.
  if (!edges) edges = block.find("Edges");
  if (!detectors) detectors = block.find("NearDetectors");
  if (!picture) picture = block.find("Bonus_Block_Object");
  if (edges) edges->setActive(true);
  if (detectors) detectors->setActive(true);
  if (picture)
    if (auto* r = picture->getComponent<SpriteRenderer>()) r->setEnabled(true);
}

}  // namespace

void StoreGUIController::describe(TypeBuilder<StoreGUIController>& t) {
  using S = StoreGUIController;
  t.field("background", &S::background)
      .field("toastPrefab", &S::toastPrefab)
      .field("Coins", &S::Coins)
      .field("Strawberry", &S::Strawberry)
      .field("Lollipop", &S::Lollipop)
      .field("Shield", &S::Shield)
      .field("ShowHiddenBlocks", &S::ShowHiddenBlocks)
      .field("RemoveAds", &S::RemoveAds)
      .field("WatchVideoCoins", &S::WatchVideoCoins)
      .field("IAP1", &S::IAP1)
      .field("IAP2", &S::IAP2)
      .field("IAP3", &S::IAP3)
      .op("BuyStrawberry", &S::BuyStrawberry)
      .op("BuyLollipop", &S::BuyLollipop)
      .op("BuyShield", &S::BuyShield)
      .op("BuyHiddenBlocks", &S::BuyHiddenBlocks)
      .op("WatchVideoForCoins", &S::WatchVideoForCoins)
      .op("updateCoinsTexts", &S::updateCoinsTexts);
}

void StoreGUIController::start() {
  GameManager& g = GameManager::Instance();
  // Registers this store's coin line with GameManager, where showStoreCoins looks first.
  g.storeCoinsObject = Coins;
  // Without a loading picture the backdrop keeps what the scene gave it rather than turning into a bare plate.
  if (Entity* bg = background.get())
    if (auto* img = bg->getComponent<Image>(); img && g.menusBackSprite) img->sprite = g.menusBackSprite;

  using SS = StaticStrings;
  setChild(Strawberry, "Title", SS::StorePriceStrawberryText);
  setChild(Lollipop, "Title", SS::StorePriceLollipopText);
  setChild(Shield, "Title", SS::StorePriceShieldText);
  setChild(ShowHiddenBlocks, "Title", SS::StorePriceShowHiddenText);
  setChild(RemoveAds, "Title", SS::StorePriceRemoveAdsText);
  setChild(WatchVideoCoins, "Title", std::to_string(SS::StorePriceCoinsRewardForWatchVideo) + " " + SS::StoreCoinsText);
  setChild(IAP1, "Title", std::to_string(SS::StoreIAP1Coins) + " " + SS::StoreCoinsText);
  setChild(IAP2, "Title", std::to_string(SS::StoreIAP2Coins) + " " + SS::StoreCoinsText);
  setChild(IAP3, "Title", std::to_string(SS::StoreIAP3Coins) + " " + SS::StoreCoinsText);

  const std::string coins = " " + lower(SS::StoreCoinsText);
  setChild(Strawberry, "Price", std::to_string(SS::StorePriceStrawberry) + coins);
  setChild(Lollipop, "Price", std::to_string(SS::StorePriceLollipop) + coins);
  setChild(Shield, "Price", std::to_string(SS::StorePriceShield) + coins);
  setChild(ShowHiddenBlocks, "Price", std::to_string(SS::StorePriceShowHidden) + coins);
  setChild(WatchVideoCoins, "Price", SS::StorePriceWatchVideo);

  // The titles above are written even for items hidden here, so setting ShowIAPItemsInStore is
  // enough to bring them back with their text.
  if (!SS::ShowIAPItemsInStore)
    for (const Ref<Entity>* item : {&RemoveAds, &IAP1, &IAP2, &IAP3}) hud::setShown(item->get(), false);
}

void StoreGUIController::update() {
  const int coins = GameManager::Instance().coins;
  // The text is rebuilt only when the balance differs from the one shown. shownCoins_ starts at
  // -1, so a balance of 0 is still written on the first visible frame, and a change made while the
  // store is hidden is picked up when it opens.
  if (coins != shownCoins_ && hud::isShown(&entity())) showStoreCoins(coins);
  // Every network clears the flag when its video ends, and a finished one has granted by then (its reward comes
  // before the close, or with it): still armed means the video ended without a reward that counts.
  if (videoPending_ && !StaticStrings::DontPauseGameAfterShowingAds) endVideo();
}

void StoreGUIController::BuyStrawberry() { buy(Item::Strawberry, StaticStrings::StorePriceStrawberry); }
void StoreGUIController::BuyLollipop() { buy(Item::Lollipop, StaticStrings::StorePriceLollipop); }
void StoreGUIController::BuyShield() { buy(Item::Shield, StaticStrings::StorePriceShield); }
void StoreGUIController::BuyHiddenBlocks() { buy(Item::HiddenBlocks, StaticStrings::StorePriceShowHidden); }

void StoreGUIController::WatchVideoForCoins() {
  // The second test covers an advert started from elsewhere in the game, which this store has not
  // armed.
  if (videoPending_ || StaticStrings::DontPauseGameAfterShowingAds) return;  // one video at a time
  GameMenusController* hudCtl = world().findObjectOfType<GameMenusController>();
  StaticStrings::HandelRewardedFor = kRewardedFor;
  // Armed before the request, because a reward can arrive inside the call and
  // RewardedVideoFinished refuses one that is not armed.
  videoPending_ = true;
  if (hudCtl) hudCtl->SHowRewardedVideoOfEnabledNetworks();
  // Each network marks the game as under an advert the moment it starts a video.
  if (!videoPending_) return;  // granted at once (the test handler)
  // No network raised the flag, so no video started; a missing GameMenusController ends here too.
  // The grant is disarmed at once, before the player is told.
  if (!StaticStrings::DontPauseGameAfterShowingAds) {
    endVideo();
    if (GameSounds* snd = GameManager::Instance().sounds(world())) snd->PlayWeaponseEmptySound();
    ToastController::Show(world(), toastPrefab.get(), kNoVideoText);
    return;
  }
  setChild(WatchVideoCoins, "Price", kPlayingText);
}

bool StoreGUIController::RewardedVideoFinished() {
  if (!videoPending_) return false;
  // Disarming comes before the payment, so a repeated reward for the same video pays nothing: with
  // 40 coins and a reward of 25 the first call leaves 65 and returns true, the second returns
  // false and leaves 65.
  endVideo();
  GameManager& g = GameManager::Instance();
  const int reward = StaticStrings::StorePriceCoinsRewardForWatchVideo;
  g.coins += reward;
  updateCoinsTexts();
  if (GameSounds* snd = g.sounds(world())) snd->PlayCoinSound();
  ToastController::Show(world(), toastPrefab.get(), "+" + std::to_string(reward) + " " + StaticStrings::StoreCoinsText);
  return true;
}

void StoreGUIController::RewardedVideoNotCompleted() {
  // A report that arrives after the grant finds the flag down and changes nothing.
  if (videoPending_) endVideo();
}

// Shared end of every video, rewarded or not: it also replaces the playing text with the item's
// usual price line.
void StoreGUIController::endVideo() {
  videoPending_ = false;
  setChild(WatchVideoCoins, "Price", StaticStrings::StorePriceWatchVideo);
}

void StoreGUIController::buy(Item item, int price) {
  GameManager& g = GameManager::Instance();
  // A balance equal to the price is enough: 50 coins buy an item for 50 and leave 0. The refusal
  // returns before any effect or saving.
  if (g.coins < price) {
    ToastController::Show(world(), toastPrefab.get(), StaticStrings::purchaseFailedText);
    return;
  }
  applyEffect(item);
  ToastController::Show(world(), toastPrefab.get(), StaticStrings::purchaseCompleteText);
  g.coins -= price;
  updateCoinsTexts();
}

void StoreGUIController::applyEffect(Item item) {
  // Handled ahead of the player lookup because it acts on the level's blocks and needs no hero.
  if (item == Item::HiddenBlocks) {
    // A level without hidden blocks still takes the coins: the player paid to see what there is.
    for (Entity* block : world().findAllWithTag("Bonus_Block_Hidden")) revealHiddenBlock(*block);
    return;
  }
  const auto& ref = GameManager::Instance().playerController;
  // GameManager outlives a scene, so its player reference is used only when it belongs to the
  // world this store is in.
  PlayerController* p = ref.world() == &world() ? ref.get() : nullptr;
  if (!p) return;
  switch (item) {
    case Item::Strawberry: p->IncreaseLifeTo(2); break;
    case Item::Lollipop: p->IncreaseLifeTo(3); break;
    case Item::Shield: p->StartProtectedByStar(0); break;
    // Already dealt with above; the case keeps the switch complete over Item.
    case Item::HiddenBlocks: break;
  }
}

// Call this after changing GameManager's coins, never before: it saves and displays the balance as
// it stands at that moment.
void StoreGUIController::updateCoinsTexts() {
  GameManager& g = GameManager::Instance();
  // Written at once: a crash right after a purchase must not give the coins back, nor take them twice.
  if (Prefs* prefs = world().services().prefs) {
    prefs->setInt(StaticStrings::PrefsCoins, g.coins);
    prefs->flush();
  }
  // The HUD line puts the number on a second line, while the store's own line keeps it after a
  // space.
  if (g.gameCoinsObject.world() == &world())
    setText(g.gameCoinsObject.get(), StaticStrings::coinsText + "\n" + std::to_string(g.coins));
  showStoreCoins(g.coins);
}

void StoreGUIController::showStoreCoins(int coins) {
  GameManager& g = GameManager::Instance();
  Entity* line = g.storeCoinsObject.world() == &world() ? g.storeCoinsObject.get() : Coins.get();
  setText(line, StaticStrings::coinsText + " " + std::to_string(coins));
  // Recording the value here keeps update from writing the same text again on the next frame.
  shownCoins_ = coins;
}

LEAP_COMPONENT(StoreGUIController)

}  // namespace leap
