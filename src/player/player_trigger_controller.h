// PlayerTriggerController: the body sensor of the player, a trigger box over the body. At creation it takes
// the size and offset of the player root's box collider, so it always matches the body; its contact enter and
// exit go to the player's TriggerEnter2D / TriggerExit2D. No per-frame work.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class PlayerController;
class BoxCollider2D;

class PlayerTriggerController final : public ComponentT<PlayerTriggerController> {
 public:
  LEAP_TYPE(PlayerTriggerController)

  Ref<Entity> player;                      // the player root, set in the template
  Ref<PlayerController> playerController;  // taken from `player` at creation
  Ref<BoxCollider2D> coll;                 // its own box

  static void describe(TypeBuilder<PlayerTriggerController>& t);

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace leap
