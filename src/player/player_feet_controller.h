// PlayerFeetController: the feet sensor of the player (tag "PlayerFeet"), a trigger under the feet. Its contact
// enter, stay and exit go to the player's ground-contact handlers, which count colliders tagged "Physics".
// Platforms, trampolines and standing blocks look for its tag.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class PlayerController;

class PlayerFeetController final : public ComponentT<PlayerFeetController> {
 public:
  LEAP_TYPE(PlayerFeetController)

  Ref<Entity> player;                      // the player root, set in the template
  Ref<PlayerController> playerController;  // taken from `player` at creation

  static void describe(TypeBuilder<PlayerFeetController>& t);

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerStay2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace leap
