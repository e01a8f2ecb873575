// Small helpers the menu scene's components share: the stored progress, the names the menu's parts find each
// other by, and opening outside addresses (store page, privacy policy).
#pragma once

#include <functional>
#include <string>

namespace leap {

class Entity;
class World;
class Log;
class Prefs;
class StartGame;

namespace menu {

// Names and tags the menu's parts meet by.
inline constexpr const char* kMenuController = "MenuController";
inline constexpr const char* kGameScene = "GameScene";
inline constexpr const char* kLoadGameScene = "LoadGame";
inline constexpr const char* kStripButtonName = "Tov_LevelButton";
inline constexpr const char* kStripButtonTag = "TovLevelBtns";
inline constexpr const char* kStripParentTag = "TovLevelsParent";
inline constexpr const char* kComingSoonTag = "ComingSoonLevels";
inline constexpr const char* kPrivacyPanel = "PrivacyPanel";

// The world's preference store, null where it has none.
Prefs* prefsOf(World& w);
// A stored integer; 0 when missing or when the world has no store.
int storedInt(World& w, const std::string& key);

// The highest unlocked level as the menu uses it: the stored value kept within 1 .. LevelsCount. A value outside
// (a damaged save) is reported in the log and left in the store untouched.
int highestUnlocked(World& w);

// The StartGame on the entity named "MenuController", null when the scene has none.
StartGame* menuController(World& w);

// The map the level builder reads for `level`: the --map stand-in when the run has one, else maps/levelN.tmx of
// the data folder.
std::string levelMapPath(World& w, int level);

// Shows the menu's loading overlay (GameManager.loadingGUIMenu), stops the menu music on "MenuController",
// sets CurrentLevel and loads the game scene at the end of the frame. A level whose map cannot be built (missing,
// broken, no player) is not started: the log gets the problem in full, the player a notice naming the level and
// the problem, and the menu stays as it is. True when the level starts.
bool startLevel(World& w, int level);

// Opens an outside address through the world's URL service (the desktop's browser in the window, nothing but a
// log line headless). A test may set UrlOpener to see what would be opened; when set it takes the place of the
// service.
using UrlOpenerFn = std::function<bool(const std::string& url, Log* log)>;
extern UrlOpenerFn UrlOpener;
bool openOutsideUrl(World& w, const std::string& url);
// The game's page in the store ("market://details?id=" and the package identifier).
std::string storePageUrl(World& w);

}  // namespace menu
}  // namespace leap
