// Input scripts against UI elements: pointers land on the element's centre or local points, each pressed
// element holds its own finger, elements that cannot be pointed at stop the script at its line; and what the
// recorder writes replays as the same input.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "harness/input_recorder.h"
#include "harness/input_script.h"
#include "harness/runner_fixture.h"
#include "harness/runner_probe.h"
#include "state/run_events.h"
#include "harness/script_player.h"
#include "harness/ui_target.h"
#include "platform/engine.h"
#include "platform/device/input.h"
#include "platform/base/log.h"
#include "platform/ui/all.h"
#include "platform/scene/world.h"

namespace leap::test {
namespace {

// The game's UI event system as a frame system, so pointer events of the Input reach the elements.
struct UiEvents final : FrameSystem {
  explicit UiEvents(World& w) : events(w) {}
  void beforeFrame() override { events.process(); }
  EventSystem events;
};

const char* kMenu =
    "<entity name=\"Probe\"><RunnerProbe/></entity>"
    "<entity name=\"Canvas\"><Canvas/>"
    "  <entity name=\"Play Button\"><RectTransform anchorMin=\"0 0\" anchorMax=\"0 0\" pivot=\"0 0\""
    "      sizeDelta=\"100 100\"/><Image/><Button onClick=\"Probe:Clicked\"/></entity>"
    "  <entity name=\"Pad\" position=\"300 100\"><RectTransform anchorMin=\"0 0\" anchorMax=\"0 0\""
    "      sizeDelta=\"200 100\"/><Image/><RunnerPadProbe/></entity>"
    "  <entity name=\"Closed\" scale=\"0 0 1\"><RectTransform/><Image/></entity>"
    "</entity>";

class ScriptOnUi : public RunnerTest {
 protected:
  std::unique_ptr<Engine> makeEngine(std::unique_ptr<FrameSystem> first = nullptr) {
    scene("Menu", kMenu);
    EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = data;
    cfg.saveDir = scratch + "/save";
    std::string err;
    auto e = Engine::create(cfg, &err);
    EXPECT_TRUE(e) << err;
    if (!e) return e;
    if (first) e->addSystem(std::move(first));
    e->addSystem(std::make_unique<UiEvents>(e->world()));
    EXPECT_TRUE(e->world().loadSceneNow("Menu", &err)) << err;
    return e;
  }
  // Plays `script` for `frames` frames; returns the first error.
  std::string play(Engine& e, const std::string& script, int frames) {
    InputScript s;
    std::string err;
    if (!InputScript::parse(script, "ui.txt", s, err)) return err;
    ScriptPlayer player(s, e);
    for (int k = 0; k < frames; ++k) {
      if (!player.applyDue(k / 60.0, err)) return err;
      e.frame(1.0f / 60.0f);
    }
    return {};
  }
  static std::vector<RunnerPadProbe::Hit> padHits(Engine& e) {
    return e.world().find("Canvas/Pad")->getComponent<RunnerPadProbe>()->hits;
  }
};

TEST_F(ScriptOnUi, PointersPressElementsAtTheirPointsWithAFingerEach) {
  auto e = makeEngine();
  ASSERT_TRUE(e);
  ASSERT_EQ(play(*e,
                 "0.1 tap @\"Play Button\"\n"
                 "0.2 down @Pad 50 -20\n"
                 "0.3 drag @Pad -60 10\n"
                 "0.3 tap @\"Canvas/Play Button\"\n"
                 "0.4 up @Pad\n",
                 40),
            "");
  EXPECT_EQ(e->world().find("Probe")->getComponent<RunnerProbe>()->clicks, 2);
  auto hits = padHits(*e);
  // The tap on the button while the pad is held does not disturb the pad's finger; letting go without a point
  // moves the finger to the centre first.
  ASSERT_EQ(hits.size(), 4u);
  const char* hooks[] = {"down", "drag", "drag", "up"};
  Vec2 locals[] = {{50, -20}, {-60, 10}, {0, 0}, {0, 0}};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].hook, hooks[i]) << i;
    EXPECT_EQ(hits[i].pointerId, 1) << i;
    EXPECT_NEAR(hits[i].local.x, locals[i].x, 1e-3) << i;
    EXPECT_NEAR(hits[i].local.y, locals[i].y, 1e-3) << i;
  }
}

