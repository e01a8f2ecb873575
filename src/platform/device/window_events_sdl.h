// The SDL window's events: turns SDL events into PlatformEvents and Input.
//
// Made with its window by openSdlWindow, and destroyed before it. Opens game controllers as they are plugged in and closes them when
// they go. Touch fingers get small pointer ids (1, 2, ...) reused after the finger lifts; the mouse is pointer 0.
// Mouse events that SDL synthesises from touches are dropped so a finger is not reported twice.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <cstdint>
#include <vector>

#include "platform/device/input.h"
#include "platform/device/window_events.h"

namespace leap {

class SdlEventPump final : public WindowEvents {
 public:
  // `window` (with its renderer) gives the metrics below, read now and after every poll; without one (tests)
  // they are set by hand.
  explicit SdlEventPump(SDL_Window* window = nullptr);
  ~SdlEventPump() override;

  // Output pixel size of the window and its size in screen coordinates: pointer positions are scaled from the
  // latter to the former, and touch positions (0..1) are scaled to the output size.
  void setWindowMetrics(Vec2i outputPixels, Vec2i screenSize);
  // Drains SDL's queue into the events returned and `input`.
  PlatformEvents poll(Input& input) override;
  // One event; public so tests can feed made-up events without a window.
  void handle(const SDL_Event& e, Input& input, PlatformEvents& events);

 private:
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
    float stickX, stickY;
  };
  int fingerPointer(SDL_FingerID finger, bool allocate);
  void releaseFinger(SDL_FingerID finger);
  Vec2 mousePos(int x, int y) const;
  void setPaused(bool paused, PlatformEvents& events);
  void openPad(int deviceIndex);
  void closePad(SDL_JoystickID id, Input& input);
  void readMetrics();

  SDL_Window* window_ = nullptr;
  Vec2i output_{1280, 740};
  Vec2 mouseScale_{1, 1};
  struct Finger {
    bool used;
    SDL_FingerID id;
  };
  std::vector<Finger> fingers_;  // slot i is pointer i + 1
  std::vector<Pad> pads_;
  bool paused_ = false;  // minimized or in the background
};

}  // namespace leap
