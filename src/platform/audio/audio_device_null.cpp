/*
 * Keeps a timed model of playback in place of a mixer. Loading gives each path and kind one clip
 * id, playSound() adds a voice holding the clip's remaining seconds, and music is a single
 * countdown beside them. Only advance() moves the clock and runs those countdowns down, so without
 * it nothing started here ever ends by itself. Logged calls go through logCall(), which stamps
 * them with that same clock.
 */
#include "platform/audio/audio_device_null.h"

#include <algorithm>
#include <utility>

#include "platform/assets/audio_clip_info.h"

namespace leap {

namespace {
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Sums of frame times drift; a clip that should have ended on this step must not linger for one more.
constexpr double kEndSlack = 1e-9;
}  // namespace

ClipId NullAudio::load(const std::string& path, bool music, std::string* err) {
  // Sounds and music are indexed apart, so one path loaded as both gets two ids.
  auto& index = byPath_[music ? 1 : 0];
  if (auto it = index.find(path); it != index.end()) return it->second;
  AudioClipInfo info;
  // A failed read stores nothing, so the next load of this path tries the file again.
  if (!readAudioClipInfo(path, &info, err)) return 0;
  clips_.push_back({path, info.seconds, music});
  // Taken after the push, so the first clip gets id 1 and 0 stays free for "none"; clip() undoes
  // it with id - 1.
  ClipId id = ClipId(clips_.size());
  index[path] = id;
  return id;
}

ClipId NullAudio::loadMusic(const std::string& path, std::string* err) { return load(path, true, err); }
ClipId NullAudio::loadSound(const std::string& path, std::string* err) { return load(path, false, err); }

const NullAudio::Clip* NullAudio::clip(ClipId id) const {
  return id >= 1 && id <= clips_.size() ? &clips_[id - 1] : nullptr;
}

double NullAudio::clipLength(ClipId id) const {
  const Clip* c = clip(id);
  return c ? c->seconds : 0.0;
}

// The view points into clips_, so don't keep it across a load, which may move the entries.
std::string_view NullAudio::clipPath(ClipId id) const {
  const Clip* c = clip(id);
  return c ? std::string_view{c->path} : std::string_view{};
}

void NullAudio::logCall(AudioCall c) {
  c.time = time_;
  // A full log keeps its oldest calls and drops new ones; playback state still changes as usual.
  if (log_.size() < kMaxLog) log_.push_back(std::move(c));
}

void NullAudio::playMusic(ClipId id, bool loop) {
  const Clip* c = clip(id);
  if (!c || !c->music) return;
  musicClip_ = id;
  musicLoop_ = loop;
  musicLeft_ = c->seconds;
  AudioCall call;
  call.kind = AudioCall::PlayMusic;
  call.clip = id;
  call.path = c->path;
  call.loop = loop;
  logCall(std::move(call));
}

void NullAudio::stopMusic() {
  musicClip_ = 0;
  AudioCall call;
  call.kind = AudioCall::StopMusic;
  logCall(std::move(call));
}

void NullAudio::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  AudioCall call;
  call.kind = AudioCall::MusicVolume;
  call.volume = musicVolume_;
  logCall(std::move(call));
}

int NullAudio::playSound(ClipId id, float volume) {
  const Clip* c = clip(id);
  if (!c || c->music) return 0;
  int voice = nextVoice_++;
  voices_.push_back({voice, c->seconds});
  AudioCall call;
  call.kind = AudioCall::PlaySound;
  call.clip = id;
  call.path = c->path;
  call.volume = volume;
  call.voice = voice;
  logCall(std::move(call));
  return voice;
}

void NullAudio::stopVoice(int voice) {
  // A finished or unknown id matches nothing, but the call is logged all the same.
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
  AudioCall call;
  call.kind = AudioCall::StopVoice;
  call.voice = voice;
  logCall(std::move(call));
}

bool NullAudio::voicePlaying(int voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void NullAudio::setMasterVolume(float volume) {
  masterVolume_ = clampVolume(volume);
  AudioCall call;
  call.kind = AudioCall::MasterVolume;
  call.volume = masterVolume_;
  logCall(std::move(call));
}

void NullAudio::setPlayerVolumes(float music, float effects) {
  playerMusic_ = clampVolume(music);
  playerEffects_ = clampVolume(effects);
}

void NullAudio::pauseAll(bool paused) {
  paused_ = paused;
  AudioCall call;
  call.kind = paused ? AudioCall::Pause : AudioCall::Resume;
  logCall(std::move(call));
}

void NullAudio::advance(double seconds) {
  if (paused_ || seconds <= 0) return;
  time_ += seconds;
  // A voice of unknown (0) length is over at the first step, like a click.
  for (Voice& v : voices_) v.remaining -= seconds;
  // A 0.5 s voice stepped by 0.25 reaches 0 on the second step and is removed there.
  std::erase_if(voices_, [](const Voice& v) { return v.remaining <= kEndSlack; });
  // Looping music is not counted down, so it holds musicClip_ until stopMusic() or another
  // playMusic().
  if (musicClip_ && !musicLoop_) {
    musicLeft_ -= seconds;
    if (musicLeft_ <= kEndSlack) musicClip_ = 0;
  }
}

std::unique_ptr<AudioDevice> makeNullAudio() { return std::make_unique<NullAudio>(); }

}  // namespace leap