TEST_F(ScriptOnUi, ElementsThatCannotBePointedAtStopTheScriptAtTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"0 tap Space\n0.1 tap @Closed\n", "ui.txt:2: 'Closed' is hidden (scale 0), so it has no points on the screen"},
      {"0.1 down @Probe\n", "ui.txt:1: 'Probe' is not a UI element (it is under no Canvas)"},
      {"0.1 tap @Canvas/Nothing\n", "ui.txt:1: no active UI element named 'Canvas/Nothing' in scene Menu"},
  };
  for (const auto& c : cases) {
    auto e = makeEngine();
    ASSERT_TRUE(e);
    EXPECT_EQ(play(*e, c.script, 30), c.error);
  }
}

// Waits for the hero and delays: a hero that walks one unit a frame from x 0 (and is absent for the first five
// frames); each key's press is noted at its frame. Events keep their order, so a clock time behind an unmet wait
// waits too, and a delay counts from the frame its event before it happened in.
TEST_F(ScriptOnUi, WaitsForTheHeroAndDelaysKeepTheScriptInOrder) {
  auto e = makeEngine();
  ASSERT_TRUE(e);
  InputScript s;
  std::string err;
  ASSERT_TRUE(InputScript::parse("x>=2 down Space\n"        // no hero before frame 5, then at x 0, 1, 2: frame 7
                                 "0.05 down X\n"            // due at frame 3, but after the wait: frame 7 too
                                 "+0.1 down Z\n"            // 6 frames after that: frame 13
                                 "y<=-1 down C\n"           // the hero's y stays 0: never
                                 "0.2 down V\n",            // behind the unmet wait: never
                                 "h.txt", s, err))
      << err;
  ScriptPlayer player(s, *e);
  int frame = 0;
  player.hero = [&]() -> std::optional<Vec2> {
    if (frame < 5) return std::nullopt;
    return Vec2{float(frame - 5), 0};
  };
  std::map<Key, int> pressedAt;
  for (; frame < 40; ++frame) {
    ASSERT_TRUE(player.applyDue(frame / 60.0, err)) << err;
    for (Key k : {Key::Space, Key::X, Key::Z, Key::C, Key::V})
      if (e->input().getKey(k) && !pressedAt.count(k)) pressedAt[k] = frame;
    e->frame(1.0f / 60.0f);
  }
  EXPECT_EQ(pressedAt, (std::map<Key, int>{{Key::Space, 7}, {Key::X, 7}, {Key::Z, 13}}));
  EXPECT_FALSE(player.finished());
  EXPECT_EQ(player.waitingFor(), "h.txt:4: waiting for 'y<=-1' (the hero is at 35, 0)");
  player.hero = nullptr;
  EXPECT_EQ(player.waitingFor(), "h.txt:4: waiting for 'y<=-1' (there is no hero)");
}

// A disk that takes nothing (Linux's /dev/full): the recording reports it instead of passing for a script.
TEST_F(ScriptOnUi, ARecordingThatCannotBeWrittenSaysWhy) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  scene("Menu", kMenu);
  EngineConfig cfg;
  cfg.headless = true;
  cfg.dataDir = data;
  cfg.saveDir = scratch + "/save";
  std::string err;
  auto e = Engine::create(cfg, &err);
  ASSERT_TRUE(e) << err;
  auto rec = InputRecorder::open("/dev/full", e->world(), e->input(), "test recording", err);
  ASSERT_TRUE(rec) << err;
  InputRecorder* recorder = rec.get();
  e->addSystem(std::move(rec));
  ASSERT_TRUE(e->world().loadSceneNow("Menu", &err)) << err;
  e->input().setKey(Key::Right, true);
  e->frame(1.0f / 60);
  EXPECT_FALSE(recorder->finish(err));
  EXPECT_NE(err.find("space"), std::string::npos) << err;
}

