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
  // Presses or releases a key for one source (the event pump; input scripts use the keyboard source).
  void setKey(Key k, bool down, KeySource source = KeySource::Keyboard);
  // Lets go of every key held by a source (focus lost, gamepad unplugged), with up edges.
  void releaseAll(KeySource source);

  // Gamepad: an SDL_GameControllerButton value, mapped through keyForPadButton; unmapped buttons are ignored.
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

  // Clears the edges and the pointer events of the frame that just ended. Held keys stay held.
  void endFrame();

 private:
  struct KeyState {
    uint8_t held = 0;  // KeySource bits
    bool pressed = false;
    bool released = false;
  };
  static int idx(Key k) { return static_cast<int>(k); }

  std::array<KeyState, kKeyCount> keys_{};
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
