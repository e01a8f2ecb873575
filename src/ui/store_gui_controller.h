// StoreGUIController: the in-level store, opened from the pause panel (GameMenusController::ShowStoreGUI stops
// the game while it is open). Coins buy a power-up for the attempt being played: a Strawberry grows the hero, a
// Lollipop grows him to the shooting size, a Shield protects him as a star does, and "Show hidden blocks" makes
// every hidden block of the level visible and solid. A purchase shows a toast; too few coins is answered with a
// toast and spends nothing. The balance is written to the preference store at once.
//
// At its first frame it writes every item's title and price from StaticStrings and hides the remove-ads item and
// the three coin packs unless ShowIAPItemsInStore is set; no purchase service is bound to those. The watch-video
// item plays a rewarded video (the networks are chosen as for a weapon's video) and a finished video grants
// StorePriceCoinsRewardForWatchVideo coins, once: each press arms one grant, which the first reward of that
// video takes, and a video that ends without its reward (closed early, failed, never closed) disarms it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class StoreGUIController final : public ComponentT<StoreGUIController> {
 public:
  LEAP_TYPE(StoreGUIController)

  Ref<Entity> background;   // an Image that shows GameManager.menusBackSprite, the level's loading picture
  Ref<Entity> toastPrefab;  // the toast template
  Ref<Entity> Coins;        // the store's coin line (a Text)
  // Each item has a child "Title" and, for the four power-ups and WatchVideoCoins, a child "Price" (Texts).
  Ref<Entity> Strawberry, Lollipop, Shield, ShowHiddenBlocks, RemoveAds, WatchVideoCoins, IAP1, IAP2, IAP3;

  static void describe(TypeBuilder<StoreGUIController>& t);

  void start() override;
  // While the store is on screen its coin line follows the balance.
  void update() override;

  void BuyStrawberry();
  void BuyLollipop();
  void BuyShield();
  void BuyHiddenBlocks();
  // The watch-video item: plays a rewarded video for coins, or says that none can play now.
  void WatchVideoForCoins();
  // What the advert controller reports for a video asked for kRewardedFor. True when the coins were granted.
  bool RewardedVideoFinished();
  void RewardedVideoNotCompleted();
  bool videoPlaying() const { return videoPending_; }

  // The value of StaticStrings::HandelRewardedFor while the store's video plays.
  static constexpr const char* kRewardedFor = "StoreCoins";
  // Stores GameManager.coins under "COINS" and rewrites the HUD's and the store's coin texts.
  void updateCoinsTexts();

 private:
  enum class Item { Strawberry, Lollipop, Shield, HiddenBlocks };
  void buy(Item item, int price);
  void applyEffect(Item item);
  void showStoreCoins(int coins);
  void endVideo();
  int shownCoins_ = -1;  // the balance the coin line shows; -1 before it shows one
  bool videoPending_ = false;  // a video asked for by the watch-video item may still grant its coins
};

}  // namespace leap
