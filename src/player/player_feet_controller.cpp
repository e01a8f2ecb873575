/*
 * Passes the feet sensor's contact events on to the player's controller, which it looks up once at
 * creation and which does all the counting.
 */
#include "player/player_feet_controller.h"

#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace leap {

void PlayerFeetController::describe(TypeBuilder<PlayerFeetController>& t) {
  t.field("player", &PlayerFeetController::player).state("playerController", &PlayerFeetController::playerController);
}

void PlayerFeetController::awake() {
  Entity* p = player.get();
  // Without a player the error is reported once and playerController stays empty, so the handlers
  // below do nothing.
  if (!p) {
    world().error("PlayerFeetController on \"" + entity().name + "\": no player set");
    return;
  }
  playerController = p->getComponent<PlayerController>();
}

void PlayerFeetController::onTriggerEnter2D(Collider2D& other) {
  // Tags are not filtered here; the receiving method ignores colliders not tagged "Physics".
  if (PlayerController* pc = playerController.get()) pc->TriggerEnter2DPlayerFeet(other);
}

void PlayerFeetController::onTriggerStay2D(Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerStay2DPlayerFeet(other);
}

void PlayerFeetController::onTriggerExit2D(Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerExit2DPlayerFeet(other);
}

LEAP_COMPONENT(PlayerFeetController)

}  // namespace leap
