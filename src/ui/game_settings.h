// GameSettings: the player's options that the game side keeps: the music and effects volumes (0 to 100, the
// mute switch of the menu stays apart and silences both) and when the on-screen controls show. The window's
// size, place and fullscreen state are the engine's to remember (WindowMemory); the keys are KeyBindings'.
//
// Preference keys: "MUSIC_VOLUME", "EFFECTS_VOLUME" (ints), "TOUCH_CONTROLS" ("auto", "always", "never").
// A missing key, a value of the wrong type or out of range reads as the default (100, 100, auto).
#pragma once

#include <string_view>

namespace leap {

class Prefs;
class AudioDevice;

enum class TouchControlsMode { Auto, Always, Never };

struct GameSettings {
  static constexpr int kDefaultVolume = 100;
  int musicVolume = kDefaultVolume;
  int effectsVolume = kDefaultVolume;
  TouchControlsMode touchControls = TouchControlsMode::Auto;

  static GameSettings load(const Prefs* prefs);
  void save(Prefs* prefs) const;
  // The two volumes onto the device (the mute switch works on its master volume).
  void applyAudio(AudioDevice& audio) const;

  static std::string_view touchName(TouchControlsMode m);  // "auto"
  static std::string_view touchLabel(TouchControlsMode m);  // "AUTO"

  bool operator==(const GameSettings&) const = default;
};

}  // namespace leap