TEST_F(ScriptOnUi, TheRecordedInputReplaysAsTheSameInput) {
  std::string path = scratch + "/recorded.txt";
  std::unique_ptr<Engine> e;
  {
    scene("Menu", kMenu);  // the recorder needs the world before the engine takes the systems
    EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = data;
    cfg.saveDir = scratch + "/save";
    std::string err;
    e = Engine::create(cfg, &err);
    ASSERT_TRUE(e) << err;
    auto rec = InputRecorder::open(path, e->world(), e->input(), "test recording", err);
    ASSERT_TRUE(rec) << err;
    e->addSystem(std::move(rec));
    e->addSystem(std::make_unique<UiEvents>(e->world()));
    ASSERT_TRUE(e->world().loadSceneNow("Menu", &err)) << err;
  }
  Entity* pad = e->world().find("Canvas/Pad");
  auto at = [&](Vec2 local) {
    Vec2 s;
    std::string err;
    EXPECT_TRUE(uiElementScreenPoint(*pad, &local, s, err)) << err;
    return s;
  };
  Input& in = e->input();
  for (int k = 0; k < 50; ++k) {
    switch (k) {
      case 5: in.setKey(Key::Right, true); break;
      case 7: in.injectPointer(0, PointerEvent::Down, at({40, 0})); break;
      case 9: in.injectPointer(0, PointerEvent::Move, at({-30, 5})); break;
      case 11: in.injectPointer(0, PointerEvent::Up, at({-30, 5})); break;
      case 13: in.setKey(Key::Right, false); break;
      case 17:  // pressed and let go between two frames
        in.setKey(Key::Space, true);
        in.setKey(Key::Space, false);
        break;
      case 19:  // on the world, not on the UI: not part of the script
        in.injectPointer(0, PointerEvent::Down, {1000, 100});
        in.injectPointer(0, PointerEvent::Up, {1000, 100});
        in.setKey(Key::Enter, true);  // not a key of the key map
        break;
      case 23: e->setPaused(true); break;
      case 29: e->setPaused(false); break;
    }
    e->frame(1.0f / 60.0f);
  }
  auto* probe = e->world().find("Probe")->getComponent<RunnerProbe>();
  auto rightHeld = probe->rightHeldFrames;
  auto spaceDown = probe->spaceDownFrames;
  auto pauses = probe->pauses;
  auto hits = padHits(*e);
  e.reset();

  std::ifstream f(path);
  std::stringstream text;
  text << f.rdbuf();
  EXPECT_EQ(text.str(),
            "# test recording\n"
            "0.0833 down Right\n"
            "0.1166 down @Pad 40 0\n"
            "0.15 drag @Pad -30 5\n"
            "0.1833 up @Pad -30 5\n"
            "0.2166 up Right\n"
            "0.2833 tap Space\n"
            "0.3833 pause\n"
            "0.4833 resume\n");

  // Played back headless, the game sees what it saw while recording.
  e = makeEngine();
  ASSERT_EQ(play(*e, text.str(), 50), "");
  probe = e->world().find("Probe")->getComponent<RunnerProbe>();
  EXPECT_EQ(probe->rightHeldFrames, rightHeld);
  EXPECT_EQ(probe->spaceDownFrames, spaceDown);
  EXPECT_EQ(probe->pauses, pauses);
  auto replayed = padHits(*e);
  ASSERT_EQ(replayed.size(), hits.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(replayed[i].hook, hits[i].hook);
    EXPECT_NEAR(replayed[i].local.x, hits[i].local.x, 1e-3);
    EXPECT_NEAR(replayed[i].local.y, hits[i].local.y, 1e-3);
  }
}

TEST(RunEvents, EveryListenerHearsAndTheLogAlwaysHas) {
  TestWorld tw;
  RunEvents::raise(*tw.world, RunEvent::Death);  // nobody listens: only the log line
  EXPECT_TRUE(tw.logHas("run event: death"));
  std::vector<std::string> heard;
  for (const char* name : {"A", "B"}) {
    auto* ev = tw.world->create(name)->addComponent<RunEvents>();
    ev->listener = [&heard, name](RunEvent e) {
      heard.push_back(std::string(name) + ":" + std::string(runEventName(e)));
    };
  }
  RunEvents::raise(*tw.world, RunEvent::Flag);
  EXPECT_EQ(heard, (std::vector<std::string>{"A:flag", "B:flag"}));
  EXPECT_EQ(tw.world->find("A")->getComponent<RunEvents>()->count(RunEvent::Flag), 1);
  EXPECT_EQ(tw.world->find("A")->getComponent<RunEvents>()->count(RunEvent::Death), 0);
}

}  // namespace
}  // namespace leap::test
