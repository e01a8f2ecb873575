/*
 * Keeps one key and one pad button per action, and turns them into the route tables that Input
 * applies. The table of actions supplies the defaults, the names used in the store and the game
 * key each route ends at. Loading and rebinding both keep the bindings free of duplicates, which
 * the route tables rely on: two actions on one key would write the same slot and the later one
 * would win. A changed binding takes effect once applyTo is called.
 */
#include "ui/key_bindings.h"

#include <SDL2/SDL_gamecontroller.h>

#include <set>

#include "platform/device/prefs.h"

namespace leap {

namespace {

// Rows are indexed by GameAction, so their order has to follow the enum. The ids are part of the
// preference keys; changing one orphans the bindings saved under it.
constexpr GameActionInfo kActions[kGameActionCount] = {
    {"walk_left", "WALK LEFT", Key::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"walk_right", "WALK RIGHT", Key::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"squat", "SQUAT / PIPE", Key::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"jump", "JUMP", Key::Space, SDL_CONTROLLER_BUTTON_A},
    {"shoot", "SHOOT", Key::X, SDL_CONTROLLER_BUTTON_B},
    {"end_run", "END RUN, RE-ARM", Key::Z, SDL_CONTROLLER_BUTTON_X},
    {"laser", "LASER", Key::C, SDL_CONTROLLER_BUTTON_Y},
    {"flame", "FLAME", Key::V, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"bomb", "BOMB", Key::B, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"pause", "PAUSE", Key::Escape, SDL_CONTROLLER_BUTTON_START},
};

// The name is what the store holds and padButtonFromName looks up; the label is for display. The
// position in the table is the button number.
struct PadName {
  const char* name;
  const char* label;
};
// In SDL_GameControllerButton order.
constexpr PadName kPadNames[kPadButtonCount] = {
    {"a", "A"},           {"b", "B"},           {"x", "X"},
    {"y", "Y"},           {"back", "BACK"},     {"guide", "GUIDE"},
    {"start", "START"},   {"leftstick", "L3"},  {"rightstick", "R3"},
    {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"dpup", "D-PAD UP"},
    {"dpdown", "D-PAD DOWN"}, {"dpleft", "D-PAD LEFT"}, {"dpright", "D-PAD RIGHT"},
    {"misc1", "MISC"},    {"paddle1", "P1"},    {"paddle2", "P2"},
    {"paddle3", "P3"},    {"paddle4", "P4"},    {"touchpad", "TOUCHPAD"},
};

}  // namespace

const GameActionInfo& KeyBindings::info(GameAction a) { return kActions[idx(a)]; }

std::string_view KeyBindings::padButtonName(int b) { return b >= 0 && b < kPadButtonCount ? kPadNames[b].name : ""; }
std::string_view KeyBindings::padButtonLabel(int b) {
  return b >= 0 && b < kPadButtonCount ? kPadNames[b].label : "";
}

int KeyBindings::padButtonFromName(std::string_view name) {
  for (int b = 0; b < kPadButtonCount; ++b)
    if (name == kPadNames[b].name) return b;
  return -1;
}

bool KeyBindings::bindableKey(Key k) {
  return k != Key::None && k != Key::Count && k != Key::Enter && k != Key::F11 && k != Key::Escape;
}

KeyBindings::KeyBindings() {
  for (int i = 0; i < kGameActionCount; ++i) {
    keys_[static_cast<size_t>(i)] = kActions[i].gameKey;
    pads_[static_cast<size_t>(i)] = kActions[i].defaultPad;
  }
}

KeyBindings KeyBindings::load(const Prefs* prefs) {
  KeyBindings b;
  if (!prefs) return b;
  const KeyBindings defaults;
  for (int i = 0; i < kGameActionCount; ++i) {
    const std::string id = kActions[i].id;
    // A name that yields no acceptable key leaves the default from the constructor in place.
    Key k = keyFromName(prefs->getString("KEY_" + id));
    // Escape is refused to the capture but is Pause's own default, so a store may name it.
    if (bindableKey(k) || k == Key::Escape) b.keys_[static_cast<size_t>(i)] = k;
    int p = padButtonFromName(prefs->getString("PAD_" + id));
    if (p >= 0) b.pads_[static_cast<size_t>(i)] = p;
  }
  // A store edited by hand (or by an older build) could name one key twice; then nothing of it is trusted.
  if (std::set<Key>(b.keys_.begin(), b.keys_.end()).size() != b.keys_.size()) b.keys_ = defaults.keys_;
  // Checked apart from the keys, so a clash among buttons resets the buttons alone. If the store
  // puts shoot on "a" while jump keeps its default A, the ten entries make a set of nine and all
  // buttons go back to their defaults.
  if (std::set<int>(b.pads_.begin(), b.pads_.end()).size() != b.pads_.size()) b.pads_ = defaults.pads_;
  return b;
}

void KeyBindings::save(Prefs* prefs) const {
  if (!prefs) return;
  for (int i = 0; i < kGameActionCount; ++i) {
    const std::string id = kActions[i].id;
    const std::string key(keyName(keys_[static_cast<size_t>(i)]));
    const std::string pad(padButtonName(pads_[static_cast<size_t>(i)]));
    if (prefs->getString("KEY_" + id) != key) prefs->setString("KEY_" + id, key);
    if (prefs->getString("PAD_" + id) != pad) prefs->setString("PAD_" + id, pad);
  }
}

// Swaps when the key is taken: with Jump on Space and Shoot on X, bindKey(Jump, X) leaves Jump on
// X and Shoot on Space, and returns Shoot. A swap with Pause can hand Escape to another action,
// although Escape cannot be asked for directly.
GameAction KeyBindings::bindKey(GameAction a, Key k) {
  if (!bindableKey(k) || a == GameAction::Count) return GameAction::Count;
  for (int i = 0; i < kGameActionCount; ++i) {
    // The action's own slot is skipped, so giving it the key it already has changes nothing and
    // returns Count.
    if (keys_[static_cast<size_t>(i)] != k || i == static_cast<int>(a)) continue;
    // The old key has to be handed over before the next line overwrites it.
    keys_[static_cast<size_t>(i)] = keys_[idx(a)];
    keys_[idx(a)] = k;
    return static_cast<GameAction>(i);
  }
  keys_[idx(a)] = k;
  return GameAction::Count;
}

GameAction KeyBindings::bindPad(GameAction a, int button) {
  if (button < 0 || button >= kPadButtonCount || a == GameAction::Count) return GameAction::Count;
  for (int i = 0; i < kGameActionCount; ++i) {
    if (pads_[static_cast<size_t>(i)] != button || i == static_cast<int>(a)) continue;
    pads_[static_cast<size_t>(i)] = pads_[idx(a)];
    pads_[idx(a)] = button;
    return static_cast<GameAction>(i);
  }
  pads_[idx(a)] = button;
  return GameAction::Count;
}

std::array<Key, kKeyCount> KeyBindings::keyRoutes() const {
  std::array<Key, kKeyCount> r{};
  for (int k = 0; k < kKeyCount; ++k) r[static_cast<size_t>(k)] = static_cast<Key>(k);
  // A game key whose action moved elsewhere does nothing on its own any more (or Space would still jump).
  for (const GameActionInfo& a : kActions) r[static_cast<size_t>(a.gameKey)] = Key::None;
  // Runs after the clearing loop, so an action still on its default key gets its route back. In
  // the other order the default bindings would be wiped. With Jump and Shoot swapped, X routes to
  // Space and Space to X.
  for (int i = 0; i < kGameActionCount; ++i) r[static_cast<size_t>(keys_[static_cast<size_t>(i)])] = kActions[i].gameKey;
  return r;
}

std::array<Key, kPadButtonCount> KeyBindings::padRoutes() const {
  // Starting from Input's own table keeps the routes of buttons that are neither a default nor a
  // binding of any action.
  std::array<Key, kPadButtonCount> r = Input::defaultPadRoutes();
  for (const GameActionInfo& a : kActions) r[static_cast<size_t>(a.defaultPad)] = Key::None;
  for (int i = 0; i < kGameActionCount; ++i) r[static_cast<size_t>(pads_[static_cast<size_t>(i)])] = kActions[i].gameKey;
  return r;
}

void KeyBindings::applyTo(Input& input) const {
  input.setKeyRoutes(keyRoutes());
  input.setPadRoutes(padRoutes());
}

}  // namespace leap
