/*
 * Builds the collision outlines of a map's tile layers from the shapes drawn on their tiles.
 * buildTileCollision() passes each visible tile layer to one LayerBuilder, where collect() places
 * the shapes in map pixels as Clipper integers. emitMerged() unites and offsets them, or
 * emitSimple() offsets them one by one, and emit() converts the paths to tile units with y
 * pointing up. The builder serves all layers so that a tile's shapes are worked out once, while
 * its paths and point count start afresh for each layer. One layer with too many points empties
 * the result for the whole map.
 */
#include "platform/tmx_collision.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace leap {
namespace {

namespace cl = ClipperLib;

// For example 12.3456 pixels becomes 12346 and comes back as 12.346.
constexpr double kScale = 1000.0;      // Clipper works on integers: a thousandth of a pixel
constexpr double kMaxDeltaPx = 1e6;    // keeps offset coordinates far inside Clipper's range
constexpr double kMinArcTolerancePx = 0.001;
constexpr int kMaxEllipseSegments = 1024;

// A tile's collision shape in pixels relative to the tile image's top-left, before flips.
struct LocalShape {
  std::vector<TmxPoint> points;
  // False for polylines, which have no area and take no part in the union.
  bool closed = true;
};

// Turning (1, 0) by 90 degrees about (0, 0) gives (0, 1), which is below the origin on screen.
// Zero degrees returns early, so unrotated points keep their exact coordinates.
TmxPoint rotated(TmxPoint p, TmxPoint origin, double degrees) {
  if (degrees == 0) return p;
  const double a = degrees * (3.14159265358979323846 / 180.0);
  const double c = std::cos(a), s = std::sin(a), dx = p.x - origin.x, dy = p.y - origin.y;
  return {origin.x + dx * c - dy * s, origin.y + dx * s + dy * c};  // clockwise on screen (y down)
}

// A `continue` inside the switch skips the whole object, so boxes and ellipses without a size add
// nothing and the list can be shorter than tile.collision.
std::vector<LocalShape> localShapes(const TmxTile& tile, int ellipseSegments) {
  std::vector<LocalShape> out;
  for (const TmxObject& o : tile.collision) {
    LocalShape s;
    const TmxPoint origin{o.x, o.y};
    switch (o.shape) {
      case TmxShape::Rectangle:
        if (o.width <= 0 || o.height <= 0) continue;
        s.points = {{o.x, o.y}, {o.x + o.width, o.y}, {o.x + o.width, o.y + o.height}, {o.x, o.y + o.height}};
        break;
      case TmxShape::Ellipse: {
        if (o.width <= 0 || o.height <= 0) continue;
        const double rx = o.width / 2, ry = o.height / 2, cx = o.x + rx, cy = o.y + ry;
        for (int i = 0; i < ellipseSegments; ++i) {
          // Starts at the rightmost point and goes by way of the bottom: 4 segments give right,
          // bottom, left, top. The corners lie on the ellipse, so the polygon stays within it.
          const double a = 2 * 3.14159265358979323846 * i / ellipseSegments;
          s.points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        break;
      }
      case TmxShape::Polygon:
      case TmxShape::Polyline:
        s.closed = o.shape == TmxShape::Polygon;
        for (const TmxPoint& p : o.points) s.points.push_back({o.x + p.x, o.y + p.y});
        break;
      default:
        continue;  // points, texts and tiles have no area
    }
    // The pivot is the object's (x, y), so a box or ellipse turns about its unrotated top-left
    // corner and not its centre.
    for (auto& p : s.points) p = rotated(p, origin, o.rotation);
    out.push_back(std::move(s));
  }
  return out;
}

cl::JoinType joinType(int v) {
  switch (v) {
    case 0: return cl::jtSquare;
    case 2: return cl::jtMiter;
    default: return cl::jtRound;
  }
}

// End type for the closed (area) shapes, and for open lines when the settings ask to thicken them.
cl::EndType closedEndType(int v) { return v == 1 ? cl::etClosedLine : cl::etClosedPolygon; }
// The values 2 to 4 are the ones that pick butt, square and round ends in openEndType(). With 0 or
// 1 lines stay lines.
bool thickensLines(int v) { return v >= 2 && v <= 4; }
cl::EndType openEndType(int v) {
  switch (v) {
    case 3: return cl::etOpenSquare;
    case 4: return cl::etOpenRound;
    default: return cl::etOpenButt;
  }
}

// Shoelace sum, positive for counter-clockwise points with y up: (0,0), (1,0), (1,1), (0,1) gives
// 1. For an empty list the start value of j wraps, but the loop never runs.
double signedArea(const std::vector<Vec2>& pts) {
  double a = 0;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    a += static_cast<double>(pts[j].x) * pts[i].y - static_cast<double>(pts[i].x) * pts[j].y;
  }
  return a / 2;
}

// Thrown by count() and caught in buildTileCollision(), the only place that can drop the outlines
// of earlier layers as well.
struct TooManyPoints {};

class LayerBuilder {
 public:
  LayerBuilder(const TmxMap& map, const TmxReaderSettings& settings) : map_(map), s_(settings) {
    // NaN fails every comparison, so clamp and max cannot be relied on to remove it; it is
    // replaced before they run.
    auto finite = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    segments_ = std::clamp(settings.ellipsePrecision, 3, kMaxEllipseSegments);
    delta_ = std::clamp(finite(settings.deltaOffset, 0), -kMaxDeltaPx, kMaxDeltaPx) * kScale;
    // The largest of three values wins, in Clipper units. With an offset of 1.5 pixels and a
    // tolerance of 0.25 these are 250, 1 and 0.15. The last term grows with the offset, so a huge
    // offset cannot split a round corner into ever more points.
    arcTolerance_ = std::max({finite(settings.arcTolerance, 0.25) * kScale, kMinArcTolerancePx * kScale,
                              std::abs(delta_) * 1e-4});
    miterLimit_ = std::max(finite(settings.miterLimit, 2.0), 1.0);
  }

