// Camera: an orthographic view of the world centred on its entity's position.
//
// The view is 2 * orthographicSize world units tall and aspect times as wide. The
// aspect follows the screen (the window's drawable size) unless it is set, and
// setProjection replaces both with fixed half extents: the game fixes a 19:11 view
// that is then stretched to whatever shape the window has.
//
// "Screen" positions are window output pixels with y pointing down, the same space
// as pointer events (Input). Viewport positions are 0..1 across the view, y up.
// Conversions use the camera's logic position (the draw offset left out).
// The entity tagged "MainCamera" carries the main camera; the render system draws
// the world through it.
#pragma once

#include "platform/base/math.h"
#include "platform/device/gfx.h"
#include "platform/scene/component.h"

namespace leap {

class Camera final : public ComponentT<Camera> {
 public:
  LEAP_TYPE(Camera)
  static constexpr const char* kMainTag = "MainCamera";

  // --- fields ---
  float orthographicSize = 5.5f;  // half the view height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;

  static void describe(TypeBuilder<Camera>& t);

  // Width / height of the view: fixed by setProjection or setAspect, else the screen's.
  float aspect() const;
  void setAspect(float a);
  void resetAspect() { aspectSet_ = false; }
  // Replaces the projection: the view spans halfWidth * 2 by halfHeight * 2 world units
  // whatever the screen's shape. orthographicSize is left as it is.
  void setProjection(float halfWidth, float halfHeight);
  void resetProjection() { projectionSet_ = false; }
  bool projectionReplaced() const { return projectionSet_; }
  // Half the view's width and height in world units, as drawn.
  Vec2 halfExtents() const;
  // The world-space rectangle the camera sees now (at its logic position).
  Bounds viewBounds() const;
  // A shift of the picture that game logic does not see: what a camera that follows a
  // physics body sets each frame to that body's interpolation offset, so the body stands
  // still on screen while the world scrolls smoothly. Kept until changed.
  void setDrawOffset(Vec2 offset) { drawOffset_ = offset; }
  Vec2 drawOffset() const { return drawOffset_; }
  // viewBounds() shifted by the draw offset: what is drawn and culled.
  Bounds drawnViewBounds() const;

  // The screen's size in output pixels: the world's gfx window when there is one, else
  // what setScreenSize gave (1280 x 740 by default).
  Vec2i screenSize() const;
  void setScreenSize(Vec2i size) {
    if (size.x > 0 && size.y > 0) screenSize_ = size;
  }

  Vec2 worldToScreen(Vec3 world) const;
  Vec3 screenToWorld(Vec2 screen) const;  // z = 0
  Vec2 worldToViewport(Vec3 world) const;
  Vec3 viewportToWorld(Vec2 viewport) const;  // z = 0

  bool isMain() const;
  // The main camera of a world: a search by tag, so keep the result (as a Ref) where it
  // is needed every frame. Null when there is none (or it is inactive or disabled).
  static Camera* findMain(const World& w);

 private:
  float aspect_ = 19.0f / 11.0f;
  bool aspectSet_ = false;
  Vec2 projectionHalf_{0, 0};
  bool projectionSet_ = false;
  Vec2i screenSize_{1280, 740};
  Vec2 drawOffset_{0, 0};
};

}  // namespace leap
