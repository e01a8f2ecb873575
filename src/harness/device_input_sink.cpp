/*
 * Turns script keys and pointers into SDL input. The keyboard and gamepad sinks send pointers
 * through a shared Mouse helper, while the touch sink makes fingers of them and also turns keys
 * into touches on named controls. Keyboard, mouse and finger events are pushed into SDL's queue;
 * pad buttons are set on a virtual joystick instead. The gamepad sink needs beginFrame ahead of a
 * frame's keys, since that is where postponed releases happen.
 */
#include "harness/device_input_sink.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "harness/ui_target.h"
#include "platform/engine.h"
#include "platform/device/gfx.h"

namespace leap {
namespace {

SDL_Window* gameWindow() {
  // The game has one window; its id is small.
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

bool pushEvent(SDL_Event& e, std::string& err) {
  e.common.timestamp = SDL_GetTicks();
  // SDL returns 0 when an event filter drops the event; that counts as success here, and only a
  // negative result is an error.
  if (SDL_PushEvent(&e) >= 0) return true;
  err = std::string("the window's event queue refused an event (") + SDL_GetError() + ")";
  return false;
}

// 0 stands for no window, so events can still be built without one.
Uint32 gameWindowId() {
  SDL_Window* w = gameWindow();
  return w ? SDL_GetWindowID(w) : 0;
}

// The mouse, shared by the keyboard and gamepad sinks: one left button, in window coordinates.
class Mouse {
 public:
  explicit Mouse(Engine& engine) : engine_(engine) {}

  bool event(int pointerId, PointerEvent::Kind kind, Vec2 pos, std::string& err) {
    // Only a press by a different pointer is refused; moves are let through whichever pointer
    // sends them.
    if (kind == PointerEvent::Down && held_ >= 0 && held_ != pointerId) {
      err = "the mouse presses one element at a time (use --input-via touch for several fingers)";
      return false;
    }
    SDL_Window* w = gameWindow();
    Vec2 scale{1, 1};
    if (w) {
      int sw = 0, sh = 0;
      SDL_GetWindowSize(w, &sw, &sh);
      // Positions arrive in the engine's window size, which can differ from SDL's on a
      // high-density display. With 1600 against 800 the scale is 2, so x 500 is sent as 250.
      Vec2i out = engine_.gfx().windowSize();
      if (sw > 0 && sh > 0) scale = {float(out.x) / float(sw), float(out.y) / float(sh)};
    }
    const int x = int(pos.x / scale.x + 0.5f), y = int(pos.y / scale.y + 0.5f);
    SDL_Event e{};
    if (kind == PointerEvent::Move) {
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = gameWindowId();
      // The button mask makes the motion read as a drag while a press is held.
      e.motion.state = held_ >= 0 ? SDL_BUTTON_LMASK : 0;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.type = kind == PointerEvent::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = gameWindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = kind == PointerEvent::Down ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      held_ = kind == PointerEvent::Down ? pointerId : -1;
    }
    return pushEvent(e, err);
  }

 private:
  Engine& engine_;
  int held_ = -1;
};

class KeyboardSink final : public DeviceInputSink {
 public:
  explicit KeyboardSink(Engine& engine) : mouse_(engine) {}
  bool key(Key k, bool down, std::string& err) override {
    const int sc = scancodeForKey(k);
    if (sc == SDL_SCANCODE_UNKNOWN) {
      err = "the keyboard has no key " + std::string(keyName(k));
      return false;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = gameWindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(sc);
    // The symbol follows the current keyboard layout, while the scancode names the physical key.
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc));
    return pushEvent(e, err);
  }
  bool pointer(int id, PointerEvent::Kind kind, Vec2 pos, std::string& err) override {
    return mouse_.event(id, kind, pos, err);
  }

 private:
  Mouse mouse_;
};

class GamepadSink final : public DeviceInputSink {
 public:
  explicit GamepadSink(Engine& engine) : mouse_(engine) {}
  // Also runs after a failed attach, so either step may be undone on its own. The joystick is
  // closed before its device is detached.
  ~GamepadSink() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
  }

