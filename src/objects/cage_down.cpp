#include "objects/cage_down.h"

#include "audio/game_sounds.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void cageDown::describe(TypeBuilder<cageDown>& t) {
  t.field("MakeCageDownSpeed", &cageDown::MakeCageDownSpeed)
      .state("rewardedvalue", &cageDown::rewardedvalue)
      .state("MakeCageDownNow", &cageDown::MakeCageDownNow)
      .op("MakeCageDown", &cageDown::MakeCageDown)
      .op("Destroy", &cageDown::Destroy);
}

void cageDown::awake() {
  if (Random* r = world().services().random) rewardedvalue = r->range(6, 12);
}

void cageDown::update() {
  if (!MakeCageDownNow) return;
  Vec3 p = entity().position();
  p.y -= MakeCageDownSpeed;
  entity().setPosition(p);
}

void cageDown::MakeCageDown() {
  if (Log* log = world().log()) log->line("MakeCageDown..");
  MakeCageDownNow = true;
  if (GameSounds* snd = GameManager::Instance().sounds(world())) snd->MakeCageDownSound();
  invoke("Destroy", 5);
}

void cageDown::Destroy() { world().destroy(&entity()); }

LEAP_COMPONENT(cageDown)

}  // namespace leap
