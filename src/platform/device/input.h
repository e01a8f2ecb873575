// Keys, pointers and gamepads as the game sees them, one Input per app.
//
// Filled by the window event pump (WindowEvents::poll) or, headless, by input scripts through setKey and
// injectPointer. The game reads it during its frame; endFrame() then clears what belongs to that frame only (the
// down/up edges and the pointer events). Order of a frame: poll -> game reads -> endFrame.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace leap {

// The keys the game knows. Scancodes (physical positions), so the map works on any keyboard layout.
enum class Key : uint8_t {
  None,
  Left, Right, Up, Down,
  Space, Escape, Enter, Tab, Backspace,
  LShift, RShift, LCtrl, RCtrl, LAlt, RAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

// Who holds a key. A key is held while any source holds it, so letting go of the d-pad does not release an
// arrow key that is still pressed on the keyboard.
enum class KeySource : uint8_t { Keyboard = 1, PadButton = 2, PadStick = 4 };

// What a menu is asked to do this frame, whatever the key map: arrows, Enter and Escape on the keyboard; d-pad,
// left stick, A and B on a gamepad. Menus read these, never the game's key map, so a rebound key cannot take
// away the way back out of a menu.
enum class Nav : uint8_t { Up, Down, Left, Right, Accept, Back, Count };

// The device the player touched last; the on-screen controls come and go with it.
enum class InputDevice : uint8_t { None, Keyboard, Gamepad, Mouse, Touch };

// Gamepad buttons known to the routes (SDL_GameControllerButton values 0 .. kPadButtonCount - 1).
constexpr int kPadButtonCount = 21;

struct PointerEvent {
  enum Kind { Down, Up, Move };
  int pointerId = 0;  // 0 = mouse (left button), 1.. = fingers
  Kind kind = Move;
  Vec2 screenPos;     // window output pixels, y down
};

class Input {
 public:
  Input();

  // Held now.
  bool getKey(Key k) const { return keys_[idx(k)].held != 0; }
  // Went down during this frame; stays true for the frame even if the key was already released again (a tap).
  bool getKeyDown(Key k) const { return keys_[idx(k)].pressed; }
  // Went up during this frame.
  bool getKeyUp(Key k) const { return keys_[idx(k)].released; }
  // Presses or releases a key the game reads, for one source (input scripts, the keyboard source: they speak
  // the game's own keys, so no route applies; arrows, Enter and Escape also count as menu presses).
  void setKey(Key k, bool down, KeySource source = KeySource::Keyboard);
  // Lets go of every key held by a source (focus lost, gamepad unplugged), with up edges.
  void releaseAll(KeySource source);

  // A physical key from the window: it holds the key its route leads to (see setKeyRoutes) and gives the menus
  // their Nav presses.
  void pressKey(Key physical, bool down);
  // Physical key -> the key the game reads. Identity until set; Key::None leaves a key unused by the game.
  // Changing the routes lets go of every key the keyboard and gamepad hold.
  void setKeyRoutes(const std::array<Key, kKeyCount>& routes);
  // Gamepad button -> the key the game reads; keyForPadButton until set.
  void setPadRoutes(const std::array<Key, kPadButtonCount>& routes);
  static std::array<Key, kPadButtonCount> defaultPadRoutes();

  // Gamepad: an SDL_GameControllerButton value, through the pad routes; unrouted buttons are ignored.
  void setPadButton(int sdlButton, bool down);
  // Gamepad left stick, each axis -1..1 (y down): beyond half-way it holds the arrow of that direction.
  void setPadStick(float x, float y);

  // Pointer events of this frame, in arrival order.
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  // Adds a pointer event (the pump, scripts). Down/Up also track which pointers are held.
  void injectPointer(int pointerId, PointerEvent::Kind kind, Vec2 screenPos);
  bool pointerHeld(int pointerId) const;
  // Last known mouse position (pointer 0), window output pixels.
  Vec2 mousePosition() const { return mouse_; }

  // Went down during this frame, for menus.
  bool navPressed(Nav n) const { return nav_[static_cast<int>(n)]; }
  // Raw physical key state for the options screen's "press a key" capture: went down this frame, before routes.
  Key physicalKeyDown() const { return physicalDown_; }
  // The gamepad button that went down this frame (-1: none), before routes.
  int padButtonDown() const { return padDown_; }
  InputDevice lastDevice() const { return lastDevice_; }

  // Clears the edges and the pointer events of the frame that just ended. Held keys stay held.
  void endFrame();

 private:
  struct KeyState {
    uint8_t held = 0;  // KeySource bits
    bool pressed = false;
    bool released = false;
  };
  static int idx(Key k) { return static_cast<int>(k); }

  void setNav(Nav n) { nav_[static_cast<int>(n)] = true; }
  void setKeyState(Key k, bool down, KeySource source);
  void navFromKey(Key k);

  std::array<KeyState, kKeyCount> keys_{};
  std::array<Key, kKeyCount> keyRoutes_{};
  std::array<bool, kKeyCount> rawKeys_{};  // physical keys held
  std::array<Key, kPadButtonCount> padRoutes_{};
  std::array<bool, static_cast<int>(Nav::Count)> nav_{};
  Key physicalDown_ = Key::None;
  int padDown_ = -1;
  float stickX_ = 0, stickY_ = 0;
  InputDevice lastDevice_ = InputDevice::None;
  std::vector<PointerEvent> pointerEvents_;
  std::vector<int> heldPointers_;
  Vec2 mouse_;
};

// SDL_Scancode value -> Key; Key::None for keys the game does not know.
Key keyFromScancode(int sdlScancode);
// Key -> SDL_Scancode value (the inverse of keyFromScancode); 0 (SDL_SCANCODE_UNKNOWN) for Key::None.
int scancodeForKey(Key k);
// SDL_GameControllerButton value -> Key: d-pad -> arrows, A -> Space (jump), B -> X, X -> Z, Y -> C,
// left/right shoulder -> V/B, Start -> Escape; Key::None otherwise.
Key keyForPadButton(int sdlButton);
// Stable names for input scripts and logs: "Left", "Space", "F11", "A", "0".
std::string_view keyName(Key k);
Key keyFromName(std::string_view name);  // Key::None when unknown

}  // namespace leap
