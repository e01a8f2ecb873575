/*
 * Hand-built SDL events go into the event pump, and the tests check what comes out on two sides:
 * pointers and keys in Input, window flags in PlatformEvents. Most tests call the pump's handle
 * directly through a fixture, with no window or SDL queue involved. The last one opens a window
 * and goes through SDL's own queue and poll instead. A key press or release counts for one frame,
 * so tests call endFrame where an earlier press must not be mistaken for a new one.
 */
#include "platform/device/window_events_sdl.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace leap {
namespace {

// SDL reports finger positions as fractions of the window from 0 to 1, not as pixels. Finger ids
// can be large and come in no order, so the pump has to map them to small ones.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// x and y are in window units, which the pump scales to output pixels. SDL sets which to
// SDL_TOUCH_MOUSEID on mouse events it makes up from touches.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class EventPump : public ::testing::Test {
 protected:
  // The output size in pixels comes first, then the window size. Fingers scale by the first (0.5
  // of 1280 is 640), the mouse by the ratio of the two (100 * 1280 / 640 is 200).
  void SetUp() override { pump.setWindowMetrics({1280, 740}, {640, 370}); }  // a 2x high-DPI window
  void feed(const SDL_Event& e) { pump.handle(e, input, events); }
  SdlEventPump pump;
  Input input;
  PlatformEvents events;
};

TEST_F(EventPump, FingersGetSmallIdsThatAreReused) {
  feed(finger(SDL_FINGERDOWN, 90210, 0.5f, 0.5f));
  feed(finger(SDL_FINGERDOWN, 7, 0.25f, 1.0f));
  feed(finger(SDL_FINGERMOTION, 90210, 0.75f, 0.5f));
  feed(finger(SDL_FINGERUP, 90210, 0.75f, 0.5f));
  // Finger 90210 held id 1 and has lifted, while finger 7 still holds 2, so the new finger gets
  // the lowest free id, 1.
  feed(finger(SDL_FINGERDOWN, 31337, 0.0f, 0.0f));
  feed(finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f));  // never went down: dropped

  const auto& ev = input.pointerEvents();
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].pointerId, 1);
  EXPECT_EQ(ev[0].screenPos, (Vec2{640, 370}));
  EXPECT_EQ(ev[1].pointerId, 2);
  EXPECT_EQ(ev[1].screenPos, (Vec2{320, 740}));
  EXPECT_EQ(ev[2].pointerId, 1);
  EXPECT_EQ(ev[2].kind, PointerEvent::Move);
  EXPECT_EQ(ev[3].kind, PointerEvent::Up);
  EXPECT_EQ(ev[4].pointerId, 1) << "the lifted finger's id is free again";
  EXPECT_TRUE(input.pointerHeld(2));
}

TEST_F(EventPump, MouseIsPointerZeroInOutputPixels) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));               // not a pointer
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));  // a finger seen as mouse
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 120;
  move.motion.y = 60;
  feed(move);
  feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 60));

  const auto& ev = input.pointerEvents();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].pointerId, 0);
  EXPECT_EQ(ev[0].kind, PointerEvent::Down);
  EXPECT_EQ(ev[0].screenPos, (Vec2{200, 100}));
  EXPECT_EQ(ev[1].kind, PointerEvent::Move);
  EXPECT_EQ(ev[2].kind, PointerEvent::Up);
  EXPECT_EQ(input.mousePosition(), (Vec2{240, 120}));
}

TEST_F(EventPump, KeysIgnoreAutoRepeat) {
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_X));
  // Ends the frame of the real press; without this, getKeyDown would still be true from it and the
  // check below could not tell a repeat from a press.
  input.endFrame();
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_X, 1));
  EXPECT_FALSE(input.getKeyDown(Key::X)) << "holding X must not fire again";
  feed(key(SDL_KEYUP, SDL_SCANCODE_X));
  EXPECT_TRUE(input.getKeyUp(Key::X));
}

TEST_F(EventPump, WindowEventsBecomePlatformEvents) {
  struct Case {
    std::vector<SDL_Event> in;
    bool paused, resumed, focusLost, resized, quit;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const Case cases[] = {
      {{window(SDL_WINDOWEVENT_MINIMIZED)}, true, false, false, false, false},
      {{window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)}, true, true, false, false, false},
      {{window(SDL_WINDOWEVENT_RESTORED)}, false, false, false, false, false},  // un-maximize: not a resume
      {{window(SDL_WINDOWEVENT_FOCUS_LOST)}, false, false, true, false, false},
      {{window(SDL_WINDOWEVENT_SIZE_CHANGED)}, false, false, false, true, false},
      {{quit}, false, false, false, false, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each case needs a fresh pump, because a pump remembers being minimized: RESTORED means a
    // resume only after MINIMIZED. A shared one would carry that state from case to case. The
    // flags start fresh too, since handle adds to them, as the second case shows with paused and
    // resumed both set.
    SdlEventPump p;
    PlatformEvents ev;
    for (const SDL_Event& e : cases[i].in) p.handle(e, input, ev);
    EXPECT_EQ(ev.paused, cases[i].paused) << "case " << i;
    EXPECT_EQ(ev.resumed, cases[i].resumed) << "case " << i;
    EXPECT_EQ(ev.focusLost, cases[i].focusLost) << "case " << i;
    EXPECT_EQ(ev.resized, cases[i].resized) << "case " << i;
    EXPECT_EQ(ev.quit, cases[i].quit) << "case " << i;
  }
}

TEST_F(EventPump, LosingFocusLetsGoOfHeldKeys) {
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
  input.endFrame();
  feed(window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(input.getKey(Key::Right)) << "the key-up goes to another window; the hero must not walk on";
  EXPECT_TRUE(input.getKeyUp(Key::Right));
}

// The window's events come from the window openSdlWindow opened; no window, no events.
TEST(WindowEvents, SdlWindowPumpsItsQueueAndTheNullOneReportsNothing) {
  // The last argument 0 keeps a driver already chosen in the environment; dummy is only the
  // default, so the test runs without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  GfxConfig c;
  c.width = 64;
  c.height = 32;
  c.softwareRenderer = true;
  std::string err;
  SdlWindow w = openSdlWindow(c, &err);
  ASSERT_TRUE(w.gfx && w.events) << err;
  Input input;
  SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 5);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  PlatformEvents ev = w.events->poll(input);
  EXPECT_TRUE(ev.quit);
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_EQ(input.pointerEvents()[0].screenPos, (Vec2{10, 5})) << "the window's own metrics (1:1 here)";
  EXPECT_FALSE(w.events->poll(input).quit) << "each event is reported once";

  auto none = makeNullWindowEvents();
  // Leaves a quit waiting in SDL's queue, so that the null source has something to miss.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  Input other;
  ev = none->poll(other);
  EXPECT_FALSE(ev.quit || ev.paused || ev.resumed || ev.focusLost || ev.focusGained || ev.resized);
  EXPECT_TRUE(other.pointerEvents().empty());
  // The null source left the quit in the queue, which the whole process shares; a later poll would
  // pick it up.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
}  // namespace leap
