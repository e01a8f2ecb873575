// The audio device on SDL_mixer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "platform/assets/audio_clip_info.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/peak_limiter.h"

namespace leap {

namespace {

// Sizes the per-channel arrays as well as the mixer's channel pool. The two must agree, because
// channel numbers from the mixer index those arrays directly.
constexpr int kChannels = 32;
// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.4 gives 51.2 and becomes 51.
int toMix(float v) { return int(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f); }

bool gOpen = false;  // SDL_mixer has one output per process

// Maps ever-growing voice ids onto a fixed set of mixer channels. channelVoice_ names the last
// voice started on a channel and may outlast its sound, so whether a voice still sounds is a
// question for the mixer as well.
class SdlAudio final : public AudioDevice {
 public:
  ~SdlAudio() override;
  bool open(std::string* err);

  ClipId loadMusic(const std::string& path, std::string* err) override;
  ClipId loadSound(const std::string& path, std::string* err) override;
  double clipLength(ClipId clip) const override;
  void playMusic(ClipId clip, bool loop) override;
  void stopMusic() override;
  bool musicPlaying() const override { return Mix_PlayingMusic() != 0; }
  // musicClip_ keeps its id when a clip runs out by itself, so the mixer is asked first.
  ClipId currentMusic() const override { return musicPlaying() ? musicClip_ : 0; }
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
  bool headless() const override { return false; }
  void advance(double) override {}

 private:
  struct Clip {
    std::string path;
    Mix_Chunk* chunk;
    Mix_Music* music;
    double seconds;
  };
  const Clip* clip(ClipId id) const { return id >= 1 && id <= clips_.size() ? &clips_[id - 1] : nullptr; }
  int channelOf(int voice) const;
  // Must run after a change to any of the three volumes, since the mixer holds only their product.
  // With music at 0.8, master 1, player 0.5 and headroom 0.5 the product is 0.2, which is step 26
  // of 128.
  void applyMusicVolume() { Mix_VolumeMusic(toMix(musicVolume_ * masterVolume_ * playerMusic_ * kMixHeadroom)); }
  static void limit(void* self, Uint8* stream, int len);

