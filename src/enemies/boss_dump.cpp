// The "boss" part of the state dump, present only while a level holds a boss: the boss's common enemy fields
// (lives, started, paused, ...), what its boss component has done (fight begun, death handled, level end shown)
// and its motion, so a route can be checked against the fight.
#include "enemies/enemy_boss_base.h"
#include "enemies/enemy_controller_base.h"
#include "platform/base/json_out.h"
#include "platform/scene/dump_sections.h"
#include "platform/scene/world.h"

namespace leap {
namespace {

bool dumpBoss(World& w, JsonOut& out) {
  for (Component* c : w.componentsOfType(EnemyBossBase::staticType())) {
    if (!c || c->destroyed()) continue;
    const auto& b = static_cast<const EnemyBossBase&>(*c);
    out.beginObject();
    out.key("name");
    out.value(b.entity().name);
    dumpComponentFields(b, out);
    if (const auto* e = b.entity().getComponent<EnemyControllerBase>()) {
      out.key("enemy");
      out.beginObject();
      dumpComponentFields(*e, out);
      out.endObject();
    }
    dumpEntityMotion(b.entity(), out);
    out.endObject();
    return true;
  }
  return false;
}

}  // namespace

LEAP_DUMP_SECTION("boss", dumpBoss)

}  // namespace leap
