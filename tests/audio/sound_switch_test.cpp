// The player's sound switch (stored inverted under "SOUND_ENABLED") and the menu's button click.
#include <gtest/gtest.h>

#include "audio/sound_switch.h"
#include "audio/sounds_manager.h"
#include "music_env.h"
#include "platform/assets/asset_library.h"
#include "platform/device/prefs.h"

namespace leap {
namespace {

using test::MusicEnv;
using SoundSwitchTest = MusicEnv;

// Toggle returns the new state, true for on, while the stored number runs the other way: 1 after
// the first call, 0 after the second.
TEST_F(SoundSwitchTest, StoresOneWhileOffAndTheLevelStaysMutedUnderTheMusicsOwnMute) {
  World& w = world();
  Prefs& prefs = *w.services().prefs;
  EXPECT_FALSE(SoundSwitch::IsOff(w)) << "a fresh install has the sound on";

  EXPECT_FALSE(SoundSwitch::Toggle(w));
  EXPECT_EQ(prefs.getInt("SOUND_ENABLED"), 1) << "1 means the sound is OFF";
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);

  // The next run starts straight in a level: the stored choice still holds.
  AudioListener::setVolume(w, 1);
  // The line above put the master volume back to 1, so the 0 read below comes from the stored
  // choice being applied during spawn, which runs one frame.
  GameMusicManager* mm = spawn();
  ASSERT_TRUE(mm);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);
  mm->PlayMainMusic();
  mm->MuteMusic(true);
  mm->MuteMusic(false);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f) << "the music's mute works underneath";
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f) << "and never switches the sound back on";

  EXPECT_TRUE(SoundSwitch::Toggle(w));
  EXPECT_EQ(prefs.getInt("SOUND_ENABLED"), 0);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
}

// 0.5 is neither muted nor full, so it shows that a stored 0 does not force the volume to 1.
TEST_F(SoundSwitchTest, AStoredOnLeavesTheVolumeAlone) {
  World& w = world();
  w.services().prefs->setInt("SOUND_ENABLED", 0);
  AudioListener::setVolume(w, 0.5f);
  SoundSwitch::ApplyStored(w);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.5f);
}

TEST_F(SoundSwitchTest, TheButtonClickStartsOverOnEachPress) {
  World& w = world();
  std::string err;
  const AudioClip* click = w.services().assets->clip("ButtonClick", err);
  ASSERT_TRUE(click) << err;
  Entity* e = w.create("Sounds");
  // Inactive while it is wired up, so the clip, playOnAwake and ButtonClick are in place before
  // the entity goes live.
  e->setActive(false);
  auto* src = e->addComponent<AudioSource>();
  src->clip = click;
  src->playOnAwake = false;
  auto* sm = e->addComponent<SoundsManager>();
  sm->ButtonClick = src;
  e->setActive(true);
  frames(1);
  audio->clearLog();
  // One press arrives by message name, the other by direct call; both must reach the same method.
  ASSERT_TRUE(e->sendMessage("PlayButtonClick"));
  sm->PlayButtonClick();
  EXPECT_EQ(started(AudioCall::PlaySound), (std::vector<std::string>{"ButtonClick", "ButtonClick"}));
  // The first press finds nothing to stop, hence one stop for two starts.
  EXPECT_EQ(started(AudioCall::StopVoice).size(), 1u) << "the second press restarts the click";
  EXPECT_EQ(audio->voicesPlaying(), 1);

  sm->ButtonClick.reset();
  audio->clearLog();
  sm->PlayButtonClick();
  EXPECT_TRUE(audio->log().empty()) << "without a player nothing happens";
}

}  // namespace
}  // namespace leap