  std::vector<TmxOutline> build(const TmxTileLayer& layer, const TmxLayerPlacement& place) {
    closed_.clear();
    open_.clear();
    points_ = 0;
    collect(layer, place);
    if (closed_.empty() && open_.empty()) return {};
    std::vector<TmxOutline> out;
    try {
      if (s_.simpleCalculation) {
        emitSimple(out);
      } else {
        emitMerged(out);
      }
    } catch (const cl::clipperException&) {
      // Outlines emitted before the exception would otherwise appear a second time.
      out.clear();  // cannot happen with our bounded coordinates; fall back to the shapes as drawn
      for (const auto& p : closed_) emit(p, true, false, out);
      for (const auto& p : open_) emit(p, false, false, out);
    }
    return out;
  }

 private:
  // Goes through the cells row by row. Full boxes become runs of columns that grow into
  // rectangles; other shapes go straight to addCell().
  void collect(const TmxTileLayer& layer, const TmxLayerPlacement& place) {
    const double tw = map_.tileWidth, th = map_.tileHeight;
    // Cells whose only shape is a box filling the cell (most ground) are gathered into rectangles first:
    // the union gives the same outline, and Clipper gets a few dozen boxes instead of thousands.
    const bool gather = !s_.simpleCalculation;
    // Both ranges are half open. Full boxes in columns 2 to 4 of rows 0 to 2 end up as (2, 5) ->
    // (0, 3) and cost one box instead of nine.
    std::map<std::pair<int, int>, std::pair<int, int>> open;  // (first col, end col) -> (first row, end row)
    std::vector<std::pair<int, int>> runs;
    auto flush = [&](int fromCol, int toCol, int fromRow, int toRow) {
      const double x0 = (layer.x + fromCol) * tw + place.offsetX, x1 = (layer.x + toCol) * tw + place.offsetX;
      const double y0 = (layer.y + fromRow) * th + place.offsetY, y1 = (layer.y + toRow) * th + place.offsetY;
      count(4);
      cl::Path box{toClipper(x0, y1), toClipper(x1, y1), toClipper(x1, y0), toClipper(x0, y0)};
      if (!cl::Orientation(box)) cl::ReversePath(box);
      closed_.push_back(std::move(box));
    };
    for (int row = 0; row < layer.height; ++row) {
      runs.clear();
      for (int col = 0; col < layer.width; ++col) {
        const TmxCell& cell = layer.at(col, row);
        if (cell.empty()) continue;
        std::uint32_t local = 0;
        const TmxTileset* ts = map_.tilesetFor(cell.gid, &local);
        if (!ts) continue;
        const TmxTile* tile = ts->tile(static_cast<int>(local));
        if (!tile || tile->collision.empty()) continue;
        const Shapes& shapes = shapesOf(*tile);
        if (shapes.list.empty()) continue;
        int iw = 0, ih = 0;
        ts->tileImageSize(static_cast<int>(local), &iw, &ih);
        // Shapes are placed from the image's top-left corner, so the box fills the cell only if
        // the image is as large as a map tile and the tileset has no offset.
        if (gather && shapes.fullBox && iw == tw && ih == th && ts->tileOffsetX == 0 && ts->tileOffsetY == 0) {
          if (!runs.empty() && runs.back().second == col) runs.back().second = col + 1;
          else runs.push_back({col, col + 1});
          continue;
        }
        // Row + 1 gives the cell's bottom edge, as y points down here.
        addCell(shapes.list, cell, *ts, iw, ih, (layer.x + col) * tw + place.offsetX,
                (layer.y + row + 1) * th + place.offsetY);
      }
      // Runs of the same columns as in the row above grow that rectangle down; the rest end or begin here.
      std::map<std::pair<int, int>, std::pair<int, int>> next;
      for (const auto& run : runs) {
        auto above = open.find(run);
        if (above != open.end()) {
          next[run] = {above->second.first, row + 1};
          // Taken out so that `open` is left with just the rectangles that ended above this row.
          open.erase(above);
        } else {
          next[run] = {row, row + 1};
        }
      }
      for (const auto& [cols, rows] : open) flush(cols.first, cols.second, rows.first, rows.second);
      open = std::move(next);
    }
    // Rectangles that reach the last row have no later row to end them.
    for (const auto& [cols, rows] : open) flush(cols.first, cols.second, rows.first, rows.second);
  }

