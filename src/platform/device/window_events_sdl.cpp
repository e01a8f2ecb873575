/*
 * Drains SDL's event queue once per poll, sending input to Input and collecting window and
 * application changes in the PlatformEvents it returns. Mouse and touch positions are both
 * converted to output pixels, using metrics that are read again after each drain. State that must
 * outlast a single event lives here: which finger holds which pointer id, the last stick position
 * of each open pad, and whether the application is paused.
 */
#include "platform/device/window_events_sdl.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace leap {

SdlEventPump::SdlEventPump(SDL_Window* window) : window_(window) { readMetrics(); }

SdlEventPump::~SdlEventPump() {
  for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

// On a high-density display the two sizes differ: an output 3200 wide for a window 1600 wide gives
// a scale of 2, so mouse x 100 becomes 200. A zero screen size falls back to a scale of 1 instead
// of dividing by zero.
void SdlEventPump::setWindowMetrics(Vec2i outputPixels, Vec2i screenSize) {
  output_ = outputPixels;
  mouseScale_ = {screenSize.x > 0 ? float(outputPixels.x) / float(screenSize.x) : 1.0f,
                 screenSize.y > 0 ? float(outputPixels.y) / float(screenSize.y) : 1.0f};
}

void SdlEventPump::readMetrics() {
  // Without a window, the metrics set by hand stay in force.
  if (!window_) return;
  int ow = 0, oh = 0, sw = 0, sh = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &ow, &oh);
  SDL_GetWindowSize(window_, &sw, &sh);
  setWindowMetrics({ow, oh}, {sw, sh});
}

PlatformEvents SdlEventPump::poll(Input& input) {
  PlatformEvents events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, input, events);
  // Every poll, not only on resize events: some window managers change the size (a fullscreen toggle) without one.
  readMetrics();
  return events;
}

Vec2 SdlEventPump::mousePos(int x, int y) const { return {float(x) * mouseScale_.x, float(y) * mouseScale_.y}; }

// Reports changes only, so going to the background and being minimized in turn give one pause, not
// two.
void SdlEventPump::setPaused(bool paused, PlatformEvents& events) {
  if (paused == paused_) return;  // a restore from maximized is not a resume
  paused_ = paused;
  (paused ? events.paused : events.resumed) = true;
}

// Finds the pointer id of a finger, or with allocate gives it the lowest free slot. If fingers A
// and B hold 1 and 2 and A lifts, the next finger gets 1 while B keeps 2. Returns -1 for an
// unknown finger when not allocating.
int SdlEventPump::fingerPointer(SDL_FingerID finger, bool allocate) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].used && fingers_[i].id == finger) return int(i) + 1;
  if (!allocate) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].used) {
      fingers_[i] = {true, finger};
      return int(i) + 1;
    }
  }
  fingers_.push_back({true, finger});
  return int(fingers_.size());
}

// The slot is marked free rather than erased, since erasing would shift the ids of fingers still
// down.
void SdlEventPump::releaseFinger(SDL_FingerID finger) {
  for (Finger& f : fingers_)
    if (f.used && f.id == finger) f.used = false;
}

// SDL names a pad by device index when it is added but by instance id in later events, so the
// instance id is what gets stored.
void SdlEventPump::openPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Pad& p : pads_)
    if (p.id == id) return;  // SDL reports pads present at start-up as added too
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) pads_.push_back({id, c, 0, 0});
}

void SdlEventPump::closePad(SDL_JoystickID id, Input& input) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  // Devices that were never opened as controllers end here.
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
  // A pad pulled out while a direction was held must not leave the hero walking.
  input.releaseAll(KeySource::PadButton);
  input.releaseAll(KeySource::PadStick);
}

void SdlEventPump::handle(const SDL_Event& e, Input& input, PlatformEvents& events) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      events.quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setPaused(true, events);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(false, events);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: events.resized = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          events.focusLost = true;
          input.releaseAll(KeySource::Keyboard);  // the key-ups go to whichever window has the focus now
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: events.focusGained = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: setPaused(true, events); break;
        case SDL_WINDOWEVENT_RESTORED: setPaused(false, events); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;  // auto-repeat is not a new press
      // Scancodes name key positions, so the controls stay in place whatever the keyboard layout.
      input.pressKey(keyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      input.injectPointer(0, e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up,
                          mousePos(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.injectPointer(0, PointerEvent::Move, mousePos(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // touches made up from the mouse
      // Only a press may claim a slot; motion and lift must find the one already held.
      int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;  // motion or lift of a finger whose press we never saw
      // SDL gives touches as fractions of the window: 0.5 on an output 1280 wide is pixel 640.
      Vec2 pos{e.tfinger.x * float(output_.x), e.tfinger.y * float(output_.y)};
      PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Down
                                : e.type == SDL_FINGERUP ? PointerEvent::Up
                                                         : PointerEvent::Move;
      input.injectPointer(id, kind, pos);
      // Freed only after the Up has gone out, so the id can pass to the next finger without
      // overlap.
      if (e.type == SDL_FINGERUP) releaseFinger(e.tfinger.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      openPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closePad(e.cdevice.which, input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      input.setPadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      // The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped, while 32767
      // gives exactly 1.
      float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
      // An event carries one axis only. The pad remembers the other, so a change in x is sent
      // together with the y still held.
      for (Pad& p : pads_) {
        if (p.id != e.caxis.which) continue;
        (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? p.stickX : p.stickY) = v;
        input.setPadStick(p.stickX, p.stickY);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace leap
