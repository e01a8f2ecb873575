// SoundSwitch: the player's sound on/off choice. It is the overall output volume (AudioListener: 1 on, 0 off),
// which stays in force in every scene, and it is kept in the preference store under
// StaticStrings::PrefsPlayerSoundEnabled ("SOUND_ENABLED"), which holds 1 while the sound is OFF and 0 (or
// nothing) while it is on: the stored value is the opposite of what the key's name says.
//
// The menu's sound button toggles it; a scene that starts without the menu (a level opened directly) applies
// the stored choice. The music's own mute (GameMusicManager::MuteMusic) works underneath and never touches it.
#pragma once

namespace leap {

class World;
class Prefs;

class SoundSwitch {
 public:
  SoundSwitch() = delete;

  // True while the player has switched the sound off (stored value above 0). No store: on.
  static bool IsOff(World& world);
  // Silences the output when the stored choice is off; leaves the volume alone otherwise.
  static void ApplyStored(World& world);
  // Flips the choice: stores 0 and sets volume 1 when it was off, stores 1 and sets volume 0 when it was on.
  // Returns true when the sound is now on.
  static bool Toggle(World& world);

 private:
  static Prefs* prefsOf(World& world);
};

}  // namespace leap