  // Called before the points are stored. It counts what goes into Clipper, not the finished
  // outlines, and a total equal to the limit still passes.
  void count(std::size_t n) {
    points_ += n;
    if (points_ > kTmxMaxCollisionPoints) throw TooManyPoints{};
  }

  // Rounding to the nearest unit lets edges of neighbouring cells that differ only by
  // floating-point noise meet on one coordinate, so the union can join them.
  static cl::IntPoint toClipper(double x, double y) {
    return {static_cast<cl::cInt>(std::llround(x * kScale)), static_cast<cl::cInt>(std::llround(y * kScale))};
  }

  // One cell's shapes; (left, bottom) is the cell's bottom-left corner in map pixels.
  void addCell(const std::vector<LocalShape>& shapes, const TmxCell& cell, const TmxTileset& ts, int iw, int ih,
               double left, double bottom) {
    const bool diagonal = cell.flipDiagonal();
    // The diagonal flip swaps the sides: a 16 x 32 image takes up a box of 32 x 16.
    const double boxW = diagonal ? ih : iw, boxH = diagonal ? iw : ih;
    // Tiles hang from the bottom-left of their cell, as Tiled draws them.
    const double ox = left + ts.tileOffsetX, oy = bottom - boxH + ts.tileOffsetY;
    for (const LocalShape& shape : shapes) {
      count(shape.points.size());
      cl::Path path;
      path.reserve(shape.points.size());
      for (TmxPoint p : shape.points) {
        // The diagonal flip has to come first, as the other two mirror within the swapped box. In
        // a 16 x 16 image, (2, 5) with diagonal and horizontal flips becomes (5, 2) and then (11,
        // 2), a quarter turn clockwise.
        if (diagonal) std::swap(p.x, p.y);
        if (cell.flipHorizontal()) p.x = boxW - p.x;
        if (cell.flipVertical()) p.y = boxH - p.y;
        path.push_back(toClipper(ox + p.x, oy + p.y));
      }
      if (shape.closed) {
        // A flip mirrors the winding; union with non-zero filling needs every area wound the same way.
        if (!cl::Orientation(path)) cl::ReversePath(path);
        closed_.push_back(std::move(path));
      } else {
        open_.push_back(std::move(path));
      }
    }
  }

