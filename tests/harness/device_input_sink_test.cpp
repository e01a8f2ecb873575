// Scripts played through the window's real event queue as a keyboard, a gamepad or a touch screen (the runner's
// --input-via), on SDL's dummy video driver: each device's events must come out of the event pump as the keys
// and touches the script names.
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/runner_fixture.h"
#include "harness/runner_probe.h"
#include "platform/engine.h"
#include "platform/scene/world.h"

namespace leap::test {
namespace {

// Elements named as the game's on-screen controls, each recording its pointer hooks.
const char* kControls =
    "<entity name=\"Probe\"><RunnerProbe/></entity>"
    "<entity name=\"Canvas\"><Canvas/>"
    "  <entity name=\"DPad\" position=\"-300 -100\"><RectTransform sizeDelta=\"240 240\"/><Image/>"
    "    <RunnerPadProbe/></entity>"
    "  <entity name=\"A\" position=\"200 -100\"><RectTransform sizeDelta=\"120 120\"/><Image/><RunnerPadProbe/>"
    "  </entity>"
    "  <entity name=\"B\" position=\"350 -100\"><RectTransform sizeDelta=\"120 120\"/><Image/><RunnerPadProbe/>"
    "  </entity>"
    "  <entity name=\"PauseButton\" position=\"0 200\"><RectTransform sizeDelta=\"100 100\"/><Image/>"
    "    <Button onClick=\"Probe:Clicked\"/></entity>"
    "  <entity name=\"Other\" position=\"0 0\"><RectTransform sizeDelta=\"100 100\"/><Image/></entity>"
    "</entity>";

class DeviceInput : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    scene("Start", kControls);
  }
  struct Seen {
    RunResult result;
    std::vector<int> spaceDown, rightHeld, escapeDown;
    int clicks = 0;
    std::vector<RunnerPadProbe::Hit> dpad, a, b;
  };
  // A windowed run (no --headless) of `script` through `device` for `frames` frames.
  Seen play(const std::string& device, const std::string& script, int frames) {
    Options o;
    std::string err;
    const std::vector<std::string> args = {"--data", data, "--save-dir", scratch + "/save", "--scene", "Start",
                                           "--input", file("s.txt", script), "--input-via", device,
                                           "--frames", std::to_string(frames)};
    Seen s;
    if (!parseCommandLine(args, o, err)) {
      ADD_FAILURE() << err;
      return s;
    }
    Runner runner(o);
    runner.onFrame = [&s](Engine& e, int64_t) {
      World& w = e.world();
      if (auto* p = w.findObjectOfType<RunnerProbe>()) {
        s.spaceDown = p->spaceDownFrames;
        s.rightHeld = p->rightHeldFrames;
        s.escapeDown = p->escapeDownFrames;
        s.clicks = p->clicks;
      }
      for (auto [name, out] : {std::pair{"Canvas/DPad", &s.dpad}, {"Canvas/A", &s.a}, {"Canvas/B", &s.b}})
        if (Entity* el = w.find(name)) *out = el->getComponent<RunnerPadProbe>()->hits;
    };
    s.result = runner.run();
    resetGameState();
    return s;
  }
  static std::string hooks(const std::vector<RunnerPadProbe::Hit>& hits) {
    std::string out;
    for (const auto& h : hits) out += h.hook + (h.local.x > 0 ? "+ " : h.local.x < 0 ? "- " : "0 ");
    return out;
  }
};

TEST_F(DeviceInput, KeyboardAndGamepadDeliverTheKeysOfTheScript) {
  // Right held for 0.2 s (12 frames), one tap of Space (a pad holds it a frame), one of Escape, one mouse click.
  const std::string script = "0.1 down Right\n0.3 up Right\n0.5 tap Space\n0.7 tap Escape\n0.9 tap @PauseButton\n";
  for (const char* device : {"gamepad", "keyboard"}) {
    SCOPED_TRACE(device);
    Seen s = play(device, script, 70);
    ASSERT_EQ(s.result.exitCode, 0) << s.result.error;
    EXPECT_EQ(s.rightHeld.size(), 12u);
    EXPECT_EQ(s.spaceDown.size(), 1u);
    EXPECT_EQ(s.escapeDown.size(), 1u);
    EXPECT_EQ(s.clicks, 1);
  }
}

TEST_F(DeviceInput, TouchPressesTheOnScreenControlsTheKeysStandFor) {
  // The d-pad finger presses right, slides left, lifts when Left goes up (the walk stops, as with keys), and a
  // squat after a walk is a new press in the lower band; X and Z share the A button's finger; Space taps B;
  // Escape taps the pause button.
  const std::string script =
      "0.1 down Right\n0.2 down Left\n0.3 up Left\n0.4 up Right\n0.42 down Right\n0.44 down Down\n0.46 up Down\n"
      "0.5 tap Space\n0.6 down X\n0.65 down Z\n0.7 up X\n0.8 up Z\n0.9 tap Escape\n";
  Seen s = play("touch", script, 60);
  ASSERT_EQ(s.result.exitCode, 0) << s.result.error;
  EXPECT_EQ(hooks(s.dpad), "down+ drag- up- down+ up+ down0 up0 ");
  EXPECT_EQ(hooks(s.b), "down0 up0 ");
  EXPECT_EQ(hooks(s.a), "down0 up0 ");
  EXPECT_EQ(s.clicks, 1);
  EXPECT_TRUE(s.rightHeld.empty());  // touches are not keys
}

TEST_F(DeviceInput, TheMouseCannotHoldTwoElements) {
  Seen s = play("keyboard", "0.1 down @DPad\n0.2 down @Other\n", 30);
  EXPECT_EQ(s.result.exitCode, 2);
  EXPECT_NE(s.result.error.find("s.txt:2: the mouse presses one element at a time"), std::string::npos)
      << s.result.error;
}

}  // namespace
}  // namespace leap::test
