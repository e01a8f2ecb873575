// The "hud" part of the state dump: the fills of the time, score and coin bars and the panels on screen, read
// from the level's GameMenusController.
#include "platform/base/json_out.h"
#include "platform/scene/dump_sections.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "ui/game_menus_controller.h"
#include "ui/hud_helpers.h"

namespace leap {
namespace {

// On screen: active, and neither it nor anything above it hidden by scale.
bool onScreen(const Entity* e) {
  if (!e || !e->activeInHierarchy()) return false;
  for (; e; e = e->parent())
    if (!hud::isShown(e)) return false;
  return true;
}

void bar(JsonOut& out, const char* name, const Ref<Image>& img) {
  out.key(name);
  if (const Image* i = img.get())
    out.value(i->fillAmount);
  else
    out.null();
}

bool dumpHud(World& w, JsonOut& out) {
  auto* hudc = w.findObjectOfType<GameMenusController>();
  if (!hudc) return false;
  const GameMenusController& h = *hudc;
  out.beginObject();
  out.key("bars");
  out.beginObject();
  bar(out, "time", h.TimeFrontImg);
  bar(out, "score", h.ScoreFrontImg);
  bar(out, "coins", h.coinsFrontImg);
  out.endObject();
  out.key("hudShown");
  out.value(onScreen(h.MainGUI.get()));
  // Panels by the field that holds them, in a fixed order so dumps compare line by line.
  const std::pair<const char*, const Ref<Entity>*> panels[] = {
      {"GetReadyGUI", &h.GetReadyGUI}, {"PauseGUI", &h.PauseGUI},
      {"TimeoutGUI", &h.TimeoutGUI},   {"StoreGUI", &h.StoreGUI},
      {"RateGUI", &h.RateGUI},         {"LoadingGUI", &h.LoadingGUI},
      {"HurryUpGUI", &h.HurryUpGUI},   {"LevelFinishGUI", &h.LevelFinishGUI}};
  out.key("openPanels");
  out.beginArray();
  for (const auto& [name, ref] : panels)
    if (onScreen(ref->get())) out.value(name);
  out.endArray();
  out.endObject();
  return true;
}

}  // namespace

LEAP_DUMP_SECTION("hud", dumpHud)

}  // namespace leap
