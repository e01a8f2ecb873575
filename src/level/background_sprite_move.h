// BackgroundSpriteMove: one tile of a background layer. Two tiles of a layer cover an endless strip: a tile
// that falls more than its own width behind the camera jumps to the far side of its partner. Every frame it
// also shows the current image of its layer (GameBackground back1 for a near tile, back2 for a far one), which
// is how a bonus-area switch or a checkpoint restore reaches the screen. Nothing happens while paused.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class GameBackground;
class SpriteRenderer;

class BackgroundSpriteMove final : public ComponentT<BackgroundSpriteMove> {
 public:
  LEAP_TYPE(BackgroundSpriteMove)
  // Seam overlap between the two tiles, in world units.
  static constexpr float kOverlap = 0.0625f;

  Ref<Entity> cam;               // the main camera, found at start
  Ref<Entity> secondBack;        // the partner tile of the same layer
  Ref<Entity> BackgroundObject;  // the entity carrying GameBackground
  bool isForeground = false;     // near tile (back1) or far tile (back2)
  float sizeX = 0;               // own width in world units, at creation
  float sizeXSecond = 0;         // the partner's width

  static void describe(TypeBuilder<BackgroundSpriteMove>& t);

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  const Sprite* current() const;
  Ref<SpriteRenderer> render;
  Ref<GameBackground> gameBack;
};

}  // namespace leap
