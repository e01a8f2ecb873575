/*
 * Picks a name prefix from the current level once, at start, and swaps each sprite on or below the
 * object for its prefixed twin from the asset library.
 */
#include "objects/world_look.h"

#include <string>

#include "platform/assets/asset_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void WorldLook::describe(TypeBuilder<WorldLook>&) {}

std::string_view WorldLook::prefixFor(int level) {
  if (level < 1) return "";
  // Tested before the ranges, so level 40 gives "c_" and not "w2_", while 41 gives "w3_".
  if (level % 10 == 0) return "c_";
  if (level <= 20) return "";
  if (level <= 40) return "w2_";
  if (level <= 60) return "w3_";
  if (level <= 80) return "w4_";
  return "";
}

void WorldLook::start() {
  const std::string_view prefix = prefixFor(GameManager::Instance().CurrentLevel);
  AssetLibrary* lib = world().services().assets;
  if (prefix.empty() || !lib) return;
  for (SpriteRenderer* r : entity().getComponentsInChildren<SpriteRenderer>(true)) {
    const Sprite* plain = r->sprite;
    if (!plain) continue;
    const size_t slash = plain->name.find('/');
    if (slash == std::string::npos) continue;
    // The prefix goes in after the first slash: at level 25 "tiles/grass" becomes
    // "tiles/w2_grass".
    const std::string name =
        plain->name.substr(0, slash + 1) + std::string(prefix) + plain->name.substr(slash + 1);
    std::string err;  // a frame the world does not redraw keeps its plain look
    if (const Sprite* own = lib->sprite(name, err)) r->setSprite(own);
  }
}

LEAP_COMPONENT(WorldLook)

}  // namespace leap