  bool attach(std::string& err) {
    // SDL drops pad events while the window lacks the focus; a scripted pad must not depend on a window
    // manager handing it over (Xvfb has none, the dummy driver never gives it).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      err = std::string("no game controller support (") + SDL_GetError() + ")";
      return false;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Axis and button counts are those of SDL's controller enums, so a virtual button's index is
    // the controller button number that key() looks up.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Leapling script pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    // The joystick is opened only if attaching gave a valid index; both failures share one
    // message.
    if (device_ < 0 || !(joystick_ = SDL_JoystickOpen(device_))) {
      err = std::string("cannot attach a virtual gamepad (") + SDL_GetError() + ")";
      return false;
    }
    return true;
  }

  // A tap in frame 10 sets the button at once and queues its release; frame 11 lets go here,
  // before its own keys are applied. Clearing the pressed list afterwards lets a release in a
  // later frame take effect immediately.
  void beginFrame() override {
    for (int b : releaseNextFrame_) SDL_JoystickSetVirtualButton(joystick_, b, SDL_RELEASED);
    releaseNextFrame_.clear();
    pressedThisFrame_.clear();
  }

  bool key(Key k, bool down, std::string& err) override {
    // Searches the key map backwards; if several buttons give the same key, the lowest number
    // wins.
    int button = -1;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && button < 0; ++b)
      if (keyForPadButton(b) == k) button = b;
    if (button < 0) {
      err = "the gamepad has no button for key " + std::string(keyName(k));
      return false;
    }
    if (!down && std::find(pressedThisFrame_.begin(), pressedThisFrame_.end(), button) != pressedThisFrame_.end()) {
      releaseNextFrame_.push_back(button);  // a state read once a frame would never see the press
      return true;
    }
    if (down) pressedThisFrame_.push_back(button);
    if (SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED) == 0) return true;
    err = std::string("the virtual gamepad refused a button (") + SDL_GetError() + ")";
    return false;
  }
  bool pointer(int id, PointerEvent::Kind kind, Vec2 pos, std::string& err) override {
    return mouse_.event(id, kind, pos, err);
  }

 private:
  Mouse mouse_;
  // Device index from SDL, -1 while nothing is attached.
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  std::vector<int> pressedThisFrame_, releaseNextFrame_;
};

class TouchSink final : public DeviceInputSink {
 public:
  explicit TouchSink(Engine& engine) : engine_(engine) {}

  bool pointer(int id, PointerEvent::Kind kind, Vec2 pos, std::string& err) override {
    const Vec2i out = engine_.gfx().windowSize();
    SDL_Event e{};
    e.type = kind == PointerEvent::Down ? SDL_FINGERDOWN : kind == PointerEvent::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = kTouchDevice;
    e.tfinger.fingerId = id;
    // SDL finger positions are fractions of the window: x 320 in a 1280 wide window is sent as
    // 0.25. A zero size gives 0 instead of a division by zero.
    e.tfinger.x = out.x > 0 ? pos.x / float(out.x) : 0;
    e.tfinger.y = out.y > 0 ? pos.y / float(out.y) : 0;
    e.tfinger.pressure = kind == PointerEvent::Up ? 0 : 1;
    e.tfinger.windowID = gameWindowId();
    return pushEvent(e, err);
  }

  bool key(Key k, bool down, std::string& err) override {
    switch (k) {
      case Key::Left:
      case Key::Right:
      case Key::Down: return dpad(k, down, err);
      case Key::Space: return control(k, "B", down, err);
      case Key::X:
      case Key::Z: return control(k, "A", down, err);
      case Key::Escape: return control(k, "PauseButton", down, err);
      case Key::C: return control(k, "LaserButton", down, err);
      case Key::V: return control(k, "FireButton", down, err);
      case Key::B: return control(k, "BombButton", down, err);
      default: err = "no on-screen control stands for key " + std::string(keyName(k)); return false;
    }
  }

 private:
  static constexpr SDL_TouchID kTouchDevice = 1;
  static constexpr int kDPadFinger = 100;  // fingers of the key-made touches, clear of the script's own (1..)

