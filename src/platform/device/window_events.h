// Window events at the device level: what happened to the window and the application since the last poll, and
// the keyboard, mouse, touch and gamepad input that came with it.
//
// Two implementations: the SDL one (the game window's event queue, see window_events_sdl.h) and the null one,
// which reports nothing (headless runs feed Input from scripts). Game thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/device/gfx.h"

namespace leap {

class Input;

// What happened to the window and the application since the last poll().
struct PlatformEvents {
  bool quit = false;         // the user closed the window (or the OS asked the app to quit)
  bool resized = false;      // the gfx's windowSize() changed
  bool focusLost = false;
  bool focusGained = false;
  bool paused = false;       // minimized or sent to the background: the application pauses
  bool resumed = false;      // restored or back in the foreground
};

class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  WindowEvents() = default;
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  // Pumps the events, feeding keyboard, mouse, touch and gamepad input into `input`. Call once per frame before
  // the game reads input; call input.endFrame() after the game's frame.
  virtual PlatformEvents poll(Input& input) = 0;
};

// The game window: what draws into it and where its events come from. The events read the window, so they go
// first (members are destroyed in reverse order).
struct SdlWindow {
  std::unique_ptr<Gfx> gfx;
  std::unique_ptr<WindowEvents> events;
};
// Opens a window with a renderer (as makeSdlGfx) and its events. Both null, with *err set, when no window can be
// made.
SdlWindow openSdlWindow(const GfxConfig& config, std::string* err);
// Events of no window: every poll reports nothing.
std::unique_ptr<WindowEvents> makeNullWindowEvents();

}  // namespace leap
