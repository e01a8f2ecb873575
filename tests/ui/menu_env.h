// The game's menu scene (data/scenes/MenuScene.xml with the game's templates and art) on a headless engine, with
// stand-ins for the scenes it leaves to ("GameScene", "LoadGame"), a fresh preference store, and the outside
// addresses the menu would open collected instead of handed to a browser.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/static_strings.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/ui/all.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "support/headless_engine.h"
#include "support/test_world.h"
#include "ui/level_button.h"
#include "ui/menu_helpers.h"
#include "ui/start_game.h"

namespace leap::test {

class MenuEnv : public ::testing::Test {
 protected:
  static constexpr const char* kStandInMap =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"4\" height=\"2\" "
      "tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"2\">\n"
      " <layer id=\"1\" name=\"ground\" width=\"4\" height=\"2\"><data encoding=\"csv\">0,0,0,0,0,0,0,0</data></layer>\n"
      " <objectgroup id=\"2\" name=\"player\"><object id=\"1\" name=\"start\" x=\"16\" y=\"0\" width=\"16\" "
      "height=\"16\"/></objectgroup>\n"
      "</map>\n";

  void SetUp() override {
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    namespace fs = std::filesystem;
    data = freshDir("menu");
    const std::error_code ec =
        linkGameData(data, {"sprites", "fonts", "music", "sounds", "templates"}, "MenuScene");
    ASSERT_FALSE(ec) << "setting up " << data << ": " << ec.message();
    for (const char* stand : {"GameScene", "LoadGame"})
      std::ofstream(fs::path(data) / "scenes" / (std::string(stand) + ".xml"))
          << "<scene><entity name=\"" << stand << "StandIn\"/></scene>\n";
    // The menu starts only a level whose map it could build: a small one with a player stands in for each.
    fs::create_directories(fs::path(data) / "maps");
    for (int level = 1; level <= StaticStrings::LevelsCount; ++level)
      std::ofstream(fs::path(data) / "maps" / ("level" + std::to_string(level) + ".tmx")) << kStandInMap;

    std::string err;
    engine = headlessEngine(data, data + "/save", &err);
    ASSERT_TRUE(engine) << err;
    world().onSceneLoaded = [this](const std::string& name) { loaded.push_back(name); };
    savedOpener = menu::UrlOpener;
    menu::UrlOpener = [this](const std::string& url, Log*) {
      opened.push_back(url);
      return true;
    };
  }
  void TearDown() override {
    menu::UrlOpener = savedOpener;
    engine.reset();
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  World& world() { return engine->world(); }
  Prefs& prefs() { return *world().services().prefs; }
  void store(const std::string& key, int v) { prefs().setInt(key, v); }
  int stored(const std::string& key) { return prefs().getInt(key); }
  void storeLevel(const std::string& key, int level, int v) { store(StaticStrings::LevelKey(key, level), v); }

  // Loads the menu scene at once (StartGame's creation runs) without stepping a frame.
  void load() {
    std::string err;
    ASSERT_TRUE(world().loadSceneNow("MenuScene", &err)) << err;
  }
  // Loads the menu and steps `n` frames (the first runs every start; the strip is complete after it).
  void open(int n = 2) {
    load();
    frames(n);
  }
  // Opens the menu a second time in the run: the level selection rather than the main menu.
  void openLater(int n = 2) {
    GameManager::Instance().firstStart = false;
    open(n);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  // By path from a top-level entity, inactive ones included (World::find sees active entities only).
  Entity* find(const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (Entity* root : world().roots())
      if (root->name == first && !root->destroyed())
        return slash == std::string::npos ? root : root->find(path.substr(slash + 1));
    return nullptr;
  }
  StartGame* menuController() { return menu::menuController(world()); }
  static bool shown(const Entity* e) { return e && e->activeInHierarchy() && e->localScale().x > 0; }
  bool logHas(const std::string& needle) {
    for (auto& l : engine->log().lines())
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
  bool wentTo(const std::string& scene) const {
    for (auto& s : loaded)
      if (s == scene) return true;
    return false;
  }

  // The strip buttons by number (index 0 unused), after the strip is complete.
  std::vector<LevelButton*> stripButtons() {
    std::vector<LevelButton*> r(static_cast<size_t>(StaticStrings::LevelsCount) + 1, nullptr);
    for (Entity* e : world().findAllWithTag(menu::kStripButtonTag)) {
      auto* b = e->getComponent<LevelButton>();
      int n = b ? b->stripNumber() : 0;
      if (n >= 1 && n < static_cast<int>(r.size())) r[static_cast<size_t>(n)] = b;
    }
    return r;
  }

  std::string data;
  std::unique_ptr<Engine> engine;
  std::vector<std::string> loaded;  // scenes loaded since SetUp, in order
  std::vector<std::string> opened;  // outside addresses the menu asked to open
  menu::UrlOpenerFn savedOpener;
};

}  // namespace leap::test
