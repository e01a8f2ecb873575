// A level whose map cannot be built (missing, broken, without a player) is never started as an empty scene: the
// level selection refuses it with a notice naming the level and the problem, and a game scene that meets one
// (a run of --level or --map, a skip to the next level) goes back to the level selection with the same notice.
// Nothing saved is touched. The game's data is staged in a folder of the test's own, its maps replaced where a
// case needs a bad one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "config/static_strings.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "state/game_manager.h"
#include "support/shipped_game.h"
#include "support/test_world.h"
#include "ui/level_button.h"
#include "ui/toast_controller.h"

namespace leap::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Level 1's map with its player taken out: the layer stays, empty.
std::string withoutPlayer() {
  const std::string map = readFile(fs::path(LEAPLING_SOURCE_DATA_DIR) / "maps" / "level1.tmx");
  return std::regex_replace(map, std::regex(R"((<objectgroup[^>]*name="player"[^>]*>)[\s\S]*?(</objectgroup>))"),
                            "$1\n $2");
}

// The shipped data, linked, with maps/ of its own: every shipped map linked but those `replaced` (a file's text,
// or nothing to leave it out).
struct Stage {
  fs::path root = freshDir("unbuildable-stage");
  explicit Stage(const std::map<std::string, std::optional<std::string>>& replaced) {
    const fs::path data = LEAPLING_SOURCE_DATA_DIR;
    // The map reader keeps a map's tilesets inside the data folder, links followed: those two are copies.
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename() != "maps" && e.path().filename() != "tilesets")
        fs::create_directory_symlink(e.path(), root / e.path().filename());
    fs::copy(data / "tilesets", root / "tilesets", fs::copy_options::recursive);
    fs::create_directories(root / "maps");
    for (const auto& e : fs::directory_iterator(data / "maps")) {
      const std::string name = e.path().filename().string();
      if (!replaced.count(name)) fs::copy_file(e.path(), root / "maps" / name);
    }
    for (const auto& [name, text] : replaced)
      if (text) std::ofstream(root / "maps" / name, std::ios::binary) << *text;
  }
  ~Stage() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string dir() const { return root.string(); }
};

// What the player has saved before the run; every key must hold its value after it.
const std::vector<std::pair<std::string, int>>& savedProgress() {
  static const std::vector<std::pair<std::string, int>> saved = {
      {StaticStrings::PrefsMaxUnlockedLvl, 6},
      {StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, 2), 1},
      {StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, 3), 1},
      {StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, 4), 1},
      {StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, 5), 1},
      {StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, 6), 1},
      {StaticStrings::LevelKey(StaticStrings::PrefsStars, 1), 2},
      {StaticStrings::LevelKey(StaticStrings::PrefsPoints, 1), 6100},
      {StaticStrings::PrefsCoins, 77},
      {StaticStrings::PrefsCookiesDialogDisplayed, 1},
  };
  return saved;
}

struct Seen {
  std::vector<std::string> scenes;   // each scene as it first shows, in order
  std::vector<std::string> notices;  // the text of each toast put up
  std::vector<std::string> log;
  bool levelSelectShown = false;  // the level strip's view on screen in the menu at the last frame
};

class UnbuildableLevels : public ShippedGameTest<> {
 protected:
  void SetUp() override {
    ShippedGameTest<>::SetUp();
    std::string err;
    std::unique_ptr<Prefs> prefs = Prefs::open(saveDir, nullptr, &err);
    ASSERT_TRUE(prefs) << err;
    for (const auto& [key, value] : savedProgress()) prefs->setInt(key, value);
    ASSERT_TRUE(prefs->flush());
  }

  void expectProgressKept() {
    std::string err;
    std::unique_ptr<Prefs> prefs = Prefs::open(saveDir, nullptr, &err);
    ASSERT_TRUE(prefs) << err;
    for (const auto& [key, value] : savedProgress()) EXPECT_EQ(prefs->getInt(key), value) << key;
  }

  // A run; at frame `tapFrame` (when > 0) the strip button of level `tapLevel` is tapped.
  Seen play(std::vector<std::string> args, int tapLevel = 0, int64_t tapFrame = 0) {
    Seen seen;
    auto watch = [&](Engine& engine, int64_t frame) {
      World& w = engine.world();
      if (seen.scenes.empty() || seen.scenes.back() != w.sceneName()) seen.scenes.push_back(w.sceneName());
      for (ToastController* t : w.findObjectsOfType<ToastController>()) {
        Entity* e = t->text.get();
        Text* text = e ? e->getComponentInChildren<Text>(true) : nullptr;
        if (text && (seen.notices.empty() || seen.notices.back() != text->text)) seen.notices.push_back(text->text);
      }
      if (Entity* strip = w.find("Canvas/Tov_LevelSelectGUI")) seen.levelSelectShown = strip->localScale().x > 0;
      if (frame == tapFrame)
        for (Component* c : w.componentsOfType(LevelButton::staticType()))
          if (auto* b = static_cast<LevelButton*>(c); b && b->stripNumber() == tapLevel) {
            b->LoadLevel_Tov();
            break;
          }
      if (Log* log = w.log()) seen.log = log->lines();
    };
    run(args, watch);
    return seen;
  }
};

