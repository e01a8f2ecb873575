// Sound output at the device level: one music stream and any number of one-shot sound voices.
//
// Two implementations: SDL_mixer (44100 Hz stereo) and a null device that plays nothing but keeps a log of the
// calls and models each voice as sounding for its clip's length of time advanced by advance(), so
// tests and the headless runner hear the same game. Game thread only. Ids are plain integers, 0 meaning "none";
// they are never reused, so a stale voice id reads as finished and stopping it touches nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace leap {

using ClipId = uint32_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Music is streamed from its file; sounds are decoded into memory. OGG and WAV. The same path returns the same
  // id. On failure returns 0 and sets *err (when given) to a message naming the file.
  virtual ClipId loadMusic(const std::string& path, std::string* err) = 0;
  virtual ClipId loadSound(const std::string& path, std::string* err) = 0;
  // Length in seconds; 0 when unknown or for an invalid id.
  virtual double clipLength(ClipId clip) const = 0;

  // Starts a music clip from its beginning, replacing the current one. A sound id here is ignored.
  virtual void playMusic(ClipId clip, bool loop) = 0;
  virtual void stopMusic() = 0;
  // True from playMusic until stopMusic or the end of a clip that does not loop; paused music still counts.
  virtual bool musicPlaying() const = 0;
  // The clip last given to playMusic while it plays, else 0.
  virtual ClipId currentMusic() const = 0;
  // Music volume 0..1 (clamped), multiplied by the master volume.
  virtual void setMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;

  // Plays a sound once at volume 0..1 (times the master volume) and returns its voice id, 0 when it cannot
  // play. Voices never cut each other or the music off; when every channel is busy the oldest voice gives way.
  virtual int playSound(ClipId clip, float volume) = 0;
  virtual void stopVoice(int voice) = 0;
  virtual bool voicePlaying(int voice) const = 0;

  // Overall output volume 0..1 (clamped) over music and sounds.
  virtual void setMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;
  // The player's own levels from the options screen, 0..1 (clamped): music, and every sound effect. They
  // multiply with the volumes the game asks for and with the master volume (the mute switch).
  virtual void setPlayerVolumes(float music, float effects) = 0;
  virtual float playerMusicVolume() const = 0;
  virtual float playerEffectsVolume() const = 0;
  // Pauses (true) or resumes (false) the music and every voice, e.g. while the app is in the background.
  virtual void pauseAll(bool paused) = 0;
  virtual bool paused() const = 0;

  virtual bool headless() const = 0;
  // Called once a frame with the frame's seconds. The null device runs its voices and music on this clock (nothing
  // moves while paused); a sound card keeps its own time, so the SDL device ignores it.
  virtual void advance(double seconds) = 0;
};

// Opens the sound card through SDL_mixer. Returns null and sets *err when no device can be opened; the game then
// goes on silently with makeNullAudio(). Only one may be open at a time.
std::unique_ptr<AudioDevice> makeSdlAudio(std::string* err);
// The silent device (see NullAudio in audio_device_null.h for its log).
std::unique_ptr<AudioDevice> makeNullAudio();

}  // namespace leap
