#include "harness/runner.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "app/game_systems.h"
#include "harness/input_recorder.h"
#include "harness/input_script.h"
#include "state/run_events.h"
#include "harness/device_input_sink.h"
#include "harness/script_player.h"
#include "harness/state_dump.h"
#include "config/static_strings.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine.h"
#include "platform/device/gfx.h"
#include "platform/base/log.h"
#include "platform/tmx/map_reader.h"
#include "platform/scene/world.h"
#include "platform/base/printable.h"
#include "state/game_context.h"
#include "state/game_manager.h"

namespace leap {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameScene = "GameScene";
constexpr double kFrameSeconds = 1.0 / 60.0;

bool sceneExists(const std::string& dataDir, const std::string& name) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(dataDir) / "scenes" / (name + ".xml"), ec);
}

std::string firstScene(const Options& o, const std::string& dataDir) {
  if (o.level || !o.map.empty()) return kGameScene;
  if (!o.scene.empty()) return o.scene;
  // The game starts in its start-up scene; a tree without it shows the engine demo.
  return sceneExists(dataDir, "LoadGame") ? "LoadGame" : "Demo";
}

// A fresh install for a headless run that names no save folder: the player's own progress is never read or
// changed by a test or a replay.
std::string makeTempSaveDir(std::string& err) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string templ = (base / "leapling-run-XXXXXX").string();
  if (!::mkdtemp(templ.data())) {
    err = "cannot make a temporary save folder in " + base.string() + " (" + std::strerror(errno) + ")";
    return {};
  }
  return templ;
}

// Puts the process-wide game state back as the run found it, whatever way the run ends.
struct GameStateWiring {
  std::function<StaticStrings::Time()> oldClock = StaticStrings::Clock;
  ~GameStateWiring() {
    StaticStrings::Clock = oldClock;
    StaticStrings::log = nullptr;
    GameManager::Instance().prefs = nullptr;
    GameManager::Instance().log = nullptr;
  }
};

struct TempDir {
  std::string path;
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

Runner::Runner(Options options) : o_(std::move(options)) {}

bool Runner::check(RunResult& r) {
  auto fail = [&](std::string msg) {
    r.exitCode = 2;
    r.error = std::move(msg);
    return false;
  };
  std::string dataDir = o_.dataDir.empty() ? Engine::findDataDir() : o_.dataDir;
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) return fail("--data " + printable(dataDir, 200) + ": no such folder");
  if ((o_.level || !o_.map.empty()) && !sceneExists(dataDir, kGameScene)) {
    std::string arg = o_.level ? "--level " + std::to_string(*o_.level) : "--map " + o_.map;
    return fail(arg + ": this build has no game scene yet (no scenes/" + kGameScene + ".xml in " + dataDir + ")");
  }
  if (!o_.scene.empty() && !sceneExists(dataDir, o_.scene))
    return fail("--scene " + printable(o_.scene) + ": no such scene (no scenes/" + printable(o_.scene) + ".xml in " + printable(dataDir, 200) + ")");
  if (o_.until.rfind("scene:", 0) == 0) {
    std::string name = o_.until.substr(6);
    if (!sceneExists(dataDir, name))
      return fail("--until " + o_.until + ": no such scene (no scenes/" + name + ".xml in " + dataDir + ")");
  }
  if (o_.level) {
    // The level builder reads level N from maps/levelN.tmx (data/templates/LevelBuilder.xml); a level this build
    // has no map for is refused here rather than started as an empty scene.
    const fs::path map = fs::path(dataDir) / "maps" / ("level" + std::to_string(*o_.level) + ".tmx");
    if (!fs::is_regular_file(map, ec))
      return fail("--level " + std::to_string(*o_.level) + ": this build has no map for level " +
                  std::to_string(*o_.level) + " (no " + map.string() + ")");
  }
  if (!o_.map.empty()) {
    const std::string shown = printable(o_.map, 200);
    if (!fs::exists(o_.map, ec)) return fail("--map " + shown + ": no such map file");
    if (!fs::is_regular_file(o_.map, ec)) return fail("--map " + shown + ": not a regular file");
    std::string err;
    if (!TmxMap::load(fs::absolute(o_.map, ec), &err)) return fail("--map " + err);
  }
  if (!o_.dump.empty() && o_.dump != "-") {
    fs::path parent = fs::absolute(o_.dump, ec).parent_path();
    if (!fs::is_directory(parent, ec)) return fail("--dump " + printable(o_.dump, 200) + ": the folder " + parent.string() +
                                                   " does not exist");
  }
  return true;
}

