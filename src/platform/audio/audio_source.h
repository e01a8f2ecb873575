// Audio components over the world's AudioDevice (services().audio). Without a device everything stays silent
// but the components keep their state, so game logic that asks isPlaying() behaves the same headless.
//
// The device has one music stream: an AudioSource whose clip is music (AudioClip::music, clips of data/music)
// plays on it and replaces whatever music was playing; sound clips play on their own voices, any number at once.
#pragma once

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"

namespace leap {

class World;

class AudioSource final : public ComponentT<AudioSource> {
 public:
  LEAP_TYPE(AudioSource)
  const AudioClip* clip = nullptr;
  bool loop = false;
  bool playOnAwake = true;  // play() when the component becomes enabled with a clip

  static void describe(TypeBuilder<AudioSource>& t);

  // 0..1. A change reaches the music at once (muting is setVolume(0)); a sound already sounding keeps the
  // volume it started with.
  float volume() const { return volume_; }
  void setVolume(float v);

  // Starts the clip from its beginning (music: on the music stream, replacing the current music). No clip: no-op.
  void play();
  // Stops what play() started (music only while it is still this source's clip). One-shots go on.
  void stop();
  // Since play() and until stop(), the clip's end (unless looping) or another source taking the music stream.
  bool isPlaying() const;
  // Plays a clip once at volume() * volumeScale, without touching what play() started; fire and forget. A music
  // clip here replaces the music, without looping.
  void playOneShot(const AudioClip* oneShot, float volumeScale = 1);

  void onEnable() override;
  void onDisable() override;
  // Restarts a looping sound (the device's voices do not loop).
  void update() override;

 private:
  float volume_ = 1;
  bool playing_ = false;
  const AudioClip* playingClip_ = nullptr;
  int voice_ = 0;
  double startedAt_ = 0;  // real seconds of the world at play(), for the silent mode
};

// The overall output: volume over music and sounds (the game's sound switch) and pausing everything (the
// application in the background). It is global like the device it drives: it stays in force across scenes.
class AudioListener {
 public:
  static void setVolume(World& world, float volume);
  static float volume(const World& world);
  static void setPause(World& world, bool paused);
  static bool paused(const World& world);

 private:
  // Kept for worlds without a device.
  static float volume_;
  static bool paused_;
};

}  // namespace leap
