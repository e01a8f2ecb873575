// The engine's frame around the world: application pause, the headless clock and
// devices, bad data and save folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_device.h"
#include "platform/device/gfx.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

// Records the argument of each pause callback in order, so a test can check both the sequence and
// that no call came twice.
class EgPauseProbe final : public ComponentT<EgPauseProbe> {
 public:
  LEAP_TYPE(EgPauseProbe)
  std::vector<bool> seen;
  static void describe(TypeBuilder<EgPauseProbe>&) {}
  void onApplicationPause(bool p) override { seen.push_back(p); }
};
LEAP_COMPONENT(EgPauseProbe)

struct EngineFixture : ::testing::Test {
  std::string data = test::freshDir("engine-data");
  std::string save = test::freshDir("engine-save");
  // The error_code overloads keep remove_all from throwing out of a destructor.
  ~EngineFixture() override {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove_all(save, ec);
  }
  // Takes the config by value and overwrites three settings, so a test can choose the others but
  // always runs headless in its own folders. On failure the result is null and err holds the
  // reason.
  std::unique_ptr<Engine> make(std::string* err, EngineConfig c = {}) {
    c.headless = true;
    c.dataDir = data;
    c.saveDir = save;
    return Engine::create(c, err);
  }
};

TEST_F(EngineFixture, PauseReachesComponentsOnceAndHeadlessClockFollowsFrames) {
  std::string err;
  auto e = make(&err);
  ASSERT_TRUE(e) << err;
  auto* p = e->world().create("P")->addComponent<EgPauseProbe>();
  auto t0 = e->world().now();
  for (int i = 0; i < 60; ++i) e->frame(1.0f / 60);
  auto elapsed = std::chrono::duration<double>(e->world().now() - t0).count();
  EXPECT_NEAR(elapsed, 1.0, 1e-3) << "the headless date advances with the frames, not the wall clock";
  // The second call changes nothing and must not reach the component. No frame runs before the
  // check, so the callbacks have to come from setPaused itself.
  e->setPaused(true);
  e->setPaused(true);
  e->setPaused(false);
  EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

TEST_F(EngineFixture, HeadlessDevicesTakeTheWindowSizeAndTheFrameClock) {
  std::string err;
  EngineConfig c;
  c.windowWidth = 640;
  c.windowHeight = 360;
  auto e = make(&err, c);
  ASSERT_TRUE(e) << err;
  EXPECT_EQ(e->gfx().windowSize(), (Vec2i{640, 360})) << "what the runner's --window asks for, from the start";

  // A 0.5 s sound sounds for 0.5 s of frames; while the application is paused its time stands still.
  AudioDevice& audio = e->audio();
  ClipId tone = audio.loadSound(std::string(LEAPLING_TEST_FIXTURES) + "/gfx/tone_half_second.wav", &err);
  ASSERT_NE(tone, 0u) << err;
  int voice = audio.playSound(tone, 1.0f);
  // 15 frames of 1/60 s play 0.25 s of the sound. If the 60 paused frames counted, 1.25 s would
  // have passed and the voice would have ended.
  for (int i = 0; i < 15; ++i) e->frame(1.0f / 60);
  e->setPaused(true);
  for (int i = 0; i < 60; ++i) e->frame(1.0f / 60);
  e->setPaused(false);
  EXPECT_TRUE(audio.voicePlaying(voice)) << "0.25 s played, the paused second does not count";
  // 16 frames rather than 15: the total is 31/60, about 0.517 s, clearly past the end, where 30
  // frames would land right on 0.5 s and leave the result to rounding.
  for (int i = 0; i < 16; ++i) e->frame(1.0f / 60);
  EXPECT_FALSE(audio.voicePlaying(voice));
}

TEST_F(EngineFixture, MissingDataFolderAndBadProjectFileAreClearErrors) {
  std::string err;
  std::filesystem::remove_all(data);
  EXPECT_FALSE(make(&err));
  EXPECT_NE(err.find(data), std::string::npos) << err;
  std::filesystem::create_directories(data);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before make reads it. The error must name both the file and the offending setting.
  std::ofstream(data + "/project.xml") << "<project><layer index=\"40\" name=\"X\"/></project>";
  EXPECT_FALSE(make(&err));
  EXPECT_NE(err.find("project.xml"), std::string::npos) << err;
  EXPECT_NE(err.find("layer index"), std::string::npos) << err;
}

}  // namespace
}  // namespace leap
