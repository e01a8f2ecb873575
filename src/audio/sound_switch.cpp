/*
 * Turns the stored choice into the listener's volume. Every read goes through IsOff, where a
 * missing store or key counts as sound on.
 */
#include "audio/sound_switch.h"

#include "config/static_strings.h"
#include "platform/audio/audio_source.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

Prefs* SoundSwitch::prefsOf(World& world) {
  return world.services().prefs;
}

bool SoundSwitch::IsOff(World& world) {
  Prefs* prefs = prefsOf(world);
  return prefs && prefs->getInt(StaticStrings::PrefsPlayerSoundEnabled) > 0;
}

void SoundSwitch::ApplyStored(World& world) {
  if (IsOff(world)) AudioListener::setVolume(world, 0);
}

bool SoundSwitch::Toggle(World& world) {
  // Read before the store changes: a stored 1 gives nowOn true, so volume 1 and a stored 0 follow.
  const bool nowOn = IsOff(world);
  AudioListener::setVolume(world, nowOn ? 1.0f : 0.0f);
  if (Prefs* prefs = prefsOf(world)) prefs->setInt(StaticStrings::PrefsPlayerSoundEnabled, nowOn ? 0 : 1);
  return nowOn;
}

}  // namespace leap
