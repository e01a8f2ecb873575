/*
 * Turns an entity's transform into a 2D frame, boxes a rectangle carried through it, and gives
 * each renderer its creation number and the index of its sorting layer.
 */
#include "platform/render/renderer_base.h"

#include "platform/scene/world.h"

namespace leap {

namespace {
// Renderers are made on the game thread only.
uint64_t gNextRendererSerial = 1;
}  // namespace

Transform2D Transform2D::of(const Entity& e) {
  Transform2D a;
  a.origin = e.position().xy();
  a.ax = e.transformVector({1, 0, 0}).xy();
  a.ay = e.transformVector({0, 1, 0}).xy();
  return a;
}

// A turn or mirror can bring any corner to the edge, so all four count: a 2 x 1 box turned 90
// degrees about its lower-left corner spans x -1 to 0 and y 0 to 2.
Bounds Transform2D::boundsOf(Vec2 lo, Vec2 hi) const {
  Vec2 c[4] = {apply(lo), apply({hi.x, lo.y}), apply(hi), apply({lo.x, hi.y})};
  Bounds b{c[0], c[0]};
  for (int i = 1; i < 4; ++i) {
    b.min.x = std::min(b.min.x, c[i].x);
    b.min.y = std::min(b.min.y, c[i].y);
    b.max.x = std::max(b.max.x, c[i].x);
    b.max.y = std::max(b.max.y, c[i].y);
  }
  return b;
}

Renderer::Renderer() : serial_(gNextRendererSerial++) {}

int Renderer::sortingLayerIndex() const {
  // Checked against the world's list every time, so new project settings are picked up.
  const auto& layers = world().sortingLayers();
  // The kept index holds only while that slot still has this name; a shorter or reordered list
  // fails the test and leads to a new lookup.
  if (layerIndex_ >= 0 && layerIndex_ < static_cast<int>(layers.size()) &&
      layers[static_cast<size_t>(layerIndex_)] == sortingLayer)
    return layerIndex_;
  if (unknown_ && unknownLayer_ == sortingLayer) return 0;
  int i = world().sortingLayerIndex(sortingLayer);
  if (i < 0) {
    world().error(detail::entityLabel(entity()) + ": " + type().name + " has an unknown sorting layer \"" +
                  sortingLayer + "\"; drawn on the first layer");
    unknown_ = true;
    unknownLayer_ = sortingLayer;
    layerIndex_ = -1;
    return 0;
  }
  unknown_ = false;
  layerIndex_ = i;
  return i;
}

}  // namespace leap
