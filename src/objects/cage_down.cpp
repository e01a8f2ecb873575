/*
 * Runs the fall of a cage: awake draws the reward, MakeCageDown raises a flag and schedules
 * Destroy, and update lowers the entity while that flag is set.
 */
#include "objects/cage_down.h"

#include "audio/game_sounds.h"
#include "objects/object_links.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/world.h"

namespace leap {

void cageDown::describe(TypeBuilder<cageDown>& t) {
  t.field("MakeCageDownSpeed", &cageDown::MakeCageDownSpeed)
      .state("rewardedvalue", &cageDown::rewardedvalue)
      .state("MakeCageDownNow", &cageDown::MakeCageDownNow)
      .op("MakeCageDown", &cageDown::MakeCageDown)
      .op("Destroy", &cageDown::Destroy);
}

void cageDown::awake() {
  // The upper bound is passed as one past the largest reward, so 11 can still be drawn. Without a
  // random service the default of 6 stays.
  if (Random* r = world().services().random) rewardedvalue = r->range(kMinReward, kMaxReward + 1);
}

void cageDown::update() {
  // Per frame as the drop was tuned, but still while the game is paused.
  if (!MakeCageDownNow || world().timeScale() == 0) return;
  Vec3 p = entity().position();
  // Not scaled by frame time: 0.1 a frame is 6 units a second at 60 frames and 3 at 30.
  p.y -= MakeCageDownSpeed;
  entity().setPosition(p);
}

void cageDown::MakeCageDown() {
  if (Log* log = world().log()) log->line("MakeCageDown..");
  MakeCageDownNow = true;
  if (GameSounds* snd = objects::sounds(world())) snd->MakeCageDownSound();
  invoke("Destroy", kLifeSeconds);
}

void cageDown::Destroy() { world().destroy(&entity()); }

LEAP_COMPONENT(cageDown)

}  // namespace leap
