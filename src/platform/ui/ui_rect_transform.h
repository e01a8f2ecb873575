// RectTransform: the rectangle of a UI element, placed in its parent's rectangle by anchors, as the usual engine
// does. anchorMin/anchorMax are fractions (0..1) of the parent's rectangle; with both equal the element has a
// fixed size (sizeDelta), with them apart it stretches with the parent and sizeDelta is what it adds.
//
// The anchored position (the pivot's offset from the anchor reference point, in canvas units) IS the entity's
// local position x and y, so local-space tweens and code that moves a panel's local position move the element.
// The entity's local scale and rotation apply about the pivot; a horizontal or vertical scale of 0 hides the
// element and its children (code tests visibility by reading the horizontal scale).
//
// In data files the entity's "position" attribute is therefore the anchored position; there is no separate
// field for it, so a copy and its template can never disagree about where an element is.
#pragma once

#include <array>

#include "platform/base/math.h"
#include "platform/device/gfx.h"
#include "platform/scene/component.h"

namespace leap {

class RectTransform final : public ComponentT<RectTransform> {
 public:
  LEAP_TYPE(RectTransform)
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};  // fraction of the own rectangle from its lower-left corner
  Vec2 sizeDelta{100, 100};

  static void describe(TypeBuilder<RectTransform>& t);

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);  // keeps the entity's local z
  // Lower-left and upper-right corners relative to the anchors. The setters move that corner only: the opposite
  // corner stays where it is (sizeDelta and the anchored position change together).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // The local rectangle relative to the pivot (x, y is its lower-left corner), canvas units, y up.
  RectF rect() const;
  // Corners on the canvas in canvas units: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> worldCorners() const;
  // A window point (pixels, y down) in this element's local space (origin at the pivot, y up). False when the
  // element is not under a canvas or is flattened by a scale of 0.
  bool screenToLocal(Vec2 screenPos, Vec2& local) const;
};

}  // namespace leap
