// The "player" part of the state dump: every field of the hero's controller, his motion, and the sprite he
// shows as "frameSet:index" (the frame set by its field name, the index into its row), so a replay can tell
// a walk cycle from a pose without knowing the sheet's sprite names.
#include <string>

#include "platform/base/json_out.h"
#include "platform/scene/dump_sections.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace leap {
namespace {

std::string shownSprite(const PlayerController& p) {
  const std::pair<const FrameSet*, const char*> sets[] = {
      {&p.idleFrames, "idleFrames"}, {&p.jumpFrames, "jumpFrames"}, {&p.squatFrames, "squatFrames"},
      {&p.shotFrames, "shotFrames"}, {&p.dieFrames, "dieFrames"},   {&p.walkFrames, "walkFrames"},
      {&p.swimFrames, "swimFrames"}};
  for (const auto& [set, name] : sets)
    if (set == p.currentFrameArray) return std::string(name) + ":" + std::to_string(p.currentFrameIndex);
  return {};
}

bool dumpPlayer(World& w, JsonOut& out) {
  for (Component* c : w.componentsOfType(PlayerController::staticType())) {
    if (!c || !c->isActiveAndEnabled()) continue;
    const auto& p = static_cast<const PlayerController&>(*c);
    out.beginObject();
    dumpComponentFields(p, out);
    dumpEntityMotion(p.entity(), out);
    const std::string sprite = shownSprite(p);
    out.key("sprite");
    if (sprite.empty())
      out.null();
    else
      out.value(sprite);
    out.endObject();
    return true;
  }
  return false;
}

}  // namespace

LEAP_DUMP_SECTION("player", dumpPlayer)

}  // namespace leap
