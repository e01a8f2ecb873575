// Audio components on the silent device: what reaches the device, the single music stream, looping sounds,
// enabling and disabling, the listener's volume and a world without any device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device_null.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace leap {
namespace {

const std::string kWav = std::string(LEAPLING_TEST_FIXTURES) + "/gfx/tone_half_second.wav";  // 0.5 s
const std::string kOgg = std::string(LEAPLING_TEST_FIXTURES) + "/gfx/tune_1s.ogg";           // 1 s

// Sources in a world play on a silent device, and the tests read that device's log to see what
// arrived. One WAV is loaded both as the sound and as the second tune, which gives two clips of
// different kinds.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    sound = clip("coin", audio.loadSound(kWav, &err), false);
    ASSERT_NE(sound.id, 0u) << err;
    tune = clip("MainMusic", audio.loadMusic(kOgg, &err), true);
    ASSERT_NE(tune.id, 0u) << err;
    otherTune = clip("BossMusic", audio.loadMusic(kWav, &err), true);
    ASSERT_NE(otherTune.id, 0u) << err;
    world = makeWorld(&audio);
  }
  // A null device gives a world without audio output. The log is shared by all worlds made here.
  std::unique_ptr<World> makeWorld(AudioDevice* device) {
    Services s;
    s.audio = device;
    s.log = &log;
    return std::make_unique<World>(s);
  }
  AudioClip clip(const char* name, ClipId id, bool music) {
    AudioClip c;
    c.name = name;
    c.id = id;
    c.music = music;
    // The length travels with the clip, so a source can tell when it is over even in a world that
    // has no device.
    c.length = audio.clipLength(id);
    return c;
  }
  // A source set up before it is enabled, as a scene would have it.
  AudioSource* source(World& w, const AudioClip* c, bool playOnAwake = false, bool loop = false) {
    Entity* e = w.create("Source");
    e->setActive(false);
    auto* s = e->addComponent<AudioSource>();
    s->clip = c;
    s->playOnAwake = playOnAwake;
    s->loop = loop;
    // Enabling comes last because this is when playOnAwake takes effect: the clip and the loop
    // flag must be set by then.
    e->setActive(true);
    return s;
  }
  // Copies the matching entries in call order, counted from the start or from the last clearLog().
  // The result does not change with later calls, so ask again after each action.
  std::vector<AudioCall> calls(AudioCall::Kind kind) const {
    std::vector<AudioCall> r;
    for (auto& c : audio.log())
      if (c.kind == kind) r.push_back(c);
    return r;
  }
  // Moves the world and then the device by the same 1/60 s. The device's clock does not follow the
  // world's frames, so without advance() its voices would never end.
  void frames(World& w, int n) {
    for (int i = 0; i < n; ++i) {
      w.frame(1.0f / 60.0f);
      audio.advance(1.0 / 60.0);
    }
  }

  // Members are destroyed in reverse order, so the world goes first, while the device, the log and
  // the clips its sources point to still exist.
  NullAudio audio;
  Log log{false};
  AudioClip sound, tune, otherTune;
  std::unique_ptr<World> world;
};

