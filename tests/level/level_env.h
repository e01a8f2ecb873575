// A headless world for level tests: a fresh data folder holding the level map fixtures (maps/, tilesets/,
// scenes/) next to the game's own templates and project settings, and sprites from the game's sheets.
// The scene "LevelMap" is the map part of the game scene: camera, backgrounds and the level builder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/map_loader.h"
#include "platform/assets/asset_library.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "support/test_world.h"

namespace leap::test {

inline std::string levelFixtures() { return std::string(LEAPLING_TEST_FIXTURES) + "/maps"; }

struct LevelEnv {
  TestWorld tw;
  AssetLibrary assets{LEAPLING_SOURCE_DATA_DIR, nullptr, nullptr, &tw.log};
  std::string setupError;

  LevelEnv() {
    namespace fs = std::filesystem;
    GameManager::ResetInstanceForTests();
    const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    const fs::path data = tw.dataDir, fixtures = levelFixtures(), game = LEAPLING_SOURCE_DATA_DIR;
    std::error_code ec;
    for (const char* dir : {"maps", "tilesets", "scenes"}) fs::copy(fixtures / dir, data / dir, opts, ec);
    if (!ec) fs::copy(game / "templates", data / "templates", opts, ec);
    if (!ec) fs::copy(game / "project.xml", data / "project.xml", opts, ec);
    if (ec) setupError = "copying the fixtures: " + ec.message();
    world().services().assets = &assets;
    if (setupError.empty()) world().loadProjectSettings((data / "project.xml").string(), &setupError);
  }
  ~LevelEnv() {
    // GameManager's references point into this world.
    GameManager::ResetInstanceForTests();
  }

  World& world() { return *tw.world; }

  // Loads the "LevelMap" scene with the builder reading `maps` for levels 1, 2, ... and the main camera's
  // size set to `cameraSize`; the first frame then builds level `level`. Null (with a test failure) when the
  // scene does not load.
  MapLoader* build(std::vector<std::string> maps, int level = 1, float cameraSize = 5.5f) {
    MapLoader* loader = load(std::move(maps), cameraSize);
    if (!loader) return nullptr;
    GameManager::Instance().CurrentLevel = level;
    tw.frames(1);
    return loader;
  }
  MapLoader* load(std::vector<std::string> maps, float cameraSize = 5.5f) {
    std::string err;
    if (!setupError.empty() || !world().loadSceneNow("LevelMap", &err)) {
      ADD_FAILURE() << setupError << err;
      return nullptr;
    }
    if (Camera* cam = Camera::findMain(world())) cam->orthographicSize = cameraSize;
    auto* loader = world().findObjectOfType<MapLoader>();
    if (!loader) {
      ADD_FAILURE() << "the scene has no MapLoader";
      return nullptr;
    }
    loader->Maps.files = std::move(maps);
    return loader;
  }

  // Live top-level copies of a template, in creation order.
  std::vector<Entity*> copies(const std::string& templateName) {
    std::vector<Entity*> out;
    for (Entity* e : world().roots())
      if (e->name == templateName + "(Clone)" && !e->destroyed()) out.push_back(e);
    return out;
  }
  Entity* copyAt(const std::string& templateName, float x) {
    for (Entity* e : copies(templateName))
      if (std::abs(e->position().x - x) < 1e-4f) return e;
    return nullptr;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (auto& l : tw.log.lines())
      if (l.rfind("error: ", 0) == 0) out.push_back(l);
    return out;
  }
  bool logHas(std::initializer_list<std::string> needles) const {
    for (auto& l : tw.log.lines()) {
      bool all = true;
      for (auto& n : needles) all = all && l.find(n) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
};

}  // namespace leap::test