  // A point of a control's rectangle, local to its pivot.
  bool touch(int finger, std::string_view element, Vec2 local, PointerEvent::Kind kind, std::string& err) {
    // The element is looked up by name for every touch, so its current place is used. A name that
    // is not found fails the key with the reason in `err`.
    Entity* el = findUiElement(engine_.world(), element, err);
    if (!el) return false;
    Vec2 pos;
    if (!uiElementScreenPoint(*el, &local, pos, err)) return false;
    return pointer(finger, kind, pos, err);
  }

  // The d-pad finger follows the keys as the key map reads them: a press walks or squats, letting go of any arrow
  // stops (the hero does not walk on with the other arrow held until it is pressed again). A new walk direction
  // slides the finger across; between walking and squatting it lifts and presses again, because a slide into
  // the lower band does not squat.
  bool dpad(Key k, bool down, std::string& err) {
    if (!down) {
      // With Left and then Right pressed, releasing Left lifts the finger; the later release of
      // Right finds it already up and does nothing.
      if (!dpadDown_) return true;
      dpadDown_ = false;
      return touch(kDPadFinger, "DPad", dpadAt_, PointerEvent::Up, err);
    }
    // Offsets from the pad's pivot, to the left, to the right and below it.
    const Vec2 at = k == Key::Left ? Vec2{-70, 0} : k == Key::Right ? Vec2{70, 0} : Vec2{0, -100};
    // Left then Right sends one Move to (70, 0). A following Down sends Up at (70, 0) and then a
    // new press at (0, -100).
    const bool slide = dpadDown_ && k != Key::Down && dpadKey_ != Key::Down;
    if (dpadDown_ && !slide && !touch(kDPadFinger, "DPad", dpadAt_, PointerEvent::Up, err)) return false;
    dpadDown_ = true;
    dpadKey_ = k;
    dpadAt_ = at;
    return touch(kDPadFinger, "DPad", at, slide ? PointerEvent::Move : PointerEvent::Down, err);
  }

  bool control(Key k, std::string_view element, bool down, std::string& err) {
    // Keys that share a control (X and Z on A) share its finger: it lifts when the last of them goes up.
    auto& holders = holders_[std::string(element)];
    const bool wasDown = !holders.empty();
    auto it = std::find(holders.begin(), holders.end(), k);
    if (down && it == holders.end()) holders.push_back(k);
    if (!down && it != holders.end()) holders.erase(it);
    const bool isDown = !holders.empty();
    // Only a change between no holder and some holder sends a touch. X down presses, Z down and X
    // up send nothing, and Z up lifts. A repeated down or an unmatched up is ignored the same way.
    if (wasDown == isDown) return true;
    return touch(fingerFor(element), element, Vec2{0, 0}, isDown ? PointerEvent::Down : PointerEvent::Up, err);
  }

  // Numbers are given out on first use, 101 for the first control and 102 for the second, and kept
  // for the life of the sink, so the lift carries the same finger as its press.
  int fingerFor(std::string_view element) {
    auto it = fingers_.find(std::string(element));
    if (it != fingers_.end()) return it->second;
    const int id = kDPadFinger + 1 + int(fingers_.size());
    fingers_.emplace(std::string(element), id);
    return id;
  }

  Engine& engine_;
  bool dpadDown_ = false;
  Key dpadKey_ = Key::None;
  // Where the d-pad finger last went, so that it lifts from the same point.
  Vec2 dpadAt_;
  std::map<std::string, std::vector<Key>> holders_;
  std::map<std::string, int> fingers_;
};

}  // namespace

std::unique_ptr<DeviceInputSink> makeDeviceInputSink(std::string_view device, Engine& engine, std::string& err) {
  if (device == "keyboard") return std::make_unique<KeyboardSink>(engine);
  if (device == "touch") return std::make_unique<TouchSink>(engine);
  if (device == "gamepad") {
    auto pad = std::make_unique<GamepadSink>(engine);
    // Returning here destroys the pad, and its destructor undoes whatever attach had managed to
    // set up.
    if (!pad->attach(err)) return nullptr;
    return pad;
  }
  err = "not a device: " + std::string(device);
  return nullptr;
}

}  // namespace leap
