// PlayerController: the key map (a gamepad arrives as the same keys) and the developer keys.
#include "config/static_strings.h"
#include "platform/device/input.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace leap {

void PlayerController::KeyboardKeys() {
  const Input* in = world().services().input;
  if (!in) return;
  // Releases first, so a key tapped within one frame still ends what it started.
  if (in->getKeyUp(Key::Left)) CancelWalk();
  if (in->getKeyUp(Key::Right)) CancelWalk();
  if (in->getKeyUp(Key::Down)) CancelWalk();
  if (in->getKeyUp(Key::Space)) cancelCanIncreaseJump();
  if (in->getKeyUp(Key::Z)) {
    CancelRunFast();
    canShotNow = true;
  }
  if (growingUp) return;
  if (in->getKeyDown(Key::Left)) StartWalk(true);
  if (in->getKeyDown(Key::Right)) StartWalk(false);
  if (in->getKeyDown(Key::Down)) Squat();
  if (in->getKeyDown(Key::Space)) Jump();
  if (in->getKeyDown(Key::X)) Shot();
  // C, V and B belong to the weapon panel (tov_btn), which reads them every physics step.
}

void PlayerController::DevelopmentKeys() {
  if (const Input* in = world().services().input) {
    ShiftClicked = in->getKey(Key::LShift);
    AlttClicked = in->getKey(Key::LAlt);
    for (bool on : {true, false}) {
      if (on ? !ShiftClicked : !AlttClicked) continue;
      if (in->getKeyDown(Key::P)) StaticStrings::playerprotected = on;
      if (in->getKeyDown(Key::F)) StaticStrings::playerFaster = on;
      if (in->getKeyDown(Key::S)) StaticStrings::playersmaller = on;
    }
  }
  isProtected = StaticStrings::playerprotected;
  if (StaticStrings::playerFaster)
    RunFastest();
  else
    CancelRunFast();
  float z = entity().localScale().z;
  entity().setLocalScale(StaticStrings::playersmaller ? Vec3{0.05f, 0.1f, z} : Vec3{0.9f, 0.55f, z});
}

}  // namespace leap
