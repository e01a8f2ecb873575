// Rebinding: every action keeps exactly one key and one button, a key already in use swaps, the routes send the
// physical key to the game key of its action and nothing else, menus keep their keys, and the bindings come
// back after a restart (bad stores read as the defaults).
#include "ui/key_bindings.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

#include <filesystem>
#include <ostream>
#include <set>

#include "platform/device/prefs.h"
#include "support/test_world.h"

namespace leap::test {
namespace {

// Checks the rebinding rules on plain KeyBindings values, then their effect through an Input, then
// their way through the preference store. A fresh KeyBindings holds the defaults, so the expected
// swaps below follow from the default keys. Bindings take effect on an Input when applyTo() is
// called, and game code goes on asking for the default key of an action, whichever physical key
// now leads there. The store tests write and read real preferences in a directory of their own.
struct BindCase {
  GameAction action;
  Key key;
  GameAction swapped;  // who gave the key up (Count: nobody)
  Key swappedGets;     // and the key it has afterwards
};

void PrintTo(const BindCase& c, std::ostream* os) {
  *os << KeyBindings::info(c.action).id << " takes " << keyName(c.key);
}

class Bind : public ::testing::TestWithParam<BindCase> {};

// The first row shows the swap: Jump holds Space and takes X from Shoot, so Shoot gets Space and
// bindKey() returns Shoot. Count comes back when no other action loses a key, be it that the key
// was free (J) or already the action's own (Space).
TEST_P(Bind, AKeyInUseIsSwappedNeverDoubled) {
  const BindCase c = GetParam();
  KeyBindings b;
  const Key before = b.key(c.action);
  EXPECT_EQ(b.bindKey(c.action, c.key), c.swapped);
  EXPECT_EQ(b.key(c.action), c.key);
  if (c.swapped != GameAction::Count) {
    EXPECT_EQ(b.key(c.swapped), c.swappedGets);
    // Holds the table to the swap rule: the action that lost its key must get the one the taker
    // had before.
    EXPECT_EQ(c.swappedGets, before);
  }
  // A set drops duplicates, so its size equals the action count only if no two actions share a
  // key.
  std::set<Key> keys;
  for (int i = 0; i < kGameActionCount; ++i) keys.insert(b.key(static_cast<GameAction>(i)));
  EXPECT_EQ(keys.size(), size_t(kGameActionCount)) << "one key per action";
}

INSTANTIATE_TEST_SUITE_P(KeyBindings, Bind,
                         ::testing::Values(BindCase{GameAction::Jump, Key::X, GameAction::Shoot, Key::Space},
                                           BindCase{GameAction::Jump, Key::J, GameAction::Count, Key::None},
                                           BindCase{GameAction::Jump, Key::Space, GameAction::Count, Key::None},
                                           BindCase{GameAction::Pause, Key::Left, GameAction::WalkLeft, Key::Escape},
                                           BindCase{GameAction::Bomb, Key::Up, GameAction::Count, Key::None}));

TEST(KeyBindings, MenuAndWindowKeysCannotBeGivenAway) {
  KeyBindings b;
  // A refused key also returns Count, just as a free one does, so the unchanged Space is what
  // proves the refusal. Escape is refused here although Pause holds it by default; there is no
  // swap.
  for (Key k : {Key::Enter, Key::F11, Key::Escape, Key::None}) {
    EXPECT_EQ(b.bindKey(GameAction::Jump, k), GameAction::Count);
    EXPECT_EQ(b.key(GameAction::Jump), Key::Space) << keyName(k);
  }
  // Both ends just outside the valid buttons, which run from 0 to kPadButtonCount - 1.
  EXPECT_EQ(b.bindPad(GameAction::Jump, kPadButtonCount), GameAction::Count);
  EXPECT_EQ(b.bindPad(GameAction::Jump, -1), GameAction::Count);
  EXPECT_EQ(b.padButton(GameAction::Jump), SDL_CONTROLLER_BUTTON_A);
}

TEST(KeyBindings, GamepadButtonsSwapToo) {
  KeyBindings b;
  EXPECT_EQ(b.bindPad(GameAction::Shoot, SDL_CONTROLLER_BUTTON_A), GameAction::Jump);
  EXPECT_EQ(b.padButton(GameAction::Shoot), SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(b.padButton(GameAction::Jump), SDL_CONTROLLER_BUTTON_B);
  b.reset();
  EXPECT_EQ(b, KeyBindings());
}

TEST(KeyBindings, TheRoutesLeadAPhysicalKeyToItsActionOnly) {
  KeyBindings b;
  b.bindKey(GameAction::Jump, Key::J);
  b.bindKey(GameAction::Shoot, Key::Up);
  b.bindPad(GameAction::Jump, SDL_CONTROLLER_BUTTON_Y);  // swaps with the laser
  Input in;
  b.applyTo(in);

  // Each press is released and its frame ended before the next one, so that no held key or edge is
  // left over for the next check.
  in.pressKey(Key::J, true);
  // Space here means the action Jump, not the physical key: game code keeps asking for the default
  // key.
  EXPECT_TRUE(in.getKeyDown(Key::Space)) << "J jumps now";
  EXPECT_FALSE(in.getKey(Key::J));
  in.pressKey(Key::J, false);
  in.endFrame();

  in.pressKey(Key::Space, true);
  EXPECT_FALSE(in.getKey(Key::Space)) << "Space no longer jumps";
  in.pressKey(Key::Space, false);
  in.endFrame();

  in.pressKey(Key::Up, true);
  EXPECT_TRUE(in.getKey(Key::X)) << "Up shoots";
  EXPECT_TRUE(in.navPressed(Nav::Up)) << "and still moves a menu's focus";
  in.pressKey(Key::Up, false);
  in.endFrame();

  in.pressKey(Key::F11, true);
  EXPECT_TRUE(in.getKey(Key::F11)) << "keys of no action keep their own meaning";
  in.pressKey(Key::F11, false);
  in.endFrame();

  in.setPadButton(SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_TRUE(in.getKey(Key::Space)) << "Y jumps";
  EXPECT_EQ(in.padButtonDown(), SDL_CONTROLLER_BUTTON_Y);
  in.setPadButton(SDL_CONTROLLER_BUTTON_Y, false);
  in.endFrame();
  // The swap above gave the laser A in return for Y, and C is the laser's default key.
  in.setPadButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(in.getKey(Key::C)) << "A fires the laser, which had Y";
  EXPECT_TRUE(in.navPressed(Nav::Accept)) << "and still presses a menu's button";
}

TEST(KeyBindings, RebindingWhileAKeyIsHeldLetsItGo) {
  Input in;
  in.pressKey(Key::Right, true);
  ASSERT_TRUE(in.getKey(Key::Right));
  KeyBindings b;
  b.bindKey(GameAction::WalkRight, Key::D);
  // Once Right leads to no action, its later release could no longer end the walk, so applying the
  // new routes has to let go of the held key and report a key-up for it.
  b.applyTo(in);
  EXPECT_FALSE(in.getKey(Key::Right)) << "the hero must not walk on by himself";
  EXPECT_TRUE(in.getKeyUp(Key::Right));
}

class StoredBindings : public ::testing::Test {
 protected:
  std::string dir = freshDir("bindings");
  // A helper that returns a value cannot use ASSERT, so a failed open is recorded and the null
  // pointer still goes back to the caller.
  std::unique_ptr<Prefs> open() {
    std::string err;
    auto p = Prefs::open(dir, nullptr, &err);
    EXPECT_TRUE(p) << err;
    return p;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

TEST_F(StoredBindings, ComeBackAfterARestart) {
  KeyBindings b;
  b.bindKey(GameAction::Jump, Key::X);
  b.bindPad(GameAction::Pause, SDL_CONTROLLER_BUTTON_BACK);
  {
    // The inner block destroys this store before the next open(), so what is read afterwards has
    // to come from disk.
    auto p = open();
    b.save(p.get());
  }
  auto p = open();
  EXPECT_EQ(KeyBindings::load(p.get()), b);
  EXPECT_EQ(p->getString("KEY_jump"), "X");
  // Shoot was never bound by hand; its Space comes from the swap with Jump, so both sides of a
  // swap must be saved.
  EXPECT_EQ(p->getString("KEY_shoot"), "Space");
  EXPECT_EQ(p->getString("PAD_pause"), "back");
}

TEST_F(StoredBindings, BadValuesReadAsTheDefaults) {
  auto p = open();
  p->setString("KEY_jump", "NoSuchKey");
  p->setString("KEY_laser", "Enter");  // kept for the menus
  p->setInt("KEY_bomb", 7);            // not even a name
  p->setString("PAD_jump", "trigger");
  KeyBindings b = KeyBindings::load(p.get());
  EXPECT_EQ(b, KeyBindings());

  // Two actions on one key: nothing of the stored keys is trusted, the buttons still are.
  p->setString("KEY_jump", "C");
  p->setString("KEY_laser", "C");
  p->setString("PAD_jump", "y");
  p->setString("PAD_laser", "a");
  // C is the laser's own default, so Jump alone shows the fallback, going back to Space. The
  // buttons are judged apart from the keys: y and a are the two defaults exchanged, with no
  // duplicate, and are kept.
  b = KeyBindings::load(p.get());
  EXPECT_EQ(b.key(GameAction::Jump), Key::Space);
  EXPECT_EQ(b.key(GameAction::Laser), Key::C);
  EXPECT_EQ(b.padButton(GameAction::Jump), SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(b.padButton(GameAction::Laser), SDL_CONTROLLER_BUTTON_A);
}

}  // namespace
}  // namespace leap::test
