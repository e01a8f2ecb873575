/*
 * Feeds an Input by hand with keys, pad buttons, stick positions and pointer events, standing in
 * for the event pump, then reads back held state and edges. Setters take effect at once;
 * getKeyDown and getKeyUp report changes since the last endFrame, which clears those edges and the
 * pointer list but keeps held keys, held pointers and the mouse position. Holds are tracked per
 * source, so a key goes up only when the last source lets go. The lookups from pad buttons,
 * scancodes and names to Key are checked against tables.
 */
#include "platform/device/input.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace leap {
namespace {

TEST(Input, TapInsideOneFrameIsNotLost) {
  Input in;
  // Press and release both arrive before endFrame, so held state is false at either end of the
  // frame. Both edges must therefore be recorded as they happen, not worked out by comparing
  // frames.
  in.setKey(Key::Space, true);
  in.setKey(Key::Space, false);
  EXPECT_TRUE(in.getKeyDown(Key::Space));
  EXPECT_TRUE(in.getKeyUp(Key::Space));
  EXPECT_FALSE(in.getKey(Key::Space));
  in.endFrame();
  EXPECT_FALSE(in.getKeyDown(Key::Space));
  EXPECT_FALSE(in.getKeyUp(Key::Space));
}

TEST(Input, EdgesLastOneFrameAndHeldKeysStay) {
  Input in;
  in.setKey(Key::Left, true);
  EXPECT_TRUE(in.getKeyDown(Key::Left));
  in.endFrame();
  in.setKey(Key::Left, true);  // still down: not a second press
  EXPECT_TRUE(in.getKey(Key::Left));
  EXPECT_FALSE(in.getKeyDown(Key::Left));
  in.endFrame();
  in.setKey(Key::Left, false);
  EXPECT_TRUE(in.getKeyUp(Key::Left));
  EXPECT_FALSE(in.getKey(Key::Left));
  // Releasing a key that is already up must not leave an up edge behind after endFrame.
  in.setKey(Key::Left, false);
  in.endFrame();
  EXPECT_FALSE(in.getKeyUp(Key::Left));
  in.setKey(Key::None, true);  // unknown keys from the pump are ignored
  EXPECT_FALSE(in.getKey(Key::None));
}

TEST(Input, KeyIsHeldWhileAnySourceHoldsIt) {
  Input in;
  in.setKey(Key::Right, true, KeySource::Keyboard);
  // The d-pad becomes a second holder of Right. Its release below gives no up edge because the
  // keyboard still holds the key; that edge comes only when releaseAll drops the keyboard's hold.
  in.setPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  in.endFrame();
  in.setPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_TRUE(in.getKey(Key::Right));
  EXPECT_FALSE(in.getKeyUp(Key::Right));
  in.releaseAll(KeySource::Keyboard);
  EXPECT_FALSE(in.getKey(Key::Right));
  EXPECT_TRUE(in.getKeyUp(Key::Right));
}

TEST(Input, PadButtonsMapToTheKeyboardMap) {
  struct Case {
    int button;
    Key key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
      {SDL_CONTROLLER_BUTTON_A, Key::Space},          {SDL_CONTROLLER_BUTTON_B, Key::X},
      {SDL_CONTROLLER_BUTTON_X, Key::Z},              {SDL_CONTROLLER_BUTTON_Y, Key::C},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::V},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::B},
      {SDL_CONTROLLER_BUTTON_START, Key::Escape},     {SDL_CONTROLLER_BUTTON_GUIDE, Key::None},
      {SDL_CONTROLLER_BUTTON_BACK, Key::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyForPadButton(c.button), c.key) << "button " << c.button;
    if (c.key == Key::None) continue;
    // A fresh Input for each row, so an edge left by an earlier button cannot satisfy this check.
    Input in;
    in.setPadButton(c.button, true);
    EXPECT_TRUE(in.getKeyDown(c.key)) << "button " << c.button;
  }
}

