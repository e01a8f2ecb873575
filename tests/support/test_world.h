// A headless world for scenario tests: a log, a fixed clock, a seeded random
// generator and a data folder of the test's own (scenes and templates written
// by the test into a fresh temporary folder). A test that draws or loads sprites
// also gives it a gfx and an asset folder.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/assets/asset_library.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/world.h"

namespace leap::test {

inline std::string freshDir(const std::string& tag) {
  static std::mt19937_64 rng(std::random_device{}());
  auto dir = std::filesystem::temp_directory_path() /
             ("leapling-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(rng()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The clock every fixed-clock test world reads.
inline std::chrono::system_clock::time_point fixedNow() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
}

struct TestWorldOptions {
  std::string dataDir;           // empty: a fresh folder, removed with the world
  std::string dirTag = "world";  // names the fresh folder
  std::uint64_t seed = 1;
  bool withRandom = true;        // false: the world has no random generator
  bool fixedClock = true;        // false: the world reads the real clock
  Gfx* gfx = nullptr;            // not owned; must outlive the TestWorld
  std::string assetsDir;         // non-empty: the world gets an asset library on this folder (and `gfx`)
};

struct TestWorld {
  Log log{false};
  Random random;
  std::string dataDir;
  bool ownsDir = false;
  std::unique_ptr<AssetLibrary> assets;  // only with TestWorldOptions::assetsDir; outlives `world`
  std::unique_ptr<World> world;

  explicit TestWorld(std::string data = {}) : TestWorld(TestWorldOptions{.dataDir = std::move(data)}) {}
  explicit TestWorld(TestWorldOptions o)
      : random(o.seed), dataDir(o.dataDir.empty() ? freshDir(o.dirTag) : o.dataDir),
        ownsDir(o.dataDir.empty() || dataDir.find("leapling-world") != std::string::npos) {
    if (!o.assetsDir.empty()) assets = std::make_unique<AssetLibrary>(o.assetsDir, o.gfx, nullptr, &log);
    Services s;
    s.gfx = o.gfx;
    s.log = &log;
    s.random = o.withRandom ? &random : nullptr;
    s.assets = assets.get();
    s.dataDir = dataDir;
    if (o.fixedClock) s.now = fixedNow;
    world = std::make_unique<World>(s);
  }
  ~TestWorld() {
    world.reset();
    std::error_code ec;
    if (ownsDir) std::filesystem::remove_all(dataDir, ec);
  }

  void write(const std::string& relative, const std::string& text) {
    auto p = std::filesystem::path(dataDir) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Steps frames of 1/60 s.
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world->frame(dt);
  }
  // Steps until `seconds` of game time have passed (at the current time scale).
  void seconds(double s) {
    double end = world->time().time + s;
    while (world->time().time + 1e-9 < end) world->frame(1.0f / 60.0f);
  }
  bool logHas(const std::string& needle) const {
    for (auto& l : log.lines())
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
};

}  // namespace leap::test