  bool opened_ = false;
  bool audioInit_ = false;
  std::vector<Clip> clips_;
  std::unordered_map<std::string, ClipId> byPath_[2];  // sounds, music
  std::array<int, kChannels> channelVoice_{};          // voice id on each channel, 0 = none
  std::array<float, kChannels> voiceVolume_{};         // the volume each voice was asked for
  int nextVoice_ = 1;
  ClipId musicClip_ = 0;
  float musicVolume_ = 1;
  float masterVolume_ = 1;
  float playerMusic_ = 1, playerEffects_ = 1;
  bool paused_ = false;
  bool limiterOn_ = false;
  PeakLimiter limiter_;
  int outChannels_ = 2;
};

// SDL_mixer calls this on its audio thread with the finished mix. The length is in bytes: 4096
// bytes of 16-bit stereo are 4096 / (2 * 2) = 1024 frames.
void SdlAudio::limit(void* self, Uint8* stream, int len) {
  auto* a = static_cast<SdlAudio*>(self);
  const size_t frames = size_t(len) / (sizeof(int16_t) * size_t(a->outChannels_));
  a->limiter_.process(reinterpret_cast<int16_t*>(stream), frames, a->outChannels_);
}

SdlAudio::~SdlAudio() {
  // The hook goes first, because the callback works on limiter_ inside this object.
  if (limiterOn_) Mix_SetPostMix(nullptr, nullptr);
  if (opened_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  // Clips are freed after playback has halted and before the mixer closes, so nothing is still
  // reading them.
  for (Clip& c : clips_) {
    if (c.chunk) Mix_FreeChunk(c.chunk);
    if (c.music) Mix_FreeMusic(c.music);
  }
  if (opened_) {
    Mix_CloseAudio();
    Mix_Quit();
    gOpen = false;
  }
  // Tracked apart from opened_, because open() can fail after the subsystem has started; then this
  // is the only step left to undo.
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(std::string* err) {
  // Tested before anything is started, so a refused object has both flags false and its destructor
  // leaves the device that is already open alone.
  if (gOpen) {
    if (err) *err = "an audio device is already open";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (err) *err = std::string("cannot start SDL audio: ") + SDL_GetError();
    return false;
  }
  audioInit_ = true;
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; a missing OGG one shows when a clip loads
  // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (err) *err = std::string("cannot open an audio device: ") + Mix_GetError();
    Mix_Quit();
    return false;
  }
  // opened_ marks this object as the owner, and only the owner clears gOpen again.
  opened_ = gOpen = true;
  Mix_AllocateChannels(kChannels);
  // The mixer starts music at full volume, so the headroom has to be applied before the first clip
  // plays.
  applyMusicVolume();
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // LEAPLING_AUDIO_LIMITER=off is for the clipping check, which also proves the headroom alone is enough.
  const char* env = SDL_getenv("LEAPLING_AUDIO_LIMITER");
  const bool wanted = !(env && SDL_strcmp(env, "off") == 0);
  // The limiter reads native signed 16-bit samples, so with any other output format the device
  // still opens but runs without it.
  if (wanted && Mix_QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS && channels > 0) {
    // The limiter and channel count are set before the hook is registered, as the audio thread may
    // call it right away.
    limiter_ = PeakLimiter(freq);
    outChannels_ = channels;
    Mix_SetPostMix(&SdlAudio::limit, this);
    limiterOn_ = true;
  }
  return true;
}

ClipId SdlAudio::loadMusic(const std::string& path, std::string* err) {
  if (auto it = byPath_[1].find(path); it != byPath_[1].end()) return it->second;
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) {
    if (err) *err = path + ": cannot load music: " + Mix_GetError();
    return 0;
  }
  double seconds = Mix_MusicDuration(m);
  // A negative duration means the mixer can't tell. The file's header is tried next, and if that
  // fails too the clip still loads with length 0, meaning unknown.
  if (seconds < 0) {
    AudioClipInfo info;
    seconds = readAudioClipInfo(path, &info, nullptr) ? info.seconds : 0;
  }
  clips_.push_back({path, nullptr, m, seconds});
  ClipId id = ClipId(clips_.size());
  byPath_[1][path] = id;
  return id;
}

ClipId SdlAudio::loadSound(const std::string& path, std::string* err) {
  if (auto it = byPath_[0].find(path); it != byPath_[0].end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) {
    if (err) *err = path + ": cannot load sound: " + Mix_GetError();
    return 0;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  double seconds = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
    // Chunks are decoded to the device format, so the length follows from the byte count.
    double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    // At 44100 Hz, stereo, 16 bits, a second takes 44100 * 2 * 2 = 176400 bytes, so a chunk of
    // 88200 bytes lasts 0.5 s.
    seconds = double(c->alen) / bytesPerSecond;
  }
  // Each clip has either a chunk or a music handle, the other being null. playSound() and
  // playMusic() refuse the wrong kind by that, and the destructor picks the matching free call.
  clips_.push_back({path, c, nullptr, seconds});
  ClipId id = ClipId(clips_.size());
  byPath_[0][path] = id;
  return id;
}

double SdlAudio::clipLength(ClipId id) const {
  const Clip* c = clip(id);
  return c ? c->seconds : 0.0;
}

void SdlAudio::playMusic(ClipId id, bool loop) {
  const Clip* c = clip(id);
  if (!c || !c->music) return;
  applyMusicVolume();
  if (Mix_PlayMusic(c->music, loop ? -1 : 0) == 0) {
    musicClip_ = id;
    // Music started during a pause is held at once and waits for pauseAll(false).
    if (paused_) Mix_PauseMusic();
  }
}

void SdlAudio::stopMusic() {
  Mix_HaltMusic();
  musicClip_ = 0;
}

void SdlAudio::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  applyMusicVolume();
}

int SdlAudio::channelOf(int voice) const {
  // Unused channels hold 0, so without this test voice 0 would match the first of them.
  if (voice <= 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelVoice_[size_t(ch)] == voice) return ch;
  return -1;
}

int SdlAudio::playSound(ClipId id, float volume) {
  const Clip* c = clip(id);
  if (!c || !c->chunk) return 0;
  // Gives an idle channel, or -1 when all are busy; then the longest-playing one is halted and
  // reused.
  int ch = Mix_GroupAvailable(-1);
  if (ch < 0) {
    ch = Mix_GroupOldest(-1);
    if (ch < 0) return 0;
    Mix_HaltChannel(ch);
  }
  // The volume goes on before the sound starts, or its first samples come out at the previous voice's level.
  Mix_Volume(ch, toMix(volume * playerEffects_ * kMixHeadroom));
  if (Mix_PlayChannel(ch, c->chunk, 0) < 0) return 0;
  if (paused_) Mix_Pause(ch);
  int voice = nextVoice_++;
  // Overwriting the entry retires the channel's former voice. If voice 5 gives way to voice 40
  // here, channelOf(5) returns -1 from now on, and stopVoice(5) can't cut the new sound.
  channelVoice_[size_t(ch)] = voice;
  // Kept without the player's level or headroom, so setPlayerVolumes() can work out the channel
  // volume afresh.
  voiceVolume_[size_t(ch)] = volume;
  return voice;
}

void SdlAudio::stopVoice(int voice) {
  int ch = channelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[size_t(ch)] = 0;
}

bool SdlAudio::voicePlaying(int voice) const {
  int ch = channelOf(voice);
  // Both tests are needed: a sound that ends by itself leaves its id in channelVoice_.
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_MasterVolume(toMix(masterVolume_));  // sound channels only; the music volume carries it itself
  applyMusicVolume();
}

void SdlAudio::setPlayerVolumes(float music, float effects) {
  playerMusic_ = std::clamp(music, 0.0f, 1.0f);
  playerEffects_ = std::clamp(effects, 0.0f, 1.0f);
  applyMusicVolume();
  // Voices already sounding follow at once, as the music does.
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelVoice_[size_t(ch)] != 0 && Mix_Playing(ch)) Mix_Volume(ch, toMix(voiceVolume_[size_t(ch)] * playerEffects_ * kMixHeadroom));
}

void SdlAudio::pauseAll(bool paused) {
  // Pausing the mixer affects what is sounding now; the flag lets playMusic() and playSound() hold
  // whatever starts later.
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace

std::unique_ptr<AudioDevice> makeSdlAudio(std::string* err) {
  auto a = std::make_unique<SdlAudio>();
  // On failure the object is destroyed here, and its destructor undoes the steps open() had
  // completed.
  if (!a->open(err)) return nullptr;
  return a;
}

}  // namespace leap
