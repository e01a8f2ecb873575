// The options the game keeps: read back after a restart, and a bad stored value reads as the default.
#include "ui/game_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_device_null.h"
#include "platform/device/prefs.h"
#include "support/test_world.h"

namespace leap::test {
namespace {

class Settings : public ::testing::Test {
 protected:
  // Made once for each test, so repeated open() calls within a test reach the same stored files.
  std::string dir = freshDir("settings");
  std::unique_ptr<Prefs> open() {
    std::string err;
    auto p = Prefs::open(dir, nullptr, &err);
    EXPECT_TRUE(p) << err;
    return p;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

TEST_F(Settings, ComeBackAfterARestart) {
  GameSettings s;
  s.musicVolume = 30;
  s.effectsVolume = 0;
  s.touchControls = TouchControlsMode::Never;
  {
    // The inner scope destroys the first store before the second one opens, so the later load has
    // to read what reached the folder rather than memory.
    auto p = open();
    EXPECT_EQ(GameSettings::load(p.get()), GameSettings()) << "a fresh install has the defaults";
    s.save(p.get());
  }
  auto p = open();
  EXPECT_EQ(GameSettings::load(p.get()), s);
}

TEST_F(Settings, BadValuesReadAsTheDefaults) {
  auto p = open();
  // All rows go through one store, and each overwrites the three keys of the row before. The first
  // two rows step outside 0 to 100 on both sides; in the third both volumes are in range and only
  // the touch text is bad.
  struct {
    int music, effects;
    const char* touch;
  } cases[] = {{-10, 101, "sometimes"}, {1000, -1, ""}, {100, 100, "AUTO"}};
  for (const auto& c : cases) {
    p->setInt("MUSIC_VOLUME", c.music);
    p->setInt("EFFECTS_VOLUME", c.effects);
    p->setString("TOUCH_CONTROLS", c.touch);
    EXPECT_EQ(GameSettings::load(p.get()), GameSettings()) << c.music << " " << c.effects << " " << c.touch;
  }
  p->setString("MUSIC_VOLUME", "loud");  // a text where a number belongs
  EXPECT_EQ(GameSettings::load(p.get()).musicVolume, 100);
}

// Settings hold percentages while the device takes fractions, so 40 becomes 40 / 100 = 0.4.
TEST(SettingsAudio, TheVolumesReachTheDevice) {
  NullAudio audio;
  GameSettings s;
  s.musicVolume = 40;
  s.effectsVolume = 70;
  s.applyAudio(audio);
  EXPECT_FLOAT_EQ(audio.playerMusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(audio.playerEffectsVolume(), 0.7f);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1) << "the mute switch stays apart";
}

}  // namespace
}  // namespace leap::test
