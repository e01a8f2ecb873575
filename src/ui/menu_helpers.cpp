/*
 * Shared steps of the menu: reading saved progress, finding a level's map, starting a level and
 * opening outside addresses. Services may be absent, and the functions then fall back to a default
 * or report an error. startLevel checks the map before it changes anything.
 */
#include "ui/menu_helpers.h"

#include <filesystem>

#include "config/static_strings.h"
#include "level/map_check.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/device/url_service.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "state/game_context.h"
#include "state/game_manager.h"
#include "ui/hud_helpers.h"
#include "ui/start_game.h"

namespace leap::menu {

// When set, it takes the place of the URL service in openOutsideUrl.
UrlOpenerFn UrlOpener;

Prefs* prefsOf(World& w) { return w.services().prefs; }

// Without a preference store this gives 0, which highestUnlocked treats like a fresh install.
int storedInt(World& w, const std::string& key) {
  Prefs* p = prefsOf(w);
  return p ? p->getInt(key) : 0;
}

int highestUnlocked(World& w) {
  const int stored = storedInt(w, StaticStrings::PrefsMaxUnlockedLvl);
  // At least 1, so the range stays valid even with no levels. With 60 levels, a stored 75 gives 60
  // and a stored -3 gives 1; the stored value itself is not corrected.
  const int last = StaticStrings::LevelsCount < 1 ? 1 : StaticStrings::LevelsCount;
  if (stored >= 1 && stored <= last) return stored;
  // 0 is a fresh install; anything else is a damaged save that the menu must survive.
  if (stored != 0)
    w.error("preference store: " + StaticStrings::PrefsMaxUnlockedLvl + " holds " + std::to_string(stored) +
            ", outside the levels 1.." + std::to_string(last) + "; the menu uses " +
            std::to_string(stored < 1 ? 1 : last));
  return stored < 1 ? 1 : last;
}

StartGame* menuController(World& w) {
  Entity* e = w.find(kMenuController);
  return e ? e->getComponent<StartGame>() : nullptr;
}

// A map override is used for every level number.
std::string levelMapPath(World& w, int level) {
  if (const std::string& mapOverride = GameContext::of(w).mapOverride; !mapOverride.empty()) return mapOverride;
  return (std::filesystem::path(w.services().dataDir) / "maps" / ("level" + std::to_string(level) + ".tmx")).string();
}

bool startLevel(World& w, int level) {
  // On failure the music, the overlay and CurrentLevel stay as they were, and the menu can go on.
  if (auto why = whyMapCannotBeBuilt(levelMapPath(w, level))) {
    w.error(why->detail + " (level " + std::to_string(level) + "); the level is not started");
    const std::string notice = "Level " + std::to_string(level) + " cannot be played: " + why->reason + ".";
    if (StartGame* menu = menuController(w)) menu->ShowNotice(notice);
    return false;
  }
  if (Entity* mc = w.find(kMenuController))
    if (auto* music = mc->getComponent<AudioSource>()) music->stop();
  GameManager& g = GameManager::Instance();
  // GameManager is shared, so its overlay reference may belong to another world, which must not be
  // touched.
  if (g.loadingGUIMenu.world() == &w)
    if (Entity* overlay = g.loadingGUIMenu.get()) {
      overlay->setActive(true);
      hud::setShown(overlay, true);
    }
  // Set before the load is asked for, so that the new scene's components read the chosen level.
  g.CurrentLevel = level;
  w.loadScene(kGameScene);
  return true;
}

bool openOutsideUrl(World& w, const std::string& url) {
  if (UrlOpener) return UrlOpener(url, w.log());
  if (UrlService* urls = w.services().urls) return urls->open(url);
  w.error("openUrl: no way to open \"" + url + "\" here");
  return false;
}

std::string storePageUrl(World& w) { return "market://details?id=" + w.services().packageId; }

}  // namespace leap::menu
