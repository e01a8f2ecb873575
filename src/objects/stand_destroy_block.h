// Stand_Destroy_Block: the crumbling block. Each landing of the player's feet on its top (Stand_Destroy_Block_Top)
// starts a wearing routine that shows the next damage frame every `changeFrameDelay` seconds while the player
// stays on it; after the last frame the block goes. Two landings in quick succession run two routines, so it
// wears twice as fast; one who steps off and back on goes on from the next frame. When it vanishes under the
// player, a running hero gets a small hop.
#pragma once

#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace leap {

class Collider2D;
class SpriteRenderer;

class Stand_Destroy_Block final : public ComponentT<Stand_Destroy_Block> {
 public:
  LEAP_TYPE(Stand_Destroy_Block)

  static constexpr float kHopSpeed = 3.8f;

  Ref<Entity> spriteObject;            // shows the damage
  std::vector<const Sprite*> sprites;  // frame 0 is the intact look
  float changeFrameDelay = 0.3f;

  static void describe(TypeBuilder<Stand_Destroy_Block>& t);

  void awake() override;
  void TriggerEnter2D(Collider2D& other);
  void TriggerExit2D(Collider2D& other);
  int frame() const { return currentFrame; }

 private:
  Routine updateState();
  // The block goes; a player standing on it drops (and a running one hops).
  void vanish();

  bool collidesWithPlayer = false;
  Ref<SpriteRenderer> render;
  int currentFrame = 1;
};

}  // namespace leap