TEST_F(Audio, PlayStopAndOneShotsReachTheDevice) {
  AudioSource* s = source(*world, &sound);
  s->setVolume(0.8f);
  s->play();
  ASSERT_EQ(calls(AudioCall::PlaySound).size(), 1u);
  EXPECT_FLOAT_EQ(calls(AudioCall::PlaySound)[0].volume, 0.8f);
  EXPECT_TRUE(s->isPlaying());
  s->playOneShot(&sound, 0.5f);
  auto plays = calls(AudioCall::PlaySound);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.4f) << "one-shots play at the source volume times their own";
  s->stop();
  auto stops = calls(AudioCall::StopVoice);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].voice, plays[0].voice) << "stop ends what play started, not the one-shot";
  EXPECT_FALSE(s->isPlaying());
  // The one-shot plays on after stop(): the source keeps track only of the voice that play()
  // started.
  EXPECT_EQ(audio.voicesPlaying(), 1);
  s->play();
  // 40 frames are about 0.67 s.
  frames(*world, 40);  // past the 0.5 s clip
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, MusicHasOneStreamThatTheLastSourceTakes) {
  AudioSource* level = source(*world, &tune, false, true);
  AudioSource* boss = source(*world, &otherTune);
  level->play();
  auto music = calls(AudioCall::PlayMusic);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music[0].loop);
  EXPECT_TRUE(level->isPlaying());
  boss->play();
  EXPECT_FALSE(level->isPlaying()) << "the boss music took the stream";
  EXPECT_TRUE(boss->isPlaying());
  level->stop();
  EXPECT_TRUE(calls(AudioCall::StopMusic).empty()) << "stopping a source that lost the stream stops nothing";
  // The counts below start again from zero, without the volumes and starts logged so far.
  audio.clearLog();
  boss->setVolume(0);  // muting reaches the playing music at once
  auto volumes = calls(AudioCall::MusicVolume);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_FLOAT_EQ(volumes[0].volume, 0);
  level->setVolume(0.3f);
  EXPECT_EQ(calls(AudioCall::MusicVolume).size(), 1u) << "a source off the stream leaves its volume alone";
  // The source that holds the stream does stop it, unlike the one that lost it above.
  boss->stop();
  EXPECT_EQ(calls(AudioCall::StopMusic).size(), 1u);
  EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(Audio, LoopingSoundsStartAgainWhenTheyEnd) {
  AudioSource* s = source(*world, &sound, true, true);
  EXPECT_EQ(calls(AudioCall::PlaySound).size(), 1u) << "playOnAwake starts it when enabled";
  // The second start at about 0.5 s lasts until about 1 s, so the source is still playing when it
  // is disabled at 0.75 s.
  frames(*world, 45);  // 0.75 s: the 0.5 s clip ended once
  EXPECT_EQ(calls(AudioCall::PlaySound).size(), 2u);
  EXPECT_TRUE(s->isPlaying());
  s->entity().setActive(false);
  EXPECT_EQ(calls(AudioCall::StopVoice).size(), 1u) << "disabling stops it";
  // Reaches 1.5 s, well past the end of the second round: a disabled source does not start its
  // loop again.
  frames(*world, 45);
  EXPECT_EQ(calls(AudioCall::PlaySound).size(), 2u);
}

TEST_F(Audio, DestroyingTheSourceStopsItsMusic) {
  AudioSource* s = source(*world, &tune, true);
  EXPECT_TRUE(audio.musicPlaying());
  // No frame runs before the check, so the music has to stop within destroy() itself.
  world->destroy(&s->entity());
  EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(Audio, ListenerDrivesTheMasterVolumeAndPause) {
  AudioListener::setVolume(*world, 0);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0);
  EXPECT_FLOAT_EQ(AudioListener::volume(*world), 0);
  // The value read back is the clamped one, not the 3 that was set.
  AudioListener::setVolume(*world, 3);
  EXPECT_FLOAT_EQ(AudioListener::volume(*world), 1) << "clamped";
  AudioListener::setPause(*world, true);
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(AudioListener::paused(*world));
  AudioListener::setPause(*world, false);
  // One entry for each change: pausing and resuming are logged as separate kinds.
  EXPECT_EQ(calls(AudioCall::Pause).size(), 1u);
  EXPECT_EQ(calls(AudioCall::Resume).size(), 1u);
}

TEST_F(Audio, WithoutADeviceStateIsStillKept) {
  auto silent = makeWorld(nullptr);
  AudioSource* once = source(*silent, &sound);
  AudioSource* looping = source(*silent, &tune, false, true);
  once->play();
  looping->play();
  once->playOneShot(&sound);  // nothing to play on, nothing breaks
  // 15 frames are 0.25 s, half of the 0.5 s clip. With no device to ask, the end has to come from
  // the clip's length and the time that has passed.
  frames(*silent, 15);
  EXPECT_TRUE(once->isPlaying());
  frames(*silent, 30);  // 0.75 s of real time
  EXPECT_FALSE(once->isPlaying()) << "its 0.5 s are over";
  EXPECT_TRUE(looping->isPlaying());
  looping->stop();
  EXPECT_FALSE(looping->isPlaying());
  AudioListener::setVolume(*silent, 0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(*silent), 0.25f);
  AudioListener::setVolume(*silent, 1);
  // The fixture's device was advanced by frames() as well, but only calls made by sources or the
  // listener would leave entries, and those belong to the silent world.
  EXPECT_TRUE(audio.log().empty()) << "the device of the other world heard nothing";
}

}  // namespace
}  // namespace leap
