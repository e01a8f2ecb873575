// The in-level store on the game's HUD with the game's hero: what it writes at its first frame, the four
// power-ups with exactly enough and too few coins, the hidden blocks with and without any in the level, the
// balance saved at once, the toasts that remove themselves while the store stops time, and the store reached and
// used with the mouse and with the keyboard.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/static_strings.h"
#include "platform/device/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/hud_env.h"
#include "ui/toast_controller.h"

namespace leap::test {
namespace {

// Both prefixes are plain character pointers. They can be joined to a std::string as they are, but
// in front of a literal or another pointer they need the std::string(...) seen below.
const char* kItems = "GUIS/StoreGUI/Panel/Items/";
const char* kExtras = "GUIS/StoreGUI/Panel/Extras/";

// The hero's scene with play started and `coins` in hand, the store open as its button opens it.
bool openStore(HudEnv& env, int coins, const std::string& scene = "PlayScene") {
  // Returns false if the scene does not load, which callers turn into a stop with ASSERT_TRUE. The
  // coins are set after the load and before the store opens, so the store's coin line is written
  // from them.
  if (!env.load(scene)) return false;
  env.frames(32);
  GameManager::Instance().coins = coins;
  env.root()->sendMessage("ShowStoreGUI");
  env.frame();
  return true;
}

PlayerController* hero() { return GameManager::Instance().playerController.get(); }

// A toast without a label still adds an entry, so the size of the list is the number of toasts
// alive and a missing text shows up as a mismatch.
std::vector<std::string> toasts(HudEnv& env) {
  std::vector<std::string> out;
  for (ToastController* t : env.world().findObjectsOfType<ToastController>()) {
    Entity* line = t->text.get();
    Text* text = line ? line->getComponent<Text>() : nullptr;
    out.push_back(text ? text->text : "<no text>");
  }
  return out;
}

// The balance in the preferences, as opposed to GameManager's coins in memory. The tests compare
// both, because a purchase has to change the two together.
int storedCoins(HudEnv& env) { return env.prefs->getInt("COINS"); }

TEST(Store, WritesTitlesAndPricesAndHidesTheItemsNoPurchaseIsBoundTo) {
  HudEnv env;
  ASSERT_TRUE(openStore(env, 0));
  struct Case {
    std::string item, title, price;
  } cases[] = {
      {"Strawberry", "Strawberry", "200 coins"},
      {"Lollipop", "Lollipop", "300 coins"},
      {"Shield", "Shield", "250 coins"},
      {"ShowHiddenBlocks", "Show hidden blocks", "300 coins"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(env.text(kItems + c.item + "/Title"), c.title);
    EXPECT_EQ(env.text(kItems + c.item + "/Price"), c.price);
    EXPECT_TRUE(env.shown(kItems + c.item)) << c.item;
  }
  EXPECT_EQ(env.text(std::string(kExtras) + "RemoveAds/Title"), "RemoveAds");
  EXPECT_EQ(env.text(std::string(kExtras) + "WatchVideoCoins/Title"), "30 Coins");
  EXPECT_EQ(env.text(std::string(kExtras) + "WatchVideoCoins/Price"), "Watch Video");
  EXPECT_EQ(env.text(std::string(kExtras) + "IAP1/Title"), "2000 Coins");
  EXPECT_EQ(env.text(std::string(kExtras) + "IAP2/Title"), "10000 Coins");
  EXPECT_EQ(env.text(std::string(kExtras) + "IAP3/Title"), "30000 Coins");
  // With the switch for coin packs left off, these four are hidden although their titles were
  // written above.
  for (const char* hidden : {"RemoveAds", "IAP1", "IAP2", "IAP3"})
    EXPECT_FALSE(env.shown(std::string(kExtras) + hidden)) << hidden;
  EXPECT_TRUE(env.shown(std::string(kExtras) + "WatchVideoCoins")) << "a rewarded video pays for it";
  EXPECT_EQ(GameManager::Instance().storeCoinsObject.get(), env.ui("GUIS/StoreGUI/Panel/Coins"));
  // The coin line shows the balance as soon as the store is on screen.
  EXPECT_EQ(env.text("GUIS/StoreGUI/Panel/Coins"), "Coins: 0");
}

TEST(Store, TheCoinPacksShowWhenTheSwitchIsOn) {
  HudEnv env;
  // Has to be set before openStore, since the store shows or hides the items as it starts.
  StaticStrings::ShowIAPItemsInStore = true;
  ASSERT_TRUE(openStore(env, 0));
  for (const char* item : {"RemoveAds", "IAP1", "IAP2", "IAP3"}) EXPECT_TRUE(env.shown(std::string(kExtras) + item));
  EXPECT_TRUE(env.shown(std::string(kExtras) + "WatchVideoCoins"));
}

struct Purchase {
  const char* name;
  const char* op;
  int coins;
  bool bought;
};

// googletest prints the parameter of a failing case with this operator.
std::ostream& operator<<(std::ostream& o, const Purchase& p) { return o << p.name << " with " << p.coins; }

class StorePurchase : public ::testing::TestWithParam<Purchase> {};

TEST_P(StorePurchase, SpendsOnlyWhatIsThereAndSaysSo) {
  const Purchase& c = GetParam();
  HudEnv env;
  ASSERT_TRUE(openStore(env, c.coins));
  // openStore sets the balance in memory alone. A refused purchase leaves the stored balance as it
  // was, so it must match beforehand: with 199 coins and no strawberry, 199 is expected in both
  // places.
  env.prefs->setInt("COINS", c.coins);
  ASSERT_NE(hero(), nullptr);
  // The starting point for the checks below, where a strawberry leads to 2 lifes, a lollipop to 3
  // and a refusal stays at 1.
  ASSERT_EQ(hero()->lifes, 1);
  env.ui("GUIS/StoreGUI")->sendMessage(c.op);
  env.frame();

  // The last branch serves two messages, BuyLollipop and BuyHiddenBlocks, which both cost 300.
  const int price = std::string(c.op) == "BuyStrawberry" ? 200
                    : std::string(c.op) == "BuyShield"   ? 250
                                                         : 300;
  // A lollipop bought with 1000 coins leaves 700, and a shield bought with 250 leaves 0. A refusal
  // takes nothing.
  const int left = c.bought ? c.coins - price : c.coins;
  EXPECT_EQ(GameManager::Instance().coins, left);
  EXPECT_EQ(storedCoins(env), left);
  ASSERT_EQ(toasts(env).size(), 1u);
  EXPECT_EQ(toasts(env)[0], c.bought ? "Purchase complete!" : "Not enought coins!");
  PlayerController* p = hero();
  const std::string op = c.op;
  // BuyHiddenBlocks has no branch here: the case checks that the purchase goes through and takes
  // 300 coins, and the blocks themselves have their own test below.
  if (op == "BuyStrawberry") {
    EXPECT_EQ(p->lifes, c.bought ? 2 : 1);
  } else if (op == "BuyLollipop") {
    EXPECT_EQ(p->lifes, c.bought ? 3 : 1);
  } else if (op == "BuyShield") {
    EXPECT_EQ(p->isProtectedByStar, c.bought);
  }
  // The balance stands in two places, the HUD's bar with a line break and the store's own line,
  // and a purchase has to refresh both.
  if (c.bought) {
    EXPECT_EQ(env.text("GUIS/MainGUI/CoinsBar/CoinsText"), "Coins:\n" + std::to_string(left));
    EXPECT_EQ(env.text("GUIS/StoreGUI/Panel/Coins"), "Coins: " + std::to_string(left));
  }
}

// The pairs 200 and 199, and 250 and 249, lie on the two sides of a price, so the exact amount
// must be enough. The names become part of the test names, which is why they hold letters and
// digits without spaces.
INSTANTIATE_TEST_SUITE_P(Prices, StorePurchase,
                         ::testing::Values(Purchase{"ExactlyEnoughForAStrawberry", "BuyStrawberry", 200, true},
                                           Purchase{"OneShortOfAStrawberry", "BuyStrawberry", 199, false},
                                           Purchase{"ALollipop", "BuyLollipop", 1000, true},
                                           Purchase{"ShieldRefusedAt249", "BuyShield", 249, false},
                                           Purchase{"ShieldAt250", "BuyShield", 250, true},
                                           Purchase{"HiddenBlocksWithNone", "BuyHiddenBlocks", 300, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Store, ShowHiddenBlocksMakesEveryHiddenBlockVisibleAndSolid) {
  HudEnv env;
  // 350 coins less 300 leave the 50 checked at the end: the price is paid once, not once for each
  // of the two blocks.
  ASSERT_TRUE(openStore(env, 350, "StoreScene"));
  std::vector<Entity*> blocks = env.world().findAllWithTag("Bonus_Block_Hidden");
  ASSERT_EQ(blocks.size(), 2u);
  for (Entity* b : blocks) {
    ASSERT_FALSE(b->find("Edges")->activeSelf());
    ASSERT_FALSE(b->find("Picture")->getComponent<SpriteRenderer>()->enabled());
  }
  // No frame runs between this message and the checks, so the blocks have to change within the
  // call itself.
  env.ui("GUIS/StoreGUI")->sendMessage("BuyHiddenBlocks");
  for (Entity* b : blocks) {
    // Asking for activeInHierarchy is stricter than the activeSelf used before the purchase: the
    // parents have to be switched on as well.
    EXPECT_TRUE(b->find("Edges")->activeInHierarchy()) << b->name;
    EXPECT_TRUE(b->find("NearDetectors")->activeInHierarchy()) << b->name;
    EXPECT_TRUE(b->find("Picture")->getComponent<SpriteRenderer>()->enabled()) << b->name;
  }
  EXPECT_EQ(GameManager::Instance().coins, 50);
}

// What the database file holds now, read past the game's own store as a restart after a crash would find it.
std::string onDisk(HudEnv& env, const std::string& key) {
  // Opens a second connection to the file, which sees what has been committed and not what the
  // game merely holds in memory. A failure comes back as text in angle brackets, so the comparison
  // in the test fails and prints the reason.
  const std::string file = (std::filesystem::path(env.tw.dataDir) / "prefs" / Prefs::kFileName).string();
  sqlite3* db = nullptr;
  std::string out = "<cannot open " + file + ">";
  // Read-only mode does not create a missing file, so a wrong path is reported instead of turning
  // into an empty database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT value FROM prefs WHERE key = '" + key + "'";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
      out = std::string("<") + sqlite3_errmsg(db) + ">";
    // The column's text belongs to the statement and is gone after this call, which is why it was
    // copied into out first. If the prepare failed, st is null and SQLite ignores the call.
    sqlite3_finalize(st);
  }
  // Also needed after a failed open, since SQLite can hand out a connection even then.
  sqlite3_close(db);
  return out;
}

TEST(Store, ThePurchaseIsOnDiskBeforeAnythingElseHappens) {
  HudEnv env;
  ASSERT_TRUE(openStore(env, 500));
  env.prefs->setInt("COINS", 500);
  // The file is read straight after this message with no frame between, so the save has to happen
  // inside the purchase. 500 less 200 gives the "300" on disk.
  env.ui("GUIS/StoreGUI")->sendMessage("BuyStrawberry");
  EXPECT_EQ(onDisk(env, "COINS"), "300");
}

TEST(Store, ToastsGoAwayOnTheirOwnWhileTheStoreStopsTime) {
  HudEnv env;
  // 100 coins are too few for either item below, so both toasts come from refusals.
  ASSERT_TRUE(openStore(env, 100));
  ASSERT_EQ(env.world().timeScale(), 0);
  env.ui("GUIS/StoreGUI")->sendMessage("BuyShield");
  env.ui("GUIS/StoreGUI")->sendMessage("BuyLollipop");
  EXPECT_EQ(toasts(env).size(), 2u);
  env.frames(60);  // one second
  EXPECT_EQ(toasts(env).size(), 2u);
  // Together with the second above this makes 130 frames. World time stands still all the while,
  // so the toasts cannot depend on scaled time to end.
  env.frames(70);
  EXPECT_TRUE(toasts(env).empty());
  // The entity has to be gone too, not just the component that toasts() looks for.
  EXPECT_EQ(env.world().find("Toast(Clone)"), nullptr);
}

TEST(Store, ReachedFromThePausePanelAndUsedWithTheMouse) {
  HudEnv env;
  ASSERT_TRUE(env.load("PlayScene"));
  env.frames(32);
  // 260 coins pay for one shield at 250 and leave the 10 checked below.
  GameManager::Instance().coins = 260;
  env.click("GUIS/MainGUI/PauseButton");
  env.click("GUIS/PauseGUI/Panel/StoreButton");
  ASSERT_TRUE(env.shown("GUIS/StoreGUI"));
  EXPECT_EQ(env.world().timeScale(), 0);
  EXPECT_TRUE(env.hud()->GUIActive);
  env.click(std::string(kItems) + "Shield");
  EXPECT_EQ(GameManager::Instance().coins, 10);
  EXPECT_TRUE(hero()->isProtectedByStar);
  env.click("GUIS/StoreGUI/Panel/BackButton");
  EXPECT_FALSE(env.shown("GUIS/StoreGUI"));
  // Back leads from the store to running time, although the store was reached from the pause
  // panel.
  EXPECT_EQ(env.world().timeScale(), 1);
}

TEST(Store, UsedWithTheKeyboardAlone) {
  HudEnv env;
  ASSERT_TRUE(openStore(env, 1000));
  auto focused = [&](const std::string& item) {
    Entity* e = env.ui(kItems + item);
    return e && e->getComponent<Button>()->focused;
  };
  // One more frame is run before the focus is looked at.
  env.frame();
  EXPECT_TRUE(focused("Strawberry"));
  env.tapKey(Key::Right);
  // The row runs Strawberry, Lollipop, Shield, so two steps right reach the shield and one step
  // left returns to the lollipop.
  env.tapKey(Key::Right);
  EXPECT_TRUE(focused("Shield"));
  env.tapKey(Key::Left);
  EXPECT_TRUE(focused("Lollipop"));
  // Enter buys the focused lollipop: 1000 less 300 leaves 700, and the hero goes from 1 life to 3.
  env.tapKey(Key::Enter);
  EXPECT_EQ(GameManager::Instance().coins, 700);
  EXPECT_EQ(hero()->lifes, 3);
  // Down leaves the item row for the watch-video item, then the back button; the gamepad's A (Space) presses
  // like Enter.
  env.tapKey(Key::Down);
  EXPECT_TRUE(env.ui(std::string(kExtras) + "WatchVideoCoins")->getComponent<Button>()->focused);
  env.tapKey(Key::Down);
  Entity* back = env.ui("GUIS/StoreGUI/Panel/BackButton");
  EXPECT_TRUE(back->getComponent<Button>()->focused);
  env.tapKey(Key::Space);
  EXPECT_FALSE(env.shown("GUIS/StoreGUI"));
  EXPECT_EQ(env.world().timeScale(), 1);
}

TEST(Store, EscapeClosesTheStoreAndPlayGoesOn) {
  HudEnv env;
  ASSERT_TRUE(openStore(env, 0));
  env.tapKey(Key::Escape);
  EXPECT_FALSE(env.shown("GUIS/StoreGUI"));
  // The flag has to be cleared along with the panel, since it is what says that a GUI is open.
  EXPECT_FALSE(env.hud()->GUIActive);
  EXPECT_EQ(env.world().timeScale(), 1);
}

TEST(Store, TakesTheLevelsLoadingPictureForItsBackdrop) {
  HudEnv env;
  // Level 27 belongs to the second picture, which serves levels 21 to 40. It is set before the
  // scene loads, because the loading canvas picks its picture as it starts.
  GameManager::Instance().CurrentLevel = 27;
  ASSERT_TRUE(openStore(env, 0));
  const Sprite* picture = env.ui("GUIS/StoreGUI/Background")->getComponent<Image>()->sprite;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name, "loading/world2");
  // These compare pointers: the loading picture, GameManager's menusBackSprite and the store's
  // backdrop are one sprite, not merely look-alikes.
  EXPECT_EQ(GameManager::Instance().menusBackSprite, picture);
  EXPECT_EQ(env.ui("GUIS/LoadingGUI/Picture")->getComponent<Image>()->sprite, picture);
}

}  // namespace
}  // namespace leap::test
