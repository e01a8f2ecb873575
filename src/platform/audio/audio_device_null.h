// The silent audio device: reads clip lengths from the files, plays nothing, logs every call and lets voices
// and music run for their clip's length of time advanced through advance().
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace leap {

struct AudioCall {
  enum Kind { PlayMusic, StopMusic, MusicVolume, PlaySound, StopVoice, MasterVolume, Pause, Resume };
  Kind kind = PlayMusic;
  ClipId clip = 0;     // PlayMusic, PlaySound
  std::string path;    // the clip's file, for PlayMusic and PlaySound
  float volume = 0;    // PlaySound (as asked), MusicVolume, MasterVolume
  bool loop = false;   // PlayMusic
  int voice = 0;       // PlaySound (the id returned; 0 if it could not play), StopVoice
  double time = 0;     // the device clock (sum of advance()) at the call
};

class NullAudio final : public AudioDevice {
 public:
  // Calls beyond this many are not logged (a long headless run must not grow without bound).
  static constexpr size_t kMaxLog = 100000;

  ClipId loadMusic(const std::string& path, std::string* err) override;
  ClipId loadSound(const std::string& path, std::string* err) override;
  double clipLength(ClipId clip) const override;
  void playMusic(ClipId clip, bool loop) override;
  void stopMusic() override;
  bool musicPlaying() const override { return musicClip_ != 0; }
  ClipId currentMusic() const override { return musicClip_; }
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  int playSound(ClipId clip, float volume) override;
  void stopVoice(int voice) override;
  bool voicePlaying(int voice) const override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return masterVolume_; }
  void setPlayerVolumes(float music, float effects) override;
  float playerMusicVolume() const override { return playerMusic_; }
  float playerEffectsVolume() const override { return playerEffects_; }
  void pauseAll(bool paused) override;
  bool paused() const override { return paused_; }
  bool headless() const override { return true; }
  // Moves the device clock on; voices and music that reach their end stop. Nothing moves while paused.
  void advance(double seconds) override;

  double time() const { return time_; }
  const std::vector<AudioCall>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  int voicesPlaying() const { return int(voices_.size()); }
  std::string_view clipPath(ClipId clip) const;

 private:
  float playerMusic_ = 1, playerEffects_ = 1;
  struct Clip {
    std::string path;
    double seconds;
    bool music;
  };
  struct Voice {
    int id;
    double remaining;
  };
  ClipId load(const std::string& path, bool music, std::string* err);
  const Clip* clip(ClipId id) const;
  void logCall(AudioCall c);

  std::vector<Clip> clips_;  // ClipId - 1
  std::unordered_map<std::string, ClipId> byPath_[2];  // sounds, music
  std::vector<Voice> voices_;
  int nextVoice_ = 1;
  ClipId musicClip_ = 0;
  bool musicLoop_ = false;
  double musicLeft_ = 0;
  float musicVolume_ = 1;
  float masterVolume_ = 1;
  bool paused_ = false;
  double time_ = 0;
  std::vector<AudioCall> log_;
};

}  // namespace leap
