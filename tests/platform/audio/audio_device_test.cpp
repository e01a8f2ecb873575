/*
 * Checks the reading of clip lengths from files and then the same device interface on two
 * implementations, a silent one and SDL_mixer. The silent device has a clock that moves only
 * through advance(), so the ends of voices and music can be tested to the step, and it logs the
 * calls it gets. The SDL tests run against real time, so they check only starting, stopping and
 * state. In both, sounds and music are loaded as separate kinds, and 0 stands for no clip or no
 * voice.
 */
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/audio_clip_info.h"
#include "platform/audio/audio_device_null.h"

namespace leap {
namespace {

const std::string kFixtures = std::string(LEAPLING_TEST_FIXTURES) + "/gfx/";
const std::string kWav = kFixtures + "tone_half_second.wav";  // 0.5 s, 22050 Hz mono
const std::string kOgg = kFixtures + "tune_1s.ogg";           // 1 s Vorbis, 44100 Hz stereo

// The process id and the test's name keep tests that run side by side out of each other's files.
// It has to be called from inside a running test, since there is no current test info elsewhere.
std::filesystem::path tempDir() {
  auto p = std::filesystem::temp_directory_path() /
           ("leap_audio_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(p);
  return p;
}

// Low byte first, as Ogg and Opus headers store numbers: 312 is 0x138 and becomes 0x38, 0x01.
void put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8 & 0xFF);
}
void put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(v >> (8 * i) & 0xFF);
}
// Appends one Ogg page holding one whole packet. The packet must stay under 255 bytes: its size
// goes into a single segment entry, where 255 would mean that the packet continues.
void oggPage(std::vector<unsigned char>& b, unsigned char flags, uint64_t granule, uint32_t serial,
             const std::vector<unsigned char>& packet) {
  for (char c : std::string("OggS")) b.push_back(static_cast<unsigned char>(c));
  b.push_back(0);
  b.push_back(flags);
  // The 64-bit granule position goes out as two halves, the low one first.
  put32(b, uint32_t(granule));
  put32(b, uint32_t(granule >> 32));
  put32(b, serial);
  put32(b, 0);  // sequence
  put32(b, 0);  // checksum: not checked by the length reader
  b.push_back(1);
  b.push_back(static_cast<unsigned char>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// An Opus stream of 1 s after its 312-sample pre-skip, with a page of another stream after it.
std::string writeOpus(const std::filesystem::path& dir) {
  // The 19-byte Opus identification header: magic, version 1, two channels, pre-skip, input rate,
  // gain 0 and channel mapping 0.
  std::vector<unsigned char> head;
  for (char c : std::string("OpusHead")) head.push_back(static_cast<unsigned char>(c));
  head.push_back(1);
  head.push_back(2);
  put16(head, 312);
  put32(head, 48000);
  put16(head, 0);
  head.push_back(0);
  std::vector<unsigned char> file;
  // Flag 0x02 marks a stream's first page and 0x04 its last. The length is the last granule minus
  // the pre-skip at 48000 a second: (48312 - 312) / 48000 = 1 s.
  oggPage(file, 0x02, 0, 77, head);
  oggPage(file, 0x04, 48000 + 312, 77, {1, 2, 3});
  // Serial 78 belongs to another stream. A reader that took the file's last page without comparing
  // serials would get about 20.8 s.
  oggPage(file, 0x04, 999999, 78, {4, 5, 6});
  std::string path = (dir / "opus.ogg").string();
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return path;
}

TEST(AudioClipInfo, ReadsLengthsOfWavOggAndOpus) {
  auto dir = tempDir();
  struct Case {
    std::string path;
    AudioClipInfo::Format format;
    double seconds;
  };
  const Case cases[] = {
      {kWav, AudioClipInfo::Wav, 0.5},
      {kOgg, AudioClipInfo::OggVorbis, 1.0},
      {writeOpus(dir), AudioClipInfo::OggOpus, 1.0},
  };
  for (const Case& c : cases) {
    AudioClipInfo info;
    std::string err;
    ASSERT_TRUE(readAudioClipInfo(c.path, &info, &err)) << err;
    EXPECT_EQ(info.format, c.format) << c.path;
    EXPECT_NEAR(info.seconds, c.seconds, 0.001) << c.path;
  }
  std::filesystem::remove_all(dir);
}

// Four ways to fail: no file, a WAV without its format chunk, a file that is not audio, and a WAV
// that ends too early. The error must contain the full path.
TEST(AudioClipInfo, BadFilesFailWithTheFileNamed) {
  auto dir = tempDir();
  std::string cut = (dir / "cut.wav").string();
  {
    std::ifstream in(kWav, std::ios::binary);
    // 12 bytes of RIFF header and 8 of chunk header leave only 10 bytes of a format chunk that
    // needs at least 16.
    std::vector<char> head(30);
    in.read(head.data(), 30);  // RIFF header and part of the format chunk
    std::ofstream(cut, std::ios::binary).write(head.data(), 30);
  }
  for (const std::string& path : {kFixtures + "missing.wav", kFixtures + "no_format.wav",
                                  kFixtures + "sprite_3x2.png", cut}) {
    AudioClipInfo info;
    std::string err;
    EXPECT_FALSE(readAudioClipInfo(path, &info, &err)) << path;
    EXPECT_NE(err.find(path), std::string::npos) << err;
  }
  std::filesystem::remove_all(dir);
}

// --- The null device. ---

TEST(NullAudio, LoadsOncePerPathAndKind) {
  NullAudio a;
  std::string err;
  ClipId s = a.loadSound(kWav, &err);
  ASSERT_NE(s, 0u) << err;
  EXPECT_EQ(a.loadSound(kWav, &err), s);
  // The same file loaded as music is a clip of its own: the cache goes by path and kind together.
  ClipId m = a.loadMusic(kWav, &err);
  EXPECT_NE(m, s);
  EXPECT_NEAR(a.clipLength(s), 0.5, 1e-6);
  EXPECT_NEAR(a.clipLength(a.loadMusic(kOgg, &err)), 1.0, 0.001);
  // Asking for the length of no clip is allowed and gives 0.
  EXPECT_EQ(a.clipLength(0), 0.0);

  EXPECT_EQ(a.loadSound(kFixtures + "missing.ogg", &err), 0u);
  EXPECT_NE(err.find("missing.ogg"), std::string::npos) << err;
}

TEST(NullAudio, VoicesPlayForTheirClipLength) {
  NullAudio a;
  ClipId coin = a.loadSound(kWav, nullptr);
  int v1 = a.playSound(coin, 0.8f);
  int v2 = a.playSound(coin, 1.0f);  // two coins in one frame: both sound
  ASSERT_TRUE(v1 && v2);
  EXPECT_NE(v1, v2);
  for (int i = 0; i < 24; ++i) a.advance(0.02);  // 0.48 s
  EXPECT_TRUE(a.voicePlaying(v1));
  a.advance(0.02);  // exactly 0.5 s in steps of 0.02: over, whatever the rounding
  EXPECT_FALSE(a.voicePlaying(v1));
  EXPECT_FALSE(a.voicePlaying(v2));

  int v3 = a.playSound(coin, 1.0f);
  a.stopVoice(v3);
  EXPECT_FALSE(a.voicePlaying(v3));
  a.stopVoice(v1);  // already over: harmless
  // The voice stopped by hand and the two that ran out are all gone from the count.
  EXPECT_EQ(a.voicesPlaying(), 0);
}

TEST(NullAudio, LogsWhatPlayedAndHow) {
  NullAudio a;
  ClipId coin = a.loadSound(kWav, nullptr);
  ClipId tune = a.loadMusic(kOgg, nullptr);
  // Out of range on purpose: 2 is logged as 1, and the -1 for the music below as 0.
  a.setMasterVolume(2.0f);
  a.playMusic(tune, true);
  a.advance(0.25);
  int v = a.playSound(coin, 0.3f);
  a.setMusicVolume(-1.0f);

  const auto& log = a.log();
  // Loading and advancing the clock leave no entries, so just the four calls above are there, in
  // their order.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].kind, AudioCall::MasterVolume);
  EXPECT_EQ(log[0].volume, 1.0f) << "volumes are clamped";
  EXPECT_EQ(log[1].kind, AudioCall::PlayMusic);
  EXPECT_EQ(log[1].path, kOgg);
  EXPECT_TRUE(log[1].loop);
  EXPECT_EQ(log[2].kind, AudioCall::PlaySound);
  EXPECT_EQ(log[2].clip, coin);
  EXPECT_EQ(log[2].volume, 0.3f);
  EXPECT_EQ(log[2].voice, v);
  // Entries carry the device's own clock, which stood at 0.25 s when the sound started.
  EXPECT_DOUBLE_EQ(log[2].time, 0.25);
  EXPECT_EQ(log[3].volume, 0.0f);
  EXPECT_EQ(a.musicVolume(), 0.0f);
}

TEST(NullAudio, MusicEndsUnlessItLoops) {
  NullAudio a;
  ClipId tune = a.loadMusic(kOgg, nullptr);
  ClipId coin = a.loadSound(kWav, nullptr);
  // The kind is fixed at loading: a clip of the wrong kind is refused and nothing starts.
  a.playMusic(coin, false);  // a sound is not music
  EXPECT_FALSE(a.musicPlaying());
  EXPECT_EQ(a.playSound(tune, 1.0f), 0) << "music is not a sound";

  a.playMusic(tune, false);
  a.advance(0.9);
  EXPECT_EQ(a.currentMusic(), tune);
  // Now 1.1 s into a tune of 1 s. When it ends by itself the current music goes back to 0, just as
  // after a stop.
  a.advance(0.2);
  EXPECT_FALSE(a.musicPlaying());
  EXPECT_EQ(a.currentMusic(), 0u);

  a.playMusic(tune, true);
  a.advance(5.0);
  EXPECT_TRUE(a.musicPlaying());
  a.stopMusic();
  EXPECT_FALSE(a.musicPlaying());
}

TEST(NullAudio, PauseStopsTheClock) {
  NullAudio a;
  int v = a.playSound(a.loadSound(kWav, nullptr), 1.0f);
  a.pauseAll(true);
  // Time passed while paused does not count: after 10 s the 0.5 s sound still has all of its
  // length to play.
  a.advance(10.0);
  EXPECT_TRUE(a.voicePlaying(v));
  EXPECT_TRUE(a.paused());
  a.pauseAll(false);
  a.advance(0.6);
  EXPECT_FALSE(a.voicePlaying(v));
}

// --- SDL_mixer on the dummy audio driver: real decoding and mixing, no sound card. ---

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the device is opened. The last argument, 0, keeps a driver already chosen
    // in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string err;
    audio = makeSdlAudio(&err);
    ASSERT_NE(audio, nullptr) << err;
  }
  // Owned by the fixture, so it is closed after each test. The next SetUp needs that, because a
  // second device is refused while one is open.
  std::unique_ptr<AudioDevice> audio;
};

