// Image: a sprite (or a plain rectangle without one) filling its RectTransform's rectangle, tinted by `color`.
// Drawn by UiRenderer; a raycast target for pointer events unless raycastTarget is off.
#pragma once

#include "platform/assets/asset_types.h"
#include "platform/scene/colorable.h"
#include "platform/scene/component.h"
#include "platform/base/math.h"

namespace leap {

enum class ImageType : int {
  Simple = 0,  // the sprite stretched over the rectangle
  Sliced = 1,  // 9-slice: corners keep their size, edges and centre stretch (sprites with borders)
  Filled = 2,  // only `fillAmount` of the sprite, cut along `fillMethod` from `fillOrigin`
};

enum class FillMethod : int { Horizontal = 0, Vertical = 1 };

class Image final : public ComponentT<Image>, public Colorable {
 public:
  LEAP_TYPE(Image)
  const Sprite* sprite = nullptr;
  Color color;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;     // 0: from the left (horizontal) or bottom (vertical); 1: from the right or top
  float fillAmount = 1;   // 0..1, used by Filled images
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's shape inside the rectangle, about the pivot
  float borderScale = 1;  // Sliced: canvas units per border pixel of the sprite
  bool raycastTarget = true;

  // Multiplied with `color` when drawing; the Button on the same entity sets it for its pressed and disabled
  // looks, so the game's own colour and fades stay untouched. Not a data field.
  Color stateTint;

  static void describe(TypeBuilder<Image>& t);

  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
  bool receivesPointer() const override { return raycastTarget; }
};

}  // namespace leap
