// Collision outlines of a map's tile layers, built from the collision shapes drawn on the tiles in Tiled:
// rectangles, ellipses (ellipsePrecision segments) and polygons become solid areas, polylines stay open
// lines. Shapes follow each cell's flips and the layer offsets; Clipper merges them (and offsets them by
// deltaOffset) unless simpleCalculation asks for every tile's own shapes.
//
// Output is in world units: x = pixels / map tile width, y = -(pixels / map tile height), so the map's top edge
// is y = 0 and +y points up (the level code adds its camera offset). Every closed outline keeps the solid on
// the left of each edge: outer outlines run counter-clockwise, holes clockwise, which is what one-sided
// Box2D chain loops want. Degenerate outlines (fewer than 3 distinct points, or 2 for open lines, no area) are
// dropped, and points closer than kTmxMinPointSpacing are merged so a chain never gets a zero-length edge.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/tmx/map_reader.h"

namespace leap {

constexpr float kTmxMinPointSpacing = 0.01f;  // world units; well above Box2D's linear slop of 0.005
constexpr std::size_t kTmxMaxCollisionPoints = 2'000'000;  // shape points of one layer before merging

struct TmxOutline {
  std::vector<Vec2> points;  // not repeated at the end for closed outlines
  bool closed = true;        // false: an open polyline, for a chain that is not a loop
  bool hole = false;         // a hole in a solid area (closed outlines only)
};

struct TmxLayerCollision {
  const TmxTileLayer* layer = nullptr;  // points into the map; valid while the map lives
  std::vector<TmxOutline> outlines;
};

// One entry per visible tile layer (a hidden group hides its layers) that has any collision shape, in file
// order. Shapes of different layers are not merged with each other. Called once per map load; pure.
// Out-of-range settings are clamped: ellipsePrecision to 3..1024, deltaOffset to +-1e6 px, arcTolerance to at
// least 0.001 px and 1/10000 of the offset (so a round join never needs more than ~220 points per turn).
// A layer whose shapes need more than kTmxMaxCollisionPoints points fails the whole call: the result is empty
// and *error (when given) reads "FILE: layer 'NAME': ...".
std::vector<TmxLayerCollision> buildTileCollision(const TmxMap& map, const TmxReaderSettings& settings,
                                                  std::string* error = nullptr);

}  // namespace leap