bool logHas(const Seen& s, std::initializer_list<std::string> needles) {
  for (const std::string& l : s.log) {
    bool all = true;
    for (const std::string& n : needles) all = all && l.find(n) != std::string::npos;
    if (all) return true;
  }
  return false;
}

struct MenuCase {
  const char* name;
  int level;
  std::optional<std::string> map;  // the level's map file, or none
  const char* notice;
  const char* logged;  // in the log line that names the file
};

TEST_F(UnbuildableLevels, TheLevelSelectionRefusesAMapItCannotBuildAndSaysWhy) {
  const std::vector<MenuCase> cases = {
      {"missing", 3, std::nullopt, "Level 3 cannot be played: its map is missing.", "no such map file"},
      {"broken", 4, readFile(fs::path(LEAPLING_SOURCE_DATA_DIR) / "maps" / "level1.tmx").substr(0, 400),
       "Level 4 cannot be played: its map is broken.", "level4.tmx"},
      {"no player", 5, withoutPlayer(), "Level 5 cannot be played: its map has no player.", "holds no object"},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = "level" + std::to_string(c.level) + ".tmx";
    Stage stage({{file, c.map}});
    const Seen seen = play({"--data", stage.dir(), "--scene", "MenuScene", "--seconds", "3"}, c.level, 60);
    EXPECT_EQ(seen.scenes, std::vector<std::string>{"MenuScene"}) << "the level was started";
    EXPECT_EQ(seen.notices, std::vector<std::string>{c.notice});
    EXPECT_TRUE(logHas(seen, {"error: ", file, c.logged, "the level is not started"}));
    expectProgressKept();
  }
}

TEST_F(UnbuildableLevels, AGoodMapStillStartsFromTheLevelSelection) {
  Stage stage({{"level3.tmx", std::nullopt}});
  const Seen seen = play({"--data", stage.dir(), "--scene", "MenuScene", "--seconds", "3"}, 2, 60);
  EXPECT_EQ(seen.scenes, (std::vector<std::string>{"MenuScene", "GameScene"}));
  EXPECT_TRUE(seen.notices.empty());
  expectProgressKept();
}

TEST_F(UnbuildableLevels, AGameSceneWithoutAPlayerGoesBackToTheLevelSelection) {
  Stage stage({{"level6.tmx", withoutPlayer()}});
  const Seen seen = play({"--data", stage.dir(), "--level", "6", "--seconds", "3"});
  // The game scene's builder gives up in its first frame, so the menu is the scene the first frame ends in.
  EXPECT_EQ(seen.scenes, std::vector<std::string>{"MenuScene"});
  EXPECT_EQ(seen.notices, std::vector<std::string>{"Level 6 cannot be played: its map has no player."});
  EXPECT_TRUE(seen.levelSelectShown) << "the menu opened on the main menu, not the level selection";
  EXPECT_TRUE(logHas(seen, {"error: ", "level6.tmx", "layer 'player'", "no object"}));
  EXPECT_TRUE(GameManager::Instance().unbuildableLevelMessage.empty()) << "the notice is shown once";
  expectProgressKept();
}

TEST_F(UnbuildableLevels, AMapOnTheCommandLineWithoutAPlayerGoesBackToo) {
  const fs::path dir = freshDir("unbuildable-map");
  fs::copy(fs::path(LEAPLING_SOURCE_DATA_DIR) / "tilesets", dir / "tilesets", fs::copy_options::recursive);
  fs::create_directories(dir / "maps");
  std::ofstream(dir / "maps" / "empty.tmx", std::ios::binary) << withoutPlayer();
  const Seen seen = play({"--map", (dir / "maps" / "empty.tmx").string(), "--seconds", "3"});
  EXPECT_EQ(seen.scenes, std::vector<std::string>{"MenuScene"});
  ASSERT_EQ(seen.notices.size(), 1u);
  EXPECT_NE(seen.notices[0].find("cannot be played: its map has no player."), std::string::npos) << seen.notices[0];
  expectProgressKept();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace leap::test
