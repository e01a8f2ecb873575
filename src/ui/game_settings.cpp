/*
 * Moves the player's options between the preference store and a plain value, and hands the volumes
 * to the audio device. Loading starts from the defaults and replaces what the store holds in valid
 * form, so a null store gives plain defaults. Saving compares with the store first, and applying
 * is a separate call that neither of them makes.
 */
#include "ui/game_settings.h"

#include <string>

#include "platform/audio/audio_device.h"
#include "platform/device/prefs.h"

namespace leap {

namespace {
constexpr const char* kMusicKey = "MUSIC_VOLUME";
constexpr const char* kEffectsKey = "EFFECTS_VOLUME";
constexpr const char* kTouchKey = "TOUCH_CONTROLS";
constexpr TouchControlsMode kModes[] = {TouchControlsMode::Auto, TouchControlsMode::Always, TouchControlsMode::Never};

// A value out of range is replaced, not clamped: both 130 and -5 read as 100.
int readVolume(const Prefs& p, const char* key) {
  const int v = p.getInt(key, GameSettings::kDefaultVolume);
  return v >= 0 && v <= 100 ? v : GameSettings::kDefaultVolume;
}
}  // namespace

std::string_view GameSettings::touchName(TouchControlsMode m) {
  switch (m) {
    case TouchControlsMode::Always: return "always";
    case TouchControlsMode::Never: return "never";
    default: return "auto";
  }
}

std::string_view GameSettings::touchLabel(TouchControlsMode m) {
  switch (m) {
    case TouchControlsMode::Always: return "ALWAYS";
    case TouchControlsMode::Never: return "NEVER";
    default: return "AUTO";
  }
}

GameSettings GameSettings::load(const Prefs* prefs) {
  GameSettings s;
  if (!prefs) return s;
  s.musicVolume = readVolume(*prefs, kMusicKey);
  s.effectsVolume = readVolume(*prefs, kEffectsKey);
  const std::string touch = prefs->getString(kTouchKey);
  // A text that matches no mode leaves Auto in place. A mode missing from kModes would be saved
  // but not read back.
  for (TouchControlsMode m : kModes)
    if (touch == touchName(m)) s.touchControls = m;
  return s;
}

void GameSettings::save(Prefs* prefs) const {
  if (!prefs) return;
  // Only what changed is written: every write is a committed transaction.
  if (!prefs->hasKey(kMusicKey) || prefs->getInt(kMusicKey, -1) != musicVolume) prefs->setInt(kMusicKey, musicVolume);
  if (!prefs->hasKey(kEffectsKey) || prefs->getInt(kEffectsKey, -1) != effectsVolume)
    prefs->setInt(kEffectsKey, effectsVolume);
  const std::string touch(touchName(touchControls));
  if (prefs->getString(kTouchKey) != touch) prefs->setString(kTouchKey, touch);
}

void GameSettings::applyAudio(AudioDevice& audio) const {
  // The division has to be in float: 75 becomes 0.75, where integer division would give 0.
  audio.setPlayerVolumes(float(musicVolume) / 100.0f, float(effectsVolume) / 100.0f);
}

}  // namespace leap
