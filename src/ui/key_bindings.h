// KeyBindings: which keyboard key and which gamepad button does each action of the key map.
//
// The game itself always reads its own keys (Space jumps, X shoots ...); a binding routes a physical key or
// button onto the game key of its action through Input's routes, so rebinding touches no game code. Every
// action has exactly one key and one button; binding one already in use swaps the two actions' keys, so
// nothing is ever bound twice or left unbound. Menus do not go through the routes (Input's Nav).
//
// Saved in the preference store under "KEY_<action>" and "PAD_<action>" as names ("Space", "leftshoulder");
// a missing or unknown name reads as the default, and a store whose keys collide reads as the defaults.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/device/input.h"

namespace leap {

class Prefs;

enum class GameAction { WalkLeft, WalkRight, Squat, Jump, Shoot, EndRun, Laser, Flame, Bomb, Pause, Count };
constexpr int kGameActionCount = static_cast<int>(GameAction::Count);

struct GameActionInfo {
  const char* id;     // in the preference keys
  const char* label;  // on the options screen
  Key gameKey;        // what the game reads, and the default key
  int defaultPad;     // SDL_GameControllerButton
};

class KeyBindings {
 public:
  static const GameActionInfo& info(GameAction a);
  static std::string_view padButtonName(int button);   // "leftshoulder"; "" when out of range
  static std::string_view padButtonLabel(int button);  // "LB"
  static int padButtonFromName(std::string_view name);  // -1 when unknown
  // Keys a player may give an action: not Enter (menus), not F11 (fullscreen), not Escape (it backs out of
  // the key capture; Pause has it by default).
  static bool bindableKey(Key k);

  KeyBindings();  // the defaults
  static KeyBindings load(const Prefs* prefs);
  void save(Prefs* prefs) const;

  Key key(GameAction a) const { return keys_[idx(a)]; }
  int padButton(GameAction a) const { return pads_[idx(a)]; }
  // Gives `a` the key; the action that had it (which now has `a`'s old key) is returned, or Count when none
  // had it or the key cannot be bound (then nothing changes).
  GameAction bindKey(GameAction a, Key k);
  GameAction bindPad(GameAction a, int button);
  void reset() { *this = KeyBindings(); }

  std::array<Key, kKeyCount> keyRoutes() const;
  std::array<Key, kPadButtonCount> padRoutes() const;
  void applyTo(Input& input) const;

  bool operator==(const KeyBindings&) const = default;

 private:
  static size_t idx(GameAction a) { return static_cast<size_t>(a); }
  std::array<Key, kGameActionCount> keys_{};
  std::array<int, kGameActionCount> pads_{};
};

}  // namespace leap
