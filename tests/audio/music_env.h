// A headless engine on the game's own data with the music manager of data/templates/GameMusicManager.xml:
// what the silent device was asked to play, in which order, at what volume.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/game_music_manager.h"
#include "config/static_strings.h"
#include "platform/audio/audio_device_null.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "support/headless_engine.h"
#include "support/test_world.h"

namespace leap::test {

class MusicEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    saveDir = freshDir("music-save");
    std::string err;
    engine = headlessEngine(LEAPLING_SOURCE_DATA_DIR, saveDir, &err);
    ASSERT_TRUE(engine) << err;
    audio = dynamic_cast<NullAudio*>(&engine->audio());
    ASSERT_TRUE(audio) << "a headless engine has the silent device";
  }
  void TearDown() override {
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
  }

  World& world() { return engine->world(); }

  // A copy of the game's music manager for level `level`, started (its first frame has run).
  GameMusicManager* spawn(int level = 1, float volume = 1) {
    GameManager::Instance().CurrentLevel = level;
    std::string err;
    Entity* tpl = world().loadTemplate("GameMusicManager", &err);
    EXPECT_TRUE(tpl) << err;
    if (!tpl) return nullptr;
    Entity* e = world().instantiate(*tpl);
    e->getComponent<AudioSource>()->setVolume(volume);
    frames(1);
    return e->getComponent<GameMusicManager>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.999)); }

  // The file name (without folder and extension) of the music the device plays now, "" when none.
  std::string music() const {
    if (!audio->musicPlaying()) return "";
    return stem(audio->clipPath(audio->currentMusic()));
  }
  static std::string stem(std::string_view path) {
    auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    auto dot = path.find_last_of('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
  }
  // Names of the clips started on the device since the last clearLog(), of one kind.
  std::vector<std::string> started(AudioCall::Kind kind) const {
    std::vector<std::string> r;
    for (auto& c : audio->log())
      if (c.kind == kind) r.push_back(stem(c.path));
    return r;
  }

  std::string saveDir;
  std::unique_ptr<Engine> engine;
  NullAudio* audio = nullptr;
};

}  // namespace leap::test
