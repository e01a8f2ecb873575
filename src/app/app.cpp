#include "app/app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/command_line.h"
#include "app/game_systems.h"
#include "platform/engine.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/world.h"

namespace leap {

namespace {

std::string firstScene(const Options& o, const std::string& dataDir) {
  if (!o.scene.empty()) return o.scene;
  std::error_code ec;
  // The game starts in its start-up scene; a tree without it shows the engine demo.
  if (std::filesystem::is_regular_file(dataDir + "/scenes/LoadGame.xml", ec)) return "LoadGame";
  return "Demo";
}

}  // namespace

int runApp(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options o;
  std::string err;
  if (!parseCommandLine(args, o, err)) {
    std::fprintf(stderr, "leapling: %s\n", err.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts("leapling 0.1");
    return 0;
  }

  EngineConfig cfg;
  cfg.headless = o.headless;
  cfg.dataDir = o.dataDir;
  cfg.saveDir = o.saveDir;
  cfg.seed = o.seed.value_or(0);
  cfg.windowWidth = o.windowWidth;
  cfg.windowHeight = o.windowHeight;
  cfg.fullscreen = o.fullscreen;
  cfg.keepLastFrame = !o.screenshot.empty();
  cfg.echoLog = o.verbose;
  auto engine = Engine::create(cfg, &err);
  if (!engine) {
    std::fprintf(stderr, "leapling: %s\n", err.c_str());
    return 2;
  }
  installGameSystems(*engine, o);

  std::string scene = firstScene(o, engine->services().dataDir);
  if (!engine->world().loadSceneNow(scene, &err)) {
    std::fprintf(stderr, "leapling: %s\n", err.c_str());
    return 2;
  }

  const bool limited = o.frames || o.seconds;
  if (!o.headless && !limited) return engine->run();

  // A bounded run: fixed 1/60 s frames headless, real time in a window.
  const float step = 1.0f / 60.0f;
  int64_t frames = 0;
  auto last = std::chrono::steady_clock::now();
  auto done = [&] {
    if (engine->quitRequested()) return true;
    if (o.frames) return frames >= *o.frames;
    if (o.seconds) return engine->world().time().time - engine->world().time().sceneLoadTime + 1e-9 >= *o.seconds;
    return frames >= 600;  // headless without a limit: ten seconds
  };
  while (!done()) {
    float dt = step;
    if (!o.headless) {
      auto now = std::chrono::steady_clock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    engine->frame(dt);
    ++frames;
  }
  if (!o.screenshot.empty()) {
    if (!engine->gfx().savePng(o.screenshot, &err)) {
      std::fprintf(stderr, "leapling: --screenshot %s: %s\n", o.screenshot.c_str(), err.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace leap
