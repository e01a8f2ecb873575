/*
 * Turns component calls into device calls, while each source remembers what it started. play()
 * fixes playingClip_, and stop(), isPlaying() and update() work from that, so assigning another
 * clip meanwhile doesn't confuse them. The music stream is shared, so a source compares the
 * device's current music with its own clip before it stops the stream or, in setVolume(), changes
 * its level.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/scene/world.h"

namespace leap {

LEAP_COMPONENT(AudioSource)

float AudioListener::volume_ = 1;
bool AudioListener::paused_ = false;

namespace {
// Null for a world without a device, so callers test it before use.
AudioDevice* deviceOf(const World& w) { return w.services().audio; }
}  // namespace

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume_)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .state("playing", &AudioSource::playing_)
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop);
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  AudioDevice* dev = deviceOf(world());
  if (dev && playing_ && playingClip_ && playingClip_->music && playingClip_->id &&
      dev->currentMusic() == playingClip_->id)
    dev->setMusicVolume(volume_);
}

void AudioSource::play() {
  if (!clip) return;
  AudioDevice* dev = deviceOf(world());
  // The old voice is stopped first, or it would sound on under the new one with its id lost.
  if (dev && voice_) dev->stopVoice(voice_);
  voice_ = 0;
  playing_ = true;
  playingClip_ = clip;
  startedAt_ = world().time().unscaledTime;
  // With no device or a clip id of 0, playing_ stays true and isPlaying() goes by startedAt_.
  if (!dev || !clip->id) return;
  if (clip->music) {
    dev->setMusicVolume(volume_);
    dev->playMusic(clip->id, loop);
  } else {
    voice_ = dev->playSound(clip->id, volume_);
  }
}

void AudioSource::stop() {
  // playing_ is set together with a non-null playingClip_, so the code below needs no null test.
  if (!playing_) return;
  AudioDevice* dev = deviceOf(world());
  if (dev && playingClip_->id) {
    if (playingClip_->music) {
      if (dev->currentMusic() == playingClip_->id) dev->stopMusic();
    } else if (voice_) {
      dev->stopVoice(voice_);
    }
  }
  playing_ = false;
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  AudioDevice* dev = deviceOf(world());
  if (dev && playingClip_->id) {
    if (playingClip_->music) return dev->musicPlaying() && dev->currentMusic() == playingClip_->id;
    // A looping sound counts as playing even between its voice's end and the restart in update().
    return loop || dev->voicePlaying(voice_);
  }
  // Silent: the clip's own length decides (an unknown length ends at once unless looping).
  if (loop) return true;
  // Started at 10.0 with a length of 2, the clip plays until the clock reads 12.0.
  return world().time().unscaledTime - startedAt_ < playingClip_->length;
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
  AudioDevice* dev = deviceOf(world());
  if (!oneShot || !dev || !oneShot->id) return;
  // The product is clamped too: 0.8 * 2 = 1.6 plays at 1.
  float v = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
  if (oneShot->music) {
    dev->setMusicVolume(v);
    dev->playMusic(oneShot->id, false);
  } else {
    dev->playSound(oneShot->id, v);
  }
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
  if (!playing_ || !loop || playingClip_->music) return;
  AudioDevice* dev = deviceOf(world());
  // A voice_ of 0 means the device refused the sound, and it is not retried each frame.
  if (dev && playingClip_->id && voice_ && !dev->voicePlaying(voice_)) voice_ = dev->playSound(playingClip_->id, volume_);
}

void AudioListener::setVolume(World& world, float volume) {
  // Stored even when there is a device, so a world without one reports the last level set.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice* dev = deviceOf(world)) dev->setMasterVolume(volume_);
}

float AudioListener::volume(const World& world) {
  if (AudioDevice* dev = deviceOf(world)) return dev->masterVolume();
  return volume_;
}

void AudioListener::setPause(World& world, bool paused) {
  paused_ = paused;
  if (AudioDevice* dev = deviceOf(world)) dev->pauseAll(paused);
}

bool AudioListener::paused(const World& world) {
  if (AudioDevice* dev = deviceOf(world)) return dev->paused();
  return paused_;
}

}  // namespace leap
