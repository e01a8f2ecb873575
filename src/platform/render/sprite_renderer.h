// SpriteRenderer: draws one sprite at its entity, with the entity's world
// transform (position, rotation about the view axis, scale and mirror).
//
// The sprite's pivot (a fraction of the frame from its left and bottom edges) sits
// at the entity's position; one world unit is Sprite::ppu pixels of the sheet.
// flipX / flipY mirror the picture about the pivot, like a negative scale would,
// without touching the transform or the children.
//
// Colour tweens and fades reach it through Colorable (tint = color).
#pragma once

#include "platform/assets/asset_types.h"
#include "platform/render/renderer_base.h"
#include "platform/scene/colorable.h"

namespace leap {

class SpriteRenderer final : public ComponentT<SpriteRenderer, Renderer>, public Colorable {
 public:
  LEAP_TYPE(SpriteRenderer)
  // --- fields ---
  const Sprite* sprite = nullptr;  // owned by the asset library; null draws nothing
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  static void describe(TypeBuilder<SpriteRenderer>& t);

  void setSprite(const Sprite* s) { sprite = s; }
  // World-space box of the drawn sprite (pivot, flips and the full transform). Without a
  // sprite: an empty box at the entity's position.
  Bounds bounds() const override;
  // The sprite's rectangle in the entity's local space, flips applied (world units before the
  // transform). Empty at the origin without a sprite.
  void localRect(Vec2& min, Vec2& max) const;

  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }

 private:
  // bounds() is asked for every frame by the culling pass; most sprites stand still.
  struct Cached {
    uint64_t stamp = ~uint64_t{0};  // the entity's world transform stamp the box was made at
    const Sprite* sprite = nullptr;
    bool flipX = false, flipY = false;
    Bounds box;
  };
  mutable Cached cached_;
};

}  // namespace leap