  struct Shapes {
    std::vector<LocalShape> list;
    bool fullBox = false;  // a single unrotated box covering the whole tile image
  };

  // Keyed by the tile's address, so the map's tile lists must stay in place while the builder
  // lives. The returned reference survives later insertions, as unordered_map does not move its
  // elements.
  const Shapes& shapesOf(const TmxTile& tile) {
    auto it = cache_.find(&tile);
    if (it == cache_.end()) {
      Shapes s;
      s.list = localShapes(tile, segments_);
      // Counts the objects as well as the shapes, since localShapes() may have left some out. The
      // size tests also guard the access to collision[0].
      s.fullBox = tile.collision.size() == 1 && s.list.size() == 1 && isFullBox(tile.collision[0]);
      it = cache_.emplace(&tile, std::move(s)).first;
    }
    return it->second;
  }

  // Compared with the map's tile size, not the tileset's, because the box has to fill a map cell.
  bool isFullBox(const TmxObject& o) const {
    return o.shape == TmxShape::Rectangle && o.rotation == 0 && o.x == 0 && o.y == 0 &&
           o.width == map_.tileWidth && o.height == map_.tileHeight;
  }

  // The union comes before the offset, so edges shared by neighbouring cells are gone and only the
  // outer border and the holes are moved.
  void emitMerged(std::vector<TmxOutline>& out) {
    cl::Clipper clipper;
    clipper.AddPaths(closed_, cl::ptSubject, true);
    cl::PolyTree merged;
    clipper.Execute(cl::ctUnion, merged, cl::pftNonZero, cl::pftNonZero);
    if (delta_ == 0) {
      emitTree(merged, out);
      for (const auto& p : open_) emit(p, false, false, out);
      return;
    }
    cl::Paths areas;
    // Holes come out wound against their outer contours, so a positive offset grows the areas and
    // narrows the holes.
    cl::ClosedPathsFromPolyTree(merged, areas);
    cl::ClipperOffset offset(miterLimit_, arcTolerance_);
    offset.AddPaths(areas, joinType(s_.joinType), closedEndType(s_.endType));
    // A line can only be widened: with a negative offset, or an end type that does not thicken, it
    // is emitted as drawn.
    const bool thicken = thickensLines(s_.endType) && delta_ > 0;
    if (thicken) offset.AddPaths(open_, joinType(s_.joinType), openEndType(s_.endType));
    cl::PolyTree grown;
    offset.Execute(grown, delta_);
    emitTree(grown, out);
    if (!thicken) {
      for (const auto& p : open_) emit(p, false, false, out);
    }
  }

  // Each shape is offset on its own without a union, so two touching boxes stay two outlines.
  void emitSimple(std::vector<TmxOutline>& out) {
    for (const auto& p : closed_) {
      if (delta_ == 0) {
        emit(p, true, false, out);
        continue;
      }
      cl::ClipperOffset offset(miterLimit_, arcTolerance_);
      offset.AddPath(p, joinType(s_.joinType), closedEndType(s_.endType));
      cl::PolyTree grown;
      offset.Execute(grown, delta_);
      emitTree(grown, out);
    }
    const bool thicken = thickensLines(s_.endType) && delta_ > 0;
    for (const auto& p : open_) {
      if (!thicken) {
        emit(p, false, false, out);
        continue;
      }
      cl::ClipperOffset offset(miterLimit_, arcTolerance_);
      offset.AddPath(p, joinType(s_.joinType), openEndType(s_.endType));
      cl::PolyTree grown;
      offset.Execute(grown, delta_);
      emitTree(grown, out);
    }
  }