RunResult Runner::run() {
  RunResult r;
  InputScript script;
  if (!check(r)) return r;
  std::string err;
  if (!o_.input.empty() && !InputScript::load(o_.input, script, err)) {
    r.exitCode = 2;
    r.error = err;
    return r;
  }

  // Declared before the engine, so they outlive it and the callbacks it holds.
  bool started = false, reached = false;
  std::string untilScene = o_.until.rfind("scene:", 0) == 0 ? o_.until.substr(6) : "";
  TempDir tempSave;
  GameStateWiring wiring;

  EngineConfig cfg;
  cfg.headless = o_.headless;
  cfg.dataDir = o_.dataDir;
  cfg.saveDir = o_.saveDir;
  if (o_.headless && cfg.saveDir.empty()) {
    tempSave.path = makeTempSaveDir(err);
    if (tempSave.path.empty()) {
      r.exitCode = 2;
      r.error = err;
      return r;
    }
    cfg.saveDir = tempSave.path;
  }
  // A played or recorded script takes the headless seed unless told otherwise, so that a route plays the same
  // course in the window as headless (platform speeds and chain turns are drawn from it).
  const bool scripted = !o_.input.empty() || !o_.record.empty();
  cfg.seed = o_.seed.value_or(scripted ? 1 : 0);
  // A person's window opens as they left it; scripted runs and pictures get the size they name (or 1280x740).
  cfg.rememberWindow = !o_.headless && !o_.windowGiven && o_.input.empty() && o_.screenshot.empty();
  cfg.windowWidth = cfg.rememberWindow ? 0 : o_.windowWidth;
  cfg.windowHeight = cfg.rememberWindow ? 0 : o_.windowHeight;
  cfg.fullscreen = o_.fullscreen;
  cfg.keepLastFrame = !o_.screenshot.empty();
  cfg.echoLog = o_.verbose;
  // The command line's choices for the game's scenes; declared before the engine, which only points at it.
  GameContext context;
  context.developerMode = o_.dev;
  if (!o_.map.empty()) {
    std::error_code ec;
    context.mapOverride = fs::absolute(o_.map, ec).string();
  }
  cfg.app = &context;
  auto engine = Engine::create(cfg, &err);
  if (!engine) {
    r.exitCode = 2;
    r.error = err;
    return r;
  }
  World& world = engine->world();
  if (!o_.ads.empty()) {
    AdsBehaviour behaviour;
    if (!parseAdsSpec(o_.ads, behaviour, err)) {
      r.exitCode = 2;
      r.error = "--ads " + printable(o_.ads) + ": " + err;
      return r;
    }
    engine->ads().setBehaviour(behaviour);
  }

  std::string scene = firstScene(o_, world.services().dataDir);
  InputRecorder* recorder = nullptr;
  if (!o_.record.empty()) {
    std::string header = "input of leapling " +
                         (o_.level ? "--level " + std::to_string(*o_.level)
                                   : !o_.map.empty() ? "--map " + o_.map : "--scene " + scene) +
                         "; replay with --headless --input " + o_.record;
    auto rec = InputRecorder::open(o_.record, world, engine->input(), header, err);
    if (!rec) {
      r.exitCode = 2;
      r.error = "--record " + err;
      return r;
    }
    recorder = rec.get();
    // First of the systems, so it sees each pointer before the game's event system acts on it.
    engine->addSystem(std::move(rec));
  }
  installGameSystems(*engine);

  Entity* eventsEntity = world.create("RunEvents");
  world.dontDestroyOnLoad(eventsEntity);
  auto* events = eventsEntity->addComponent<RunEvents>();
  events->listener = [&](RunEvent e) {
    if (o_.until == runEventName(e)) reached = true;
  };
  auto previousOnLoaded = world.onSceneLoaded;
  world.onSceneLoaded = [&, previousOnLoaded](const std::string& name) {
    if (previousOnLoaded) previousOnLoaded(name);
    // The first scene's own load is the start of the run, not an event in it.
    if (started && name == untilScene) reached = true;
  };
  if (onSetup) onSetup(*engine);

  if (o_.level) GameManager::Instance().CurrentLevel = *o_.level;
  if (!world.loadSceneNow(scene, &err)) {
    r.exitCode = 2;
    r.error = err;
    r.errorLogged = true;  // World::error echoes errors to stderr
    return r;
  }
  started = true;

  // A device plays the script through the window's own events; its frames are fixed 1/60 s of game time, as
  // headless, so the script plays the same whatever the machine's speed.
  std::unique_ptr<DeviceInputSink> device;
  if (!o_.inputVia.empty() && !(device = makeDeviceInputSink(o_.inputVia, *engine, err))) {
    r.exitCode = 2;
    r.error = "--input-via " + o_.inputVia + ": " + err;
    return r;
  }
  const bool fixedFrames = o_.headless || device;
  std::optional<ScriptPlayer> player;
  if (!o_.input.empty()) {
    player.emplace(script, *engine, device.get());
    player->hero = []() -> std::optional<Vec2> {
      Entity* hero = GameManager::Instance().player.get();
      if (!hero) return std::nullopt;
      Vec3 p = hero->position();
      return Vec2{p.x, p.y};
    };
  }
  const double start = world.time().unscaledTime;
  if (recorder) recorder->setStart(start);

  const bool hasUntil = !o_.until.empty();
  const bool bounded = o_.headless || o_.frames || o_.seconds || hasUntil || player;
  if (!bounded) {
    engine->run();
  } else {
    int64_t frameLimit = -1;  // headless: frames; windowed: -1 unless --frames
    if (o_.frames) frameLimit = *o_.frames;
    else if (o_.seconds && fixedFrames) frameLimit = static_cast<int64_t>(std::ceil(*o_.seconds * 60.0 - 1e-7));
    else if (o_.headless) frameLimit = hasUntil ? kDefaultUntilFrames : kDefaultFrames;
    else if (device && hasUntil) frameLimit = kDefaultUntilFrames;
    auto limitReached = [&] {
      if (frameLimit >= 0) return r.frames >= frameLimit;
      if (o_.seconds) return world.time().unscaledTime - start + 1e-9 >= *o_.seconds;
      return false;
    };
    auto last = std::chrono::steady_clock::now();
    while (!reached && !limitReached() && !engine->quitRequested()) {
      double runTime = fixedFrames ? static_cast<double>(r.frames) * kFrameSeconds : world.time().unscaledTime - start;
      if (device) device->beginFrame();
      if (player && !player->applyDue(runTime, err)) {
        r.exitCode = 2;
        r.error = err;
        return r;
      }
      float dt = static_cast<float>(kFrameSeconds);
      if (fixedFrames && o_.realTime && !o_.headless) {
        // A sound capture hears the run as a player would: frame n is not drawn before n / 60 s.
        std::this_thread::sleep_until(last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(double(r.frames) * kFrameSeconds)));
      } else if (!fixedFrames) {
        auto now = std::chrono::steady_clock::now();
        dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
      }
      if (onFrameStart) onFrameStart(*engine, r.frames);
      engine->frame(dt);
      ++r.frames;
      if (onFrame) onFrame(*engine, r.frames);
    }
  }
  r.untilReached = reached;
  r.exitCode = hasUntil && !reached ? 1 : 0;
  // A route that stopped short usually waited for the hero at a place it never got to: say which line.
  if (r.exitCode == 1 && player && !player->finished())
    r.error = "--until " + o_.until + " not reached; " + player->waitingFor();
  if (recorder && !recorder->finish(err)) {
    r.exitCode = 2;
    r.error = "--record " + printable(o_.record, 200) + ": cannot write the script (" + err + ")";
    return r;
  }

  if (!o_.dump.empty()) {
    r.dump = writeStateDump(world, r.frames);
    r.dump += '\n';
    if (o_.dump != "-") {
      std::ofstream out(o_.dump, std::ios::binary | std::ios::trunc);
      out << r.dump;
      out.close();
      if (!out) {
        r.exitCode = 2;
        r.error = "--dump " + printable(o_.dump, 200) + ": cannot write the file (" + std::strerror(errno) + ")";
        return r;
      }
    }
  }
  if (!o_.screenshot.empty() && !engine->gfx().savePng(o_.screenshot, &err)) {
    r.exitCode = 1;
    r.error = "--screenshot " + o_.screenshot + ": " + err;
  }
  return r;
}

}  // namespace leap
