/*
 * Merges keyboard, gamepad and pointer input into one per-frame state. Physical keys and pad
 * buttons pass through route tables to the game's keys, while setKey() and the stick write to
 * those keys directly; all of them end in setKeyState(), which derives the down and up edges. Menu
 * presses are recorded separately, before any route applies. Edges and events build up until
 * endFrame() clears them, while held state carries over to the next frame. The free functions at
 * the end translate between SDL codes, keys and names.
 */
#include "platform/device/input.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <iterator>

namespace leap {

namespace {

// The KeySource values are distinct powers of two, so one byte can record several holders of a
// key.
constexpr uint8_t bit(KeySource s) { return static_cast<uint8_t>(s); }

// Beyond this the stick counts as pushed; half-way keeps a resting stick from drifting the hero.
constexpr float kStickThreshold = 0.5f;

// Indexed by Key, so the order must match the enum. The assert below checks the count, not the
// order.
constexpr std::string_view kNames[] = {
    "None",  "Left",  "Right", "Up",    "Down",  "Space", "Escape", "Enter",  "Tab", "Backspace",
    "LShift", "RShift", "LCtrl", "RCtrl", "LAlt", "RAlt",
    "F1",    "F2",    "F3",    "F4",    "F5",    "F6",    "F7",     "F8",     "F9",  "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
static_assert(std::size(kNames) == kKeyCount, "one name per Key");

// Relies on the letters, digits and function keys each being consecutive in Key.
Key offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

}  // namespace

Input::Input() {
  pointerEvents_.reserve(64);
  heldPointers_.reserve(16);
  for (int i = 0; i < kKeyCount; ++i) keyRoutes_[static_cast<size_t>(i)] = static_cast<Key>(i);
  padRoutes_ = defaultPadRoutes();
}

std::array<Key, kPadButtonCount> Input::defaultPadRoutes() {
  std::array<Key, kPadButtonCount> r{};
  for (int b = 0; b < kPadButtonCount; ++b) r[static_cast<size_t>(b)] = keyForPadButton(b);
  return r;
}

void Input::navFromKey(Key k) {
  switch (k) {
    case Key::Up: setNav(Nav::Up); break;
    case Key::Down: setNav(Nav::Down); break;
    case Key::Left: setNav(Nav::Left); break;
    case Key::Right: setNav(Nav::Right); break;
    case Key::Enter: setNav(Nav::Accept); break;
    case Key::Escape: setNav(Nav::Back); break;
    default: break;
  }
}

// Menu presses come from the physical key and the held state from its route. With A routed to
// Left, pressing A holds Left but gives no menu step; an arrow routed to None still moves the
// menu.
void Input::pressKey(Key physical, bool down) {
  if (physical == Key::None || physical == Key::Count) return;
  if (down) {
    lastDevice_ = InputDevice::Keyboard;
    // Repeated downs for a key already held give no new menu press or capture.
    if (!rawKeys_[idx(physical)]) {
      physicalDown_ = physical;
      navFromKey(physical);
    }
  }
  rawKeys_[idx(physical)] = down;
  setKeyState(keyRoutes_[idx(physical)], down, KeySource::Keyboard);
}

void Input::setKeyRoutes(const std::array<Key, kKeyCount>& routes) {
  // Must happen before the table changes: a later release follows the new route and would leave
  // the old key held.
  releaseAll(KeySource::Keyboard);
  keyRoutes_ = routes;
}

void Input::setPadRoutes(const std::array<Key, kPadButtonCount>& routes) {
  releaseAll(KeySource::PadButton);
  padRoutes_ = routes;
}

void Input::setKey(Key k, bool down, KeySource source) {
  if (k == Key::None || k == Key::Count) return;
  if (down && source == KeySource::Keyboard) {
    lastDevice_ = InputDevice::Keyboard;
    // Checked before the state changes, and against all sources: an arrow already held by the
    // stick gives no second menu press.
    if (!keys_[idx(k)].held) navFromKey(k);
  }
  setKeyState(k, down, source);
}

void Input::setKeyState(Key k, bool down, KeySource source) {
  if (k == Key::None || k == Key::Count) return;
  KeyState& s = keys_[idx(k)];
  uint8_t before = s.held;
  s.held = down ? (s.held | bit(source)) : (s.held & ~bit(source));
  // Edges mark the change between no holder and some holder. If keyboard (1) and pad button (2)
  // both hold a key, held is 3; releasing the keyboard leaves 2 and no up edge. A press and
  // release within one frame sets both flags.
  if (before == 0 && s.held != 0) s.pressed = true;
  if (before != 0 && s.held == 0) s.released = true;
}

void Input::releaseAll(KeySource source) {
  for (int i = 1; i < kKeyCount; ++i) setKeyState(static_cast<Key>(i), false, source);
  if (source == KeySource::Keyboard) rawKeys_.fill(false);
}

void Input::setPadButton(int sdlButton, bool down) {
  if (sdlButton < 0 || sdlButton >= kPadButtonCount) return;
  if (down) {
    lastDevice_ = InputDevice::Gamepad;
    padDown_ = sdlButton;
    // Menu meaning is fixed per button, whatever the routes say. B means Back here although its
    // default key is X, and Start gives its key without a menu press.
    switch (sdlButton) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP: setNav(Nav::Up); break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: setNav(Nav::Down); break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: setNav(Nav::Left); break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: setNav(Nav::Right); break;
      case SDL_CONTROLLER_BUTTON_A: setNav(Nav::Accept); break;
      case SDL_CONTROLLER_BUTTON_B: setNav(Nav::Back); break;
      default: break;
    }
  }
  Key k = padRoutes_[static_cast<size_t>(sdlButton)];
  if (k != Key::None) setKeyState(k, down, KeySource::PadButton);
}

void Input::setPadStick(float x, float y) {
  // A push past half-way is one menu step, as a d-pad press is.
  auto crossed = [](float before, float now, float sign) {
    // The sign folds both directions into one test. Moving from 0.2 to 0.7 crosses to the right
    // once; going on to 0.9 does not, since 0.7 was already past the threshold. Exactly 0.5 does
    // not count as pushed.
    return before * sign <= kStickThreshold && now * sign > kStickThreshold;
  };
  const std::pair<bool, Nav> pushes[] = {{crossed(stickX_, x, -1), Nav::Left},
                                         {crossed(stickX_, x, 1), Nav::Right},
                                         {crossed(stickY_, y, -1), Nav::Up},
                                         {crossed(stickY_, y, 1), Nav::Down}};
  for (const auto& [pushed, nav] : pushes) {
    if (!pushed) continue;
    setNav(nav);
    lastDevice_ = InputDevice::Gamepad;
  }
  // Stored after the crossing tests, which need the previous sample.
  stickX_ = x;
  stickY_ = y;
  // Both directions of an axis are written on each call, so a flick from left to right releases
  // Left as it presses Right. The pad routes do not apply to the stick.
  setKeyState(Key::Left, x < -kStickThreshold, KeySource::PadStick);
  setKeyState(Key::Right, x > kStickThreshold, KeySource::PadStick);
  setKeyState(Key::Up, y < -kStickThreshold, KeySource::PadStick);
  setKeyState(Key::Down, y > kStickThreshold, KeySource::PadStick);
}

void Input::injectPointer(int pointerId, PointerEvent::Kind kind, Vec2 screenPos) {
  pointerEvents_.push_back({pointerId, kind, screenPos});
  // Any mouse event, even a move, makes the mouse the last device; a finger does so only when it
  // goes down.
  if (kind == PointerEvent::Down || pointerId == 0) lastDevice_ = pointerId == 0 ? InputDevice::Mouse : InputDevice::Touch;
  if (pointerId == 0) mouse_ = screenPos;
  auto it = std::find(heldPointers_.begin(), heldPointers_.end(), pointerId);
  // A repeated Down is not stored twice, so a single Up is enough to end the hold.
  if (kind == PointerEvent::Down && it == heldPointers_.end()) heldPointers_.push_back(pointerId);
  if (kind == PointerEvent::Up && it != heldPointers_.end()) heldPointers_.erase(it);
}

bool Input::pointerHeld(int pointerId) const {
  return std::find(heldPointers_.begin(), heldPointers_.end(), pointerId) != heldPointers_.end();
}

void Input::endFrame() {
  for (KeyState& s : keys_) s.pressed = s.released = false;
  pointerEvents_.clear();
  nav_.fill(false);
  physicalDown_ = Key::None;
  padDown_ = -1;
}

Key keyFromScancode(int sc) {
  // The distance from the start of the SDL range carries over to Key: F5 is 4 past F1 in both.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return offset(Key::A, sc - SDL_SCANCODE_A);
  // SDL orders the digit row 1..9 then 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return offset(Key::Num1, sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return Key::Num0;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return offset(Key::F1, sc - SDL_SCANCODE_F1);
  switch (sc) {
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LShift;
    case SDL_SCANCODE_RSHIFT: return Key::RShift;
    case SDL_SCANCODE_LCTRL: return Key::LCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RCtrl;
    case SDL_SCANCODE_LALT: return Key::LAlt;
    case SDL_SCANCODE_RALT: return Key::RAlt;
    default: return Key::None;
  }
}

int scancodeForKey(Key k) {
  // The scancodes are few and dense enough that asking the forward map for each one is the plainest inverse.
  if (k == Key::None) return SDL_SCANCODE_UNKNOWN;
  // The lowest match wins, so Enter gives the main Return key rather than the keypad one. None is
  // handled above because the first unmapped scancode would match it.
  for (int sc = SDL_SCANCODE_A; sc < SDL_NUM_SCANCODES; ++sc)
    if (keyFromScancode(sc) == k) return sc;
  return SDL_SCANCODE_UNKNOWN;
}

Key keyForPadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_A: return Key::Space;
    case SDL_CONTROLLER_BUTTON_B: return Key::X;
    case SDL_CONTROLLER_BUTTON_X: return Key::Z;
    case SDL_CONTROLLER_BUTTON_Y: return Key::C;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::V;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::B;
    case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
    default: return Key::None;
  }
}

std::string_view keyName(Key k) {
  int i = static_cast<int>(k);
  // Out-of-range values, Key::Count included, read as "None".
  return i >= 0 && i < kKeyCount ? kNames[i] : kNames[0];
}

Key keyFromName(std::string_view name) {
  // The match is exact and case-sensitive. Index 0 is skipped because "None" and unknown names
  // both end in Key::None.
  for (int i = 1; i < kKeyCount; ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

}  // namespace leap
