// The get-ready overlay that opens every level (AnimateStartGame), with the game's own music manager: the
// overlay's two lines, the loading picture hidden at once, and half a second later play starts with the music
// the level calls for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "config/static_strings.h"
#include "platform/assets/asset_library.h"
#include "platform/audio/audio_device_null.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/all.h"
#include "state/game_manager.h"
#include "support/headless_engine.h"
#include "support/test_world.h"
#include "ui/animate_start_game.h"

namespace leap::test {
namespace {

// Builds the parts of a level that the get-ready overlay touches and steps the engine past its
// half-second wait. The level number and checkpoint state go into GameManager first, then build()
// makes the entities, and the first frame fills in the text and hides the loading picture. When
// the wait is over the overlay switches itself off, sets gameStarted and has the music manager
// play a tune, which is read back from the null audio device.
class GetReadyEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    saveDir = freshDir("getready-save");
    std::string err;
    engine = headlessEngine(LEAPLING_SOURCE_DATA_DIR, saveDir, &err);
    ASSERT_TRUE(engine) << err;
    // The engine owns the device; this pointer just gives access to what NullAudio records and is
    // no longer valid once TearDown resets the engine.
    audio = dynamic_cast<NullAudio*>(&engine->audio());
    ASSERT_TRUE(audio);
  }
  void TearDown() override {
    engine.reset();
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
  }
  World& world() { return engine->world(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }

  // The overlay (a Text and AnimateStartGame), the loading picture and the music manager, as a level has them.
  AnimateStartGame* build() {
    std::string err;
    Entity* musicTpl = world().loadTemplate("GameMusicManager", &err);
    EXPECT_TRUE(musicTpl) << err;
    if (musicTpl) world().instantiate(*musicTpl);
    Entity* canvas = world().create("GUIS");
    canvas->addComponent<Canvas>();
    loading = world().create("LoadingGUI", canvas);
    Entity* overlay = world().create("GetReadyGUI", canvas);
    Entity* label = world().create("Text", overlay);
    auto* ready = overlay->addComponent<AnimateStartGame>();
    // Both links are set before any frame runs, because the overlay uses them in its first one.
    ready->text = label->addComponent<Text>();
    ready->loadingCanvas = loading;
    return ready;
  }
  std::string music() const {
    if (!audio->musicPlaying()) return "";
    std::string_view p = audio->clipPath(audio->currentMusic());
    // Cuts a clip path down to its bare name, so that a folder or file ending does not matter.
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so nothing is removed.
    p.remove_prefix(p.find_last_of('/') + 1);
    return std::string(p.substr(0, p.find_last_of('.')));
  }

  std::string saveDir;
  std::unique_ptr<Engine> engine;
  NullAudio* audio = nullptr;
  Entity* loading = nullptr;
};

TEST_F(GetReadyEnv, TheOverlayNamesTheLevelOnItsSecondLineAndStartsPlayHalfASecondLater) {
  GameManager& g = GameManager::Instance();
  g.CurrentLevel = 7;
  AnimateStartGame* ready = build();
  world().setTimeScale(1);
  frames(1);
  ASSERT_TRUE(ready->text);
  EXPECT_EQ(ready->text->text, "Get Ready!\nLevel 7");
  EXPECT_EQ(loading->localScale().x, 0.0f) << "the loading picture goes at once";
  EXPECT_FALSE(g.gameStarted);
  EXPECT_EQ(music(), "");

  // With the first frame this makes 28 frames, or 0.47 s, and the overlay must still be there.
  // Five more make 33, or 0.55 s, which is past the half second.
  frames(27);  // 0.45 s
  EXPECT_TRUE(ready->entity().activeSelf());
  EXPECT_FALSE(g.gameStarted);
  frames(5);
  EXPECT_FALSE(ready->entity().activeSelf()) << "the overlay removes itself";
  EXPECT_TRUE(g.gameStarted);
  EXPECT_EQ(world().timeScale(), 1.0f);
  EXPECT_EQ(music(), "MainMusic");
}

TEST_F(GetReadyEnv, TheLevelsMusicIsTheCheckpointsTheCastlesOrTheMainTune) {
  struct Case {
    int level;
    bool checkpoint;
    const char* music;
  };
  // Every tenth level is a castle, so 9 and 10 lie on either side of the rule. The second row for
  // 10 shows that a reached checkpoint goes before the castle.
  for (Case c : {Case{9, false, "MainMusic"}, Case{10, false, "CastleMusic"}, Case{80, false, "CastleMusic"},
                 Case{10, true, "UndergroundMusic"}, Case{3, true, "UndergroundMusic"}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.checkpoint ? " after a checkpoint" : ""));
    GameManager::ResetInstanceForTests();
    // Taken anew after the reset, so that the settings below go to the instance the overlay will
    // read.
    GameManager& g = GameManager::Instance();
    g.CurrentLevel = c.level;
    g.checkpointReached = c.checkpoint;
    std::string err;
    // The clip is set in all cases, also those without a checkpoint, so that checkpointReached
    // alone decides whether it plays.
    g.audioClipCheckpoint = world().services().assets->clip("UndergroundMusic", err);
    ASSERT_TRUE(g.audioClipCheckpoint) << err;
    for (Entity* root : world().roots()) world().destroy(root);  // a clean world for each case
    // Lets the destroyed entities go before build() makes new ones of the same names, so that no
    // earlier overlay or music manager takes part in this case.
    frames(1);
    build();
    frames(40);
    EXPECT_TRUE(g.gameStarted);
    EXPECT_EQ(music(), c.music);
  }
}

}  // namespace
}  // namespace leap::test
