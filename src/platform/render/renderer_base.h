// Renderer: the shared base of everything the render system draws into the world
// (sprites, lines, tile layers, particles). It holds the drawing order and the
// visibility the last culling pass found.
//
// Drawing order: sorting layer (its index in World::sortingLayers(), first drawn
// first), then sortingOrder (lower first), then creation order of the renderer.
// An unknown sorting layer name is reported once and drawn on the first layer.
// The sorting layer is a name so data files stay readable; its index is kept and
// only looked up again when the name or the world's list changes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace leap {

class Entity;

// An entity's world transform in 2D: a point p of its local space lies at
// origin + p.x * ax + p.y * ay (rotation, scale and mirror included).
struct Transform2D {
  Vec2 origin, ax{1, 0}, ay{0, 1};
  static Transform2D of(const Entity& e);
  Vec2 apply(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
  bool mirrored() const { return ax.x * ay.y - ax.y * ay.x < 0; }
  // Box around a local rectangle once transformed.
  Bounds boundsOf(Vec2 localMin, Vec2 localMax) const;
};

class Renderer : public Component {
 public:
  // --- fields ---
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  Renderer();

  // World-space box around what is drawn, at the entity's stepped (logic) position.
  virtual Bounds bounds() const = 0;
  // Seen by any camera in the last culling pass (every drawn frame, and every
  // headless frame). False while disabled, inactive or never culled yet.
  bool isVisible() const { return visible_; }
  // Index of sortingLayer in the world's list; resolved again only when the name changes.
  int sortingLayerIndex() const;
  // Order of creation among all renderers of the program; breaks ties in drawing order.
  uint64_t creationSerial() const { return serial_; }

 protected:
  template <class D>
  static void describeBase(TypeBuilder<D>& t) {
    t.field("sortingLayer", &Renderer::sortingLayer).field("sortingOrder", &Renderer::sortingOrder);
  }

 private:
  friend class RenderSystem;
  bool visible_ = false;
  uint64_t serial_;
  mutable int layerIndex_ = -1;
  mutable bool unknown_ = false;
  mutable std::string unknownLayer_;  // reported once, drawn on the first layer
};

}  // namespace leap
