// The runner in process, over scenes of the test's own: when script events reach the game, how each end
// condition ends the run and with which status, what the dump holds, the level and map start, and that bad
// input stops a run with the file and the problem.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/dump_sections.h"
#include "state/game_context.h"
#include "harness/runner_fixture.h"
#include "harness/runner_probe.h"
#include "platform/engine.h"
#include "platform/base/json_out.h"
#include "platform/scene/world.h"

namespace leap::test {
namespace {

// The attributes are pasted into the tag as they are, so callers supply their own quotes. The
// entity name matters: the button's "Probe:Clicked" and the entity list in the dump refer to it.
std::string probe(const std::string& attrs = {}) {
  return "<entity name=\"Probe\"><RunnerProbe " + attrs + "/></entity>";
}

// A file that cannot be opened reads as an empty string, so a missing dump shows up as a failed
// comparison in the caller.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(RunnerTest, ScriptEventsReachTheGameBeforeTheFrameOfTheirTime) {
  scene("Start", probe());
  std::string script = file("keys.txt", "0.5 down Right\n1 up Right\n1.5 tap Space\n1.5 tap Escape\n");
  struct {
    std::vector<int> rightHeldFrames, spaceDownFrames, escapeDownFrames;
  } seen;
  // The lists are copied out in every frame because the Runner is local to the fixture's run() and
  // is gone when that returns. The last copy covers the whole run.
  RunResult r = run({"--scene", "Start", "--input", script, "--frames", "120"}, [&](Runner& runner) {
    runner.onFrame = [&](Engine& e, int64_t) {
      auto* p = e.world().findObjectOfType<RunnerProbe>();
      seen.rightHeldFrames = p->rightHeldFrames;
      seen.spaceDownFrames = p->spaceDownFrames;
      seen.escapeDownFrames = p->escapeDownFrames;
    };
  });
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(r.frames, 120);
  // Frame n (1-based) starts at run time (n - 1) / 60: held from 0.5 s up to, not including, 1 s.
  ASSERT_EQ(seen.rightHeldFrames.size(), 30u);
  // Frame 31 starts at 30/60 = 0.5 s and frame 61 at 60/60 = 1 s. The release arrives ahead of
  // frame 61, which leaves frames 31 to 60, thirty in all.
  EXPECT_EQ(seen.rightHeldFrames.front(), 31);
  EXPECT_EQ(seen.rightHeldFrames.back(), 60);
  // A tap is down and up within one frame, and the game still sees the press.
  EXPECT_EQ(seen.spaceDownFrames, std::vector<int>{91});
  // 1.5 s is 90 frames in, so the press belongs to frame 91. Two script lines with the same time
  // land in the same frame.
  EXPECT_EQ(seen.escapeDownFrames, std::vector<int>{91});
}

TEST_F(RunnerTest, ScriptTapsReachTheUiThroughTheGamesEventSystem) {
  scene("Start", probe() +
                     "<entity name=\"Canvas\"><Canvas/><entity name=\"Play\"><RectTransform sizeDelta=\"100 40\"/>"
                     "<Image/><Button onClick=\"Probe:Clicked\"/></entity></entity>");
  // Three presses: a tap, a press released 500 to the side of a button only 100 wide, and a press
  // held for half a second and released on the button. They should count 1 + 0 + 1.
  std::string script = file("tap.txt", "0.5 tap @Play\n1 down @Play\n1.5 up @Play 500 0\n2 down @Play\n2.5 up @Play\n");
  // Starts at -1 so that a hook that never ran cannot be mistaken for a run without clicks.
  int clicks = -1;
  RunResult r = run({"--scene", "Start", "--input", script, "--frames", "180"}, [&](Runner& runner) {
    runner.onFrame = [&](Engine& e, int64_t) { clicks = e.world().findObjectOfType<RunnerProbe>()->clicks; };
  });
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // Let go far off the button, the second press is no click.
  EXPECT_EQ(clicks, 2);
}

TEST_F(RunnerTest, PauseAndResumeSendTheApplicationAway) {
  scene("Start", probe());
  std::string script = file("pause.txt", "0.5 pause\n1 resume\n");
  std::vector<std::string> pauses;
  RunResult r = run({"--scene", "Start", "--input", script, "--frames", "90"}, [&](Runner& runner) {
    // The resume at 1 s comes before frame 61 of 90, so the final copy has had time to receive
    // both notices. Comparing the whole list also catches a notice sent twice or in the wrong
    // order.
    runner.onFrame = [&](Engine& e, int64_t) { pauses = e.world().findObjectOfType<RunnerProbe>()->pauses; };
  });
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(pauses, (std::vector<std::string>{"pause", "resume"}));
}

// One row of the table below. The name is more than a label: the test looks for "ends it" in it to
// decide whether the awaited event should have been reached.
struct EndCase {
  const char* name;
  std::string probeAttrs;
  std::vector<std::string> args;
  int exitCode;
  int64_t frames;
  const char* scene;  // the scene in the dump
};

TEST_F(RunnerTest, TheRunEndsAtTheFirstOfItsLimitAndItsEvent) {
  // The target must exist, since --until with an unknown scene is refused before the run starts.
  // It has no probe, so nothing in it can load a scene again.
  scene("Next", "");
  // The probe starts in frame 1 at 1/60 s of game time, so "after 1 s" is frame 61.
  const EndCase cases[] = {
      {"death ends it", "deathAfter=\"1\"", {"--until", "death"}, 0, 61, "Start"},
      {"flag ends it", "flagAfter=\"0.5\"", {"--until", "flag", "--frames", "100"}, 0, 31, "Start"},
      {"another event does not", "deathAfter=\"0.5\"", {"--until", "flag", "--frames", "90"}, 1, 90, "Start"},
      {"the event after the limit does not", "flagAfter=\"2\"", {"--until", "flag", "--seconds", "1"}, 1, 60,
       "Start"},
      {"a scene load ends it", "loadAfter=\"0.25\" loadSceneName=\"Next\"", {"--until", "scene:Next"}, 0, 16,
       "Next"},
      {"the limit alone", "", {"--frames", "45"}, 0, 45, "Start"},
      {"seconds are frames of 1/60 s", "", {"--seconds", "0.5"}, 0, 30, "Start"},
      {"a paused game still reaches its end", "timeScaleAtStart=\"0\"", {"--seconds", "1"}, 0, 60, "Start"},
      {"no limit: ten seconds", "", {}, 0, 600, "Start"},
      {"zero frames: the loaded scene", "deathAfter=\"0\"", {"--frames", "0", "--until", "death"}, 1, 0, "Start"},
  };
  // The runs share one data folder but not their game state, which run() resets after each. In the
  // zero-frame row a deathAfter of 0 would fire in the first update, but no frame is stepped, so
  // the event never comes and the status is 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites the Start scene of the previous row, so only this row's schedule is in force.
    scene("Start", probe(c.probeAttrs));
    std::vector<std::string> args = {"--scene", "Start", "--dump", "-"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.error;
    // Status 0 alone does not prove that the event came: "the limit alone" also exits with 0, but
    // waits for nothing. Only the death, flag and scene load rows have "ends it" in their names.
    EXPECT_EQ(r.untilReached, c.exitCode == 0 && r.error.empty() && contains(c.name, "ends it"));
    EXPECT_EQ(r.frames, c.frames);
    // The dump is expected for status 1 as well as 0. In the scene load row it must already show
    // Next, at frame 16, and not the scene that asked for the load.
    EXPECT_TRUE(contains(r.dump, std::string("{\"scene\":\"") + c.scene + "\",\"frame\":" + std::to_string(c.frames)))
        << r.dump.substr(0, 80);
  }
}

TEST_F(RunnerTest, TheFirstScenesOwnLoadIsNotTheEventItWaitsFor) {
  scene("Next", probe());
  // The scene started is also the one waited for. If its first load counted, the run would stop at
  // once with status 0; instead it uses up its 20 frames and exits with 1.
  RunResult r = run({"--scene", "Next", "--until", "scene:Next", "--frames", "20"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.frames, 20);
}

TEST_F(RunnerTest, TheDumpShowsTheWorldTheStateAndThePrefs) {
  // A deathAfter of 0 fires in the probe's first update, which puts a run event in the log. With
  // no --until the event does not end the run, so all 10 frames are stepped.
  scene("Start", probe("writePrefs=\"true\" deathAfter=\"0\"") +
                     "<entity name=\"Hidden\" tag=\"Respawn\" position=\"1 2 0\" active=\"false\"/>"
                     "<entity name=\"MainCamera\" tag=\"MainCamera\" position=\"3 4.5 -10\"><Camera/></entity>"
                     "<entity name=\"Music\"><AudioSource clip=\"tune\" loop=\"true\"/></entity>");
  std::filesystem::create_directories(data + "/music");
  // The scene's AudioSource asks for the clip "tune", so the data folder needs a sound file of
  // that name.
  std::filesystem::copy_file(std::string(LEAPLING_TEST_FIXTURES) + "/gfx/tune_1s.ogg", data + "/music/tune.ogg");
  // Three kinds of section: one with a component to describe, one whose writer returns false, and
  // one for a type that the scene lacks. Only the first may appear in the dump.
  DumpSections::global().set("zz_probe", componentSection("RunnerProbe"));
  DumpSections::global().set("empty", [](World&, JsonOut&) { return false; });
  DumpSections::global().set("nothing", componentSection("NoSuchType"));
  std::string dumpPath = file("dump.json");
  RunResult r = run({"--scene", "Start", "--frames", "10", "--dump", dumpPath});
  // The section registry is shared by the whole process, so these are taken out before the first
  // ASSERT, which could leave the test early and let them leak into other dumps.
  DumpSections::global().remove("zz_probe");
  DumpSections::global().remove("empty");
  DumpSections::global().remove("nothing");
  ASSERT_EQ(r.exitCode, 0) << r.error;
  std::string d = readFile(dumpPath);
  EXPECT_EQ(d, r.dump);
  EXPECT_EQ(d.back(), '\n');
  // 10 frames of 1/60 s are 0.1666... s, written with six decimals.
  EXPECT_EQ(d.rfind("{\"scene\":\"Start\",\"frame\":10,\"gameTime\":0.166667,\"timeScale\":1,", 0), 0u) << d;
  EXPECT_TRUE(contains(d, "\"camera\":{\"x\":3,\"y\":4.5}"));
  EXPECT_TRUE(contains(d, "{\"name\":\"Hidden\",\"tag\":\"Respawn\",\"x\":1,\"y\":2,\"active\":false}"));
  EXPECT_TRUE(contains(d, "{\"name\":\"Probe\",\"tag\":\"Untagged\",\"x\":0,\"y\":0,\"active\":true}"));
  EXPECT_FALSE(contains(d, "\"RunEvents\""));
  // The fields follow the order in which describe() registers them, with the state "clicks" after
  // them and the position last. Reordering describe() changes this text.
  EXPECT_TRUE(contains(d, "\"zz_probe\":{\"enabled\":true,\"flagAfter\":-1,\"deathAfter\":0,\"loadAfter\":-1,"
                          "\"loadSceneName\":\"\",\"timeScaleAtStart\":-1,\"writePrefs\":true,\"drawRandom\":false,"
                          "\"clicks\":0,\"x\":0,\"y\":0}"))
      << d.substr(d.find("\"zz_probe\""), 300);
  EXPECT_FALSE(contains(d, "\"empty\""));
  EXPECT_FALSE(contains(d, "\"nothing\""));
  // Nothing the game does not have yet is made up.
  for (const char* absent : {"\"player\":{", "\"hud\":"}) EXPECT_FALSE(contains(d, absent)) << absent;
  EXPECT_TRUE(contains(d, "\"music\":{\"clip\":\"tune\",\"volume\":1}"));
  // Stored numbers read as numbers, texts as texts, even a text that looks like a number.
  EXPECT_TRUE(contains(d, "\"prefs\":{\"PROBE_FLOAT\":1.5,\"PROBE_INT\":42,\"PROBE_TEXT\":\"42\"}"));
  EXPECT_TRUE(contains(d, "\"run event: death\""));
  EXPECT_TRUE(contains(d, "\"CurrentLevel\":1"));
  // The parts come in their order.
  size_t last = 0;
  // find() gives the first occurrence of each key, and each must lie beyond the one before. Since
  // last begins at 0, even "game" has to come after the opening of the dump.
  for (const char* key : {"\"game\":{", "\"statics\":{", "\"camera\":", "\"music\":", "\"zz_probe\":",
                          "\"entities\":[", "\"prefs\":{", "\"log\":["}) {
    size_t at = d.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key;
    last = at;
  }
}

TEST_F(RunnerTest, TheSameArgumentsAndSeedGiveTheSameDump) {
  // The random number is stored as a pref, which is what makes the draw visible in the dump.
  // Without it the seed would have nothing here to change.
  scene("Start", probe("drawRandom=\"true\" writePrefs=\"true\" flagAfter=\"0.3\""));
  auto dump = [&](const char* seed) {
    RunResult r = run({"--scene", "Start", "--seed", seed, "--frames", "40", "--dump", "-"});
    EXPECT_EQ(r.exitCode, 0) << r.error;
    return r.dump;
  };
  // Seed 5 runs twice in one process, so state left over from the first run would also break the
  // equality. Seed 6 guards against a seed that is ignored.
  std::string a = dump("5"), b = dump("5"), c = dump("6");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_TRUE(contains(a, "\"PROBE_RANDOM\":"));
}

TEST_F(RunnerTest, HeadlessRunsSeeTheFixedDateAndAFreshStore) {
  scene("Start", probe("writePrefs=\"true\""));
  std::string save = scratch + "/save";
  RunResult first = run({"--scene", "Start", "--frames", "3", "--save-dir", save});
  ASSERT_EQ(first.exitCode, 0) << first.error;
  EXPECT_TRUE(std::filesystem::exists(save + "/prefs.sqlite3"));

  // Without a save folder every headless run starts from a fresh install, whatever ran before.
  scene("Start", probe());
  // The scene was just rewritten without writePrefs, so any pref in this dump could only be left
  // over from the first run.
  RunResult fresh = run({"--scene", "Start", "--frames", "3", "--dump", "-"});
  EXPECT_TRUE(contains(fresh.dump, "\"prefs\":{}")) << fresh.dump;
  // The kept folder still holds what the first run stored.
  RunResult again = run({"--scene", "Start", "--frames", "3", "--dump", "-", "--save-dir", save});
  // This run's probe stores nothing, so the 42 must have been read back from the folder.
  EXPECT_TRUE(contains(again.dump, "\"PROBE_INT\":42"));

  StaticStrings::Time seen{};
  run({"--scene", "Start", "--frames", "30"}, [&](Runner& runner) {
    // The clock is read inside the hook because run() resets StaticStrings before it returns. The
    // last call leaves the time after frame 30, half a second past the fixed start.
    runner.onFrame = [&](Engine&, int64_t) { seen = StaticStrings::Now(); };
  });
  // 1 800 000 000 s plus the 30 frames stepped.
  EXPECT_EQ(StaticStrings::FormatTime(seen), "2027-01-15T08:00:00.500Z");
}

TEST_F(RunnerTest, LevelAndMapStartTheGameScene) {
  scene("GameScene", probe());
  std::string map = std::string(LEAPLING_TEST_FIXTURES) + "/runner/maps/tiny.tmx";
  // GameScene exists by now, so the run gets past that check and stops at the missing map.
  RunResult r = run({"--level", "7", "--frames", "2"});
  EXPECT_EQ(r.exitCode, 2) << "no map for level 7 yet";
  EXPECT_TRUE(contains(r.error, "--level 7: this build has no map for level 7")) << r.error;
  write("maps/level7.tmx", "<map/>");  // only looked for here; the probe scene builds no level
  r = run({"--level", "7", "--frames", "2", "--dump", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_TRUE(contains(r.dump, "{\"scene\":\"GameScene\""));
  EXPECT_TRUE(contains(r.dump, "\"CurrentLevel\":7"));

  std::string seenMap;
  r = run({"--map", map, "--frames", "2"}, [&](Runner& runner) {
    // The world is reachable only while the run lasts, so the path is copied out here.
    runner.onFrame = [&](Engine& e, int64_t) { seenMap = GameContext::of(e.world()).mapOverride; };
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  // The game is given an absolute path. Making the expected one absolute too keeps the test valid
  // if the fixture folder is configured as a relative path.
  EXPECT_EQ(seenMap, std::filesystem::absolute(map).string());
}

TEST_F(RunnerTest, BadInputStopsTheRunNamingTheFileOrArgument) {
  scene("Start", probe());
  std::string fixtures = LEAPLING_TEST_FIXTURES;
  std::string badScript = fixtures + "/runner/scripts/bad_line3.txt";
  // All the rows name this same folder. None of them may create it, so its absence after each run
  // shows that the refusal came before the store was opened.
  std::string save = scratch + "/never-made";
  const std::string fifo = scratch + "/fifo";
  // Opening a FIFO for reading normally blocks until something writes to it, so a run that tried
  // to read this one as a script would hang instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Far beyond a float: it must not become an infinite point.
  const std::string hugePoint = file("huge.txt", "0 tap @Button 1e300 5\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;  // the start of the error line
  };
  const Case cases[] = {
      {{"--level", "3"}, "--level 3: this build has no game scene yet"},
      {{"--map", fixtures + "/runner/maps/tiny.tmx"}, "--map " + fixtures + "/runner/maps/tiny.tmx: this build"},
      {{"--scene", "Nowhere"}, "--scene Nowhere: no such scene"},
      {{"--scene", "Start", "--until", "scene:Elsewhere"}, "--until scene:Elsewhere: no such scene"},
      {{"--scene", "Start", "--input", badScript}, badScript + ":3: unknown key 'Jump'"},
      {{"--scene", "Start", "--input", scratch + "/missing.txt"}, scratch + "/missing.txt: no such script file"},
      {{"--scene", "Start", "--dump", scratch + "/no/such/dir/d.json"}, "--dump " + scratch + "/no/such/dir/d.json"},
      {{"--scene", "Start", "--input", scratch}, scratch + ": not a regular file"},
      {{"--scene", "Start", "--input", fifo}, fifo + ": not a regular file"},
      {{"--scene", "Start", "--input", hugePoint}, hugePoint + ":1: tap @Button: '1e300 5' is not a point X Y"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--save-dir", save});
    RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    // rfind with position 0 matches only at the start, so the error must begin with the file or
    // argument at fault, while the rest of the line stays free.
    EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << r.error;
    EXPECT_EQ(r.frames, 0);
    // Refused before anything was stored.
    EXPECT_FALSE(std::filesystem::exists(save)) << c.message;
  }

  // Written only after the loop, because the first two rows depend on there being no game scene.
  // Now --level gets further and fails on its map instead.
  scene("GameScene", probe());
  RunResult noMap = run({"--level", "4", "--save-dir", save});
  EXPECT_EQ(noMap.exitCode, 2);
  EXPECT_EQ(noMap.error.rfind("--level 4: this build has no map for level 4", 0), 0u) << noMap.error;
  RunResult dirMap = run({"--map", scratch});
  EXPECT_EQ(dirMap.exitCode, 2);
  EXPECT_EQ(dirMap.error, "--map " + scratch + ": not a regular file");
  // GameScene holds just the probe, which builds no level, so the complaint has to come from the
  // run's own check of the map file. The full path must be in it.
  for (const char* broken : {"short_row.tmx", "missing.tmx"}) {
    std::string map = fixtures + "/runner/maps/" + broken;
    RunResult r = run({"--map", map});
    EXPECT_EQ(r.exitCode, 2) << broken;
    EXPECT_TRUE(contains(r.error, map)) << r.error;
  }
}

TEST_F(RunnerTest, AScriptPointingAtAMissingElementStopsAtItsLine) {
  scene("Start", probe());
  std::string script = file("ui.txt", "0.5 tap Space\n# nothing called so\n1 tap @Nowhere\n");
  RunResult r = run({"--scene", "Start", "--input", script, "--frames", "120", "--dump", "-"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.error, script + ":3: no active UI element named 'Nowhere' in scene Start");
  // The tap is due at 1 s, the start of frame 61, so 60 frames are complete when the run stops.
  EXPECT_EQ(r.frames, 60);
  // A run stopped by an error yields no dump, even though one was asked for; a run that merely
  // misses its --until event still does.
  EXPECT_TRUE(r.dump.empty());
}

}  // namespace
}  // namespace leap::test