TEST(Input, StickPushedPastHalfwayHoldsAnArrow) {
  struct Case {
    float x, y;
    bool left, right, up, down;
  };
  // Negative y is up and positive y is down. A diagonal holds two arrows: 0.9, 0.9 gives Right and
  // Down. On one axis -0.6 holds Left while -0.4 holds nothing.
  const Case cases[] = {
      {-0.6f, 0, true, false, false, false}, {-0.4f, 0, false, false, false, false},
      {0.9f, 0.9f, false, true, false, true}, {0, -1, false, false, true, false},
  };
  for (const Case& c : cases) {
    Input in;
    in.setPadStick(c.x, c.y);
    EXPECT_EQ(in.getKey(Key::Left), c.left) << c.x << "," << c.y;
    EXPECT_EQ(in.getKey(Key::Right), c.right) << c.x << "," << c.y;
    EXPECT_EQ(in.getKey(Key::Up), c.up) << c.x << "," << c.y;
    EXPECT_EQ(in.getKey(Key::Down), c.down) << c.x << "," << c.y;
    in.setPadStick(0, 0);
    EXPECT_FALSE(in.getKey(Key::Left) || in.getKey(Key::Right) || in.getKey(Key::Up) || in.getKey(Key::Down));
  }
  // The stick letting go does not release the same arrow held on the d-pad.
  Input in;
  in.setPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  in.setPadStick(-1, 0);
  in.setPadStick(0, 0);
  EXPECT_TRUE(in.getKey(Key::Left));
}

TEST(Input, ScancodesMapToKeys) {
  struct Case {
    int scancode;
    Key key;
  };
  // Return and keypad Enter share one Key, so a Key does not identify a single scancode. Scancodes
  // without a Key give None.
  const Case cases[] = {
      {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_Z, Key::Z},         {SDL_SCANCODE_1, Key::Num1},
      {SDL_SCANCODE_9, Key::Num9},      {SDL_SCANCODE_0, Key::Num0},      {SDL_SCANCODE_F11, Key::F11},
      {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RETURN, Key::Enter},
      {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_LSHIFT, Key::LShift}, {SDL_SCANCODE_LALT, Key::LAlt},
      {SDL_SCANCODE_CAPSLOCK, Key::None}, {SDL_SCANCODE_UNKNOWN, Key::None},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromScancode(c.scancode), c.key) << "scancode " << c.scancode;
}

TEST(Input, KeyNamesRoundTrip) {
  std::set<std::string> seen;
  // Counting starts at 1, so value 0 is left out. The cast needs Key values without gaps up to
  // kKeyCount, as each must have a name.
  for (int i = 1; i < kKeyCount; ++i) {
    Key k = static_cast<Key>(i);
    std::string name(keyName(k));
    EXPECT_FALSE(name.empty());
    // Two keys sharing a name could not both come back from keyFromName.
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    EXPECT_EQ(keyFromName(name), k) << name;
  }
  EXPECT_EQ(keyName(Key::Num7), "7");
  EXPECT_EQ(keyFromName("NoSuchKey"), Key::None);
}

TEST(Input, PointerEventsKeepOrderIdsAndHeldState) {
  Input in;
  in.injectPointer(0, PointerEvent::Move, {10, 20});
  in.injectPointer(2, PointerEvent::Down, {300, 400});
  in.injectPointer(0, PointerEvent::Down, {11, 21});
  // This is the latest event, yet the mouse stays at 11, 21 from pointer 0's Down: only pointer 0
  // moves it here.
  in.injectPointer(2, PointerEvent::Up, {301, 401});

  const auto& ev = in.pointerEvents();
  // Stops the test on a short list, since the checks below index up to ev[3].
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[1].pointerId, 2);
  EXPECT_EQ(ev[1].kind, PointerEvent::Down);
  EXPECT_EQ(ev[3].kind, PointerEvent::Up);
  EXPECT_EQ(in.mousePosition(), (Vec2{11, 21})) << "fingers do not move the mouse";
  EXPECT_TRUE(in.pointerHeld(0));
  EXPECT_FALSE(in.pointerHeld(2));

  in.endFrame();
  EXPECT_TRUE(in.pointerEvents().empty());
  EXPECT_TRUE(in.pointerHeld(0));
  EXPECT_EQ(in.mousePosition(), (Vec2{11, 21}));
}

}  // namespace
}  // namespace leap