  void emitTree(const cl::PolyTree& tree, std::vector<TmxOutline>& out) {
    for (const cl::PolyNode* n = tree.GetFirst(); n; n = n->GetNext()) {
      emit(n->Contour, !n->IsOpen(), !n->IsOpen() && n->IsHole(), out);
    }
  }

  void emit(const cl::Path& path, bool closed, bool hole, std::vector<TmxOutline>& out) const {
    TmxOutline o;
    o.closed = closed;
    o.hole = hole;
    o.points.reserve(path.size());
    // With 32 pixel tiles, 48000 Clipper units are 48 pixels or 1.5 tiles; the same value in y
    // becomes -1.5.
    const double sx = 1.0 / (kScale * map_.tileWidth), sy = -1.0 / (kScale * map_.tileHeight);
    for (const auto& ip : path) {
      const Vec2 v{static_cast<float>(static_cast<double>(ip.X) * sx),
                   static_cast<float>(static_cast<double>(ip.Y) * sy)};
      // Measured from the last point kept, not the last one read, so a string of tiny steps cannot
      // slip through as a whole.
      if (!o.points.empty() && Vec2::distance(v, o.points.back()) < kTmxMinPointSpacing) continue;
      o.points.push_back(v);
    }
    if (closed) {
      // The end of a closed path joins its start, a pair the loop above never compares.
      while (o.points.size() > 1 && Vec2::distance(o.points.front(), o.points.back()) < kTmxMinPointSpacing) {
        o.points.pop_back();
      }
      if (o.points.size() < 3) return;
      const double area = signedArea(o.points);
      if (std::abs(area) < 1e-6) return;
      // Outer outlines leave counter-clockwise and holes clockwise. The test uses the converted
      // points because negating y has mirrored the winding Clipper gave.
      if ((area > 0) == hole) std::reverse(o.points.begin(), o.points.end());
    } else if (o.points.size() < 2) {
      return;
    }
    out.push_back(std::move(o));
  }

  // Both are held by reference and must outlive the builder.
  const TmxMap& map_;
  const TmxReaderSettings& s_;
  int segments_ = 16;
  double delta_ = 0, arcTolerance_ = 0, miterLimit_ = 2;
  cl::Paths closed_, open_;
  std::size_t points_ = 0;
  // Not cleared by build(), as a tile's local shapes are the same in each layer.
  std::unordered_map<const TmxTile*, Shapes> cache_;
};

// Looks at the tilesets alone, so a map without any collision shapes is done before its cells are
// visited.
bool anyTileCollision(const TmxMap& map) {
  for (const auto& ts : map.tilesets) {
    for (const auto& t : ts.tiles) {
      if (!t.collision.empty()) return true;
    }
  }
  return false;
}

}  // namespace

// Results follow the order in which forEachLayer() visits the layers. `error` is written only when
// the point limit is passed, which tells that case from a map that simply has no collision.
std::vector<TmxLayerCollision> buildTileCollision(const TmxMap& map, const TmxReaderSettings& settings,
                                                  std::string* error) {
  std::vector<TmxLayerCollision> result;
  if (!anyTileCollision(map)) return result;
  LayerBuilder builder(map, settings);
  const TmxTileLayer* current = nullptr;
  try {
    map.forEachLayer([&](const TmxLayer& layer, const TmxLayerPlacement& place) {
      if (layer.kind != TmxLayerKind::Tile || !place.visible) return;
      // Remembered outside the lambda so that the handler below can name the layer that failed.
      current = static_cast<const TmxTileLayer*>(&layer);
      auto outlines = builder.build(*current, place);
      if (!outlines.empty()) result.push_back({current, std::move(outlines)});
    });
  } catch (const TooManyPoints&) {
    if (error) {
      *error = map.file + ": layer '" + current->name + "': collision shapes need more than " +
               std::to_string(kTmxMaxCollisionPoints) + " points";
    }
    // All or nothing: the layers finished before the failing one are dropped too.
    result.clear();
  }
  return result;
}

}  // namespace leap
