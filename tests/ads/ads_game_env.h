// Helpers for advert tests that run the shipped level 1 headless (support/shipped_game.h): the game's own
// components, reached by their places in the scene.
#pragma once

#include <string>

#include "ads/ads_controller.h"
#include "platform/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "ui/game_menus_controller.h"
#include "ui/hud_helpers.h"

namespace leap::test {

inline GameMenusController* hudOf(Engine& e) { return e.world().findObjectOfType<GameMenusController>(); }
inline AdsController* adsOf(Engine& e) { return AdsController::current(e.world()); }

inline Entity* badgeOf(Engine& e, const char* buttonTag) {
  Entity* b = e.world().findWithTag(buttonTag);
  return b ? b->find("Watch") : nullptr;
}

inline std::string textOf(Entity* root, const char* path) {
  Entity* t = root ? root->find(path) : nullptr;
  Text* text = t ? t->getComponent<Text>() : nullptr;
  return text ? text->text : std::string("<none>");
}

// Puts an offer of `amount` on a weapon's badge, as an air drop does.
inline void offer(Engine& e, const char* buttonTag, int amount) {
  Entity* badge = badgeOf(e, buttonTag);
  if (!badge) return;
  hud::setShown(badge, true);
  if (Entity* v = badge->find("value"))
    if (auto* t = v->getComponent<Text>()) t->text = "+" + std::to_string(amount);
}

// Taps a weapon's badge the way its button does.
inline void tapBadge(Engine& e, const char* op) {
  if (Entity* panel = e.world().find("GameMenusController/GUIS/MainGUI/WeaponsPanel")) panel->sendMessage(op);
}

}  // namespace leap::test