TEST_F(SdlAudioTest, LoadsClipsWithTheirLengths) {
  std::string err;
  ClipId s = audio->loadSound(kWav, &err);
  ASSERT_NE(s, 0u) << err;
  EXPECT_NEAR(audio->clipLength(s), 0.5, 0.01);
  ClipId m = audio->loadMusic(kOgg, &err);
  ASSERT_NE(m, 0u) << err;
  EXPECT_NEAR(audio->clipLength(m), 1.0, 0.01);
  // A second load of the same path gives back the same id here too.
  EXPECT_EQ(audio->loadSound(kWav, &err), s);

  for (const std::string& bad : {kFixtures + "missing.wav", kFixtures + "sprite_3x2.png"}) {
    EXPECT_EQ(audio->loadSound(bad, &err), 0u);
    EXPECT_NE(err.find(bad), std::string::npos) << err;
  }
}

TEST_F(SdlAudioTest, VoicesAndMusicStartAndStop) {
  ClipId s = audio->loadSound(kOgg, nullptr);  // the longer clip, so it is surely still playing when checked
  ClipId m = audio->loadMusic(kOgg, nullptr);
  ASSERT_TRUE(s && m);
  int v = audio->playSound(s, 0.5f);
  ASSERT_NE(v, 0);
  EXPECT_TRUE(audio->voicePlaying(v));
  audio->stopVoice(v);
  EXPECT_FALSE(audio->voicePlaying(v));
  int w = audio->playSound(s, 0.5f);  // likely on the channel v had: v must stay finished
  // Voice ids are not channel numbers: a channel used again gets a new id, so an old id cannot
  // reach the sound now playing there.
  EXPECT_NE(w, v);
  EXPECT_FALSE(audio->voicePlaying(v));
  audio->stopVoice(v);
  EXPECT_TRUE(audio->voicePlaying(w)) << "stopping a stale voice leaves the channel's new voice alone";

  audio->playMusic(m, true);
  EXPECT_TRUE(audio->musicPlaying());
  EXPECT_EQ(audio->currentMusic(), m);
  audio->pauseAll(true);
  EXPECT_TRUE(audio->musicPlaying()) << "paused music still counts as playing";
  audio->pauseAll(false);
  audio->stopMusic();
  EXPECT_FALSE(audio->musicPlaying());
  EXPECT_EQ(audio->currentMusic(), 0u);

  audio->setMasterVolume(-3.0f);
  EXPECT_EQ(audio->masterVolume(), 0.0f);
}

TEST_F(SdlAudioTest, OnlyOneDeviceAtATime) {
  std::string err;
  // The fixture's device is still open, so this one is refused with a message. Once reset() has
  // closed it, a new one can be made.
  EXPECT_EQ(makeSdlAudio(&err), nullptr);
  EXPECT_FALSE(err.empty());
  audio.reset();
  EXPECT_NE(makeSdlAudio(&err), nullptr) << err;
}

}  // namespace
}  // namespace leap
