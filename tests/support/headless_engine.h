// The whole engine without a window or a sound card, for tests that run the game's frame loop, and the data
// folders such tests start it on.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>

#include "platform/engine.h"

namespace leap::test {

// A headless engine on `dataDir` saving into `saveDir`; null with `err` set when it cannot start.
inline std::unique_ptr<Engine> headlessEngine(const std::string& dataDir, const std::string& saveDir,
                                              std::string* err) {
  EngineConfig cfg;
  cfg.headless = true;
  cfg.dataDir = dataDir;
  cfg.saveDir = saveDir;
  return Engine::create(cfg, err);
}

// Makes `dataDir` a data folder with the game's `folders` and project settings (linked, never written) and a
// copy of one of its scenes, so that the test can add scenes of its own next to it. Stops at the first failure.
inline std::error_code linkGameData(const std::string& dataDir, std::initializer_list<const char*> folders,
                                    const std::string& scene) {
  namespace fs = std::filesystem;
  const fs::path game = LEAPLING_SOURCE_DATA_DIR, data = dataDir;
  std::error_code ec;
  for (const char* dir : folders)
    if (!ec) fs::create_directory_symlink(game / dir, data / dir, ec);
  if (!ec) fs::create_symlink(game / "project.xml", data / "project.xml", ec);
  if (!ec) fs::create_directories(data / "scenes", ec);
  if (!ec) fs::copy_file(game / "scenes" / (scene + ".xml"), data / "scenes" / (scene + ".xml"), ec);
  return ec;
}

}  // namespace leap::test
