/*
 * Places a sprite's rectangle around its pivot in local space and carries it through the entity's
 * transform to get the world box.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/scene/world.h"

namespace leap {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
  describeBase(t);
}

void SpriteRenderer::localRect(Vec2& lo, Vec2& hi) const {
  if (!sprite) {
    lo = hi = {};
    return;
  }
  Vec2 size = sprite->sizeUnits();
  lo = {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
  hi = lo + size;
  // Negating swaps the two edges, so they are exchanged to keep lo below hi: -0.5 to 1.5 becomes
  // -1.5 to 0.5.
  if (flipX) {
    float a = -hi.x, b = -lo.x;
    lo.x = a;
    hi.x = b;
  }
  if (flipY) {
    float a = -hi.y, b = -lo.y;
    lo.y = a;
    hi.y = b;
  }
}

Bounds SpriteRenderer::bounds() const {
  // A sheet's frames never change once loaded, so the sprite pointer stands for its size and pivot.
  uint64_t stamp = entity().worldTransformStamp();
  Cached& k = cached_;
  // The flips and the sprite are compared too, since they change the box without touching the
  // transform stamp.
  if (k.stamp == stamp && k.sprite == sprite && k.flipX == flipX && k.flipY == flipY) return k.box;
  Vec2 lo, hi;
  localRect(lo, hi);
  k = {stamp, sprite, flipX, flipY, Transform2D::of(entity()).boundsOf(lo, hi)};
  return k.box;
}

LEAP_COMPONENT(SpriteRenderer)

}  // namespace leap
