/*
 * Relays the contacts of a trigger box to the player's controller, after copying the shape of the
 * player's body box onto its own at creation.
 */
#include "player/player_trigger_controller.h"

#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace leap {

void PlayerTriggerController::describe(TypeBuilder<PlayerTriggerController>& t) {
  t.field("player", &PlayerTriggerController::player)
      .state("playerController", &PlayerTriggerController::playerController)
      .state("coll", &PlayerTriggerController::coll);
}

void PlayerTriggerController::awake() {
  Entity* p = player.get();
  if (!p) {
    // After this error both references stay empty and contacts are ignored.
    world().error("PlayerTriggerController on \"" + entity().name + "\": no player set");
    return;
  }
  playerController = p->getComponent<PlayerController>();
  coll = getComponent<BoxCollider2D>();
  BoxCollider2D* mine = coll.get();
  const BoxCollider2D* body = p->getComponent<BoxCollider2D>();
  // The shape is copied once and only if both boxes exist; a later change to the body's size or
  // offset does not reach this box from here.
  if (mine && body) {
    mine->size = body->size;
    mine->offset = body->offset;
  }
}

void PlayerTriggerController::onTriggerEnter2D(Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerEnter2D(other);
}

void PlayerTriggerController::onTriggerExit2D(Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerExit2D(other);
}

LEAP_COMPONENT(PlayerTriggerController)

}  // namespace leap
