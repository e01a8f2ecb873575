// A headless world for scenario tests: a log, a fixed clock, a seeded random
// generator and a data folder of the test's own (scenes and templates written
// by the test into a fresh temporary folder).
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/world.h"

namespace leap::test {

inline std::string freshDir(const std::string& tag) {
  static std::mt19937_64 rng(std::random_device{}());
  auto dir = std::filesystem::temp_directory_path() /
             ("leapling-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(rng()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

struct TestWorld {
  Log log{false};
  Random random{1};
  std::string dataDir;
  std::unique_ptr<World> world;

  explicit TestWorld(std::string data = {}) : dataDir(data.empty() ? freshDir("world") : std::move(data)) {
    Services s;
    s.log = &log;
    s.random = &random;
    s.dataDir = dataDir;
    s.now = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); };
    world = std::make_unique<World>(s);
  }
  ~TestWorld() {
    world.reset();
    std::error_code ec;
    if (dataDir.find("leapling-world") != std::string::npos) std::filesystem::remove_all(dataDir, ec);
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
