#include "platform/tmx/tmx_collision.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace leap {
namespace {

namespace cl = ClipperLib;

constexpr double kScale = 1000.0;      // Clipper works on integers: a thousandth of a pixel
constexpr double kMaxDeltaPx = 1e6;    // keeps offset coordinates far inside Clipper's range
constexpr double kMinArcTolerancePx = 0.001;
constexpr int kMaxEllipseSegments = 1024;

// A tile's collision shape in pixels relative to the tile image's top-left, before flips.
struct LocalShape {
  std::vector<TmxPoint> points;
  bool closed = true;
};

TmxPoint rotated(TmxPoint p, TmxPoint origin, double degrees) {
  if (degrees == 0) return p;
  const double a = degrees * (3.14159265358979323846 / 180.0);
  const double c = std::cos(a), s = std::sin(a), dx = p.x - origin.x, dy = p.y - origin.y;
  return {origin.x + dx * c - dy * s, origin.y + dx * s + dy * c};  // clockwise on screen (y down)
}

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
bool thickensLines(int v) { return v >= 2 && v <= 4; }
cl::EndType openEndType(int v) {
  switch (v) {
    case 3: return cl::etOpenSquare;
    case 4: return cl::etOpenRound;
    default: return cl::etOpenButt;
  }
}

double signedArea(const std::vector<Vec2>& pts) {
  double a = 0;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    a += static_cast<double>(pts[j].x) * pts[i].y - static_cast<double>(pts[i].x) * pts[j].y;
  }
  return a / 2;
}

struct TooManyPoints {};

class LayerBuilder {
 public:
  LayerBuilder(const TmxMap& map, const TmxReaderSettings& settings) : map_(map), s_(settings) {
    auto finite = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    segments_ = std::clamp(settings.ellipsePrecision, 3, kMaxEllipseSegments);
    delta_ = std::clamp(finite(settings.deltaOffset, 0), -kMaxDeltaPx, kMaxDeltaPx) * kScale;
    arcTolerance_ = std::max({finite(settings.arcTolerance, 0.25) * kScale, kMinArcTolerancePx * kScale,
                              std::abs(delta_) * 1e-4});
    miterLimit_ = std::max(finite(settings.miterLimit, 2.0), 1.0);
  }

  std::vector<TmxOutline> build(const TmxTileLayer& layer, const TmxLayerPlacement& place) {
    points_.clear();
    closed_.clear();
    open_.clear();
    count_ = 0;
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
      out.clear();  // cannot happen with our bounded coordinates; fall back to the shapes as drawn
      for (const Span& p : closed_) emit(p, true, false, out);
      for (const Span& p : open_) emit(p, false, false, out);
    }
    return out;
  }

 private:
  // A path inside points_: the shapes of one layer are kept in one array, not one allocation each.
  struct Span {
    std::size_t begin = 0, end = 0;
  };

  // What the cells of one global id add, resolved on the first such cell.
  struct CellKind {
    const TmxTileset* ts = nullptr;
    const std::vector<LocalShape>* shapes = nullptr;
    int iw = 0, ih = 0;
    bool box = false;   // gathered into rectangles instead of added as shapes
    bool band = false;  // a full-width box of part of the cell: neighbours in a row become one rectangle
  };

  static constexpr std::uint32_t kDenseGids = 1u << 16;  // ids below this are looked up in a flat table

  // Null when the cells of this id add nothing (unknown id, no tile data, no shape with an area or line).
  const CellKind* kindOf(std::uint32_t gid) {
    if (gid < kindIndex_.size() && kindIndex_[gid] != kUnresolved) {
      const int k = kindIndex_[gid];
      return k == kNothing ? nullptr : &kinds_[static_cast<std::size_t>(k)];
    }
    int* slot = nullptr;
    if (gid < kDenseGids) {
      if (gid >= kindIndex_.size()) kindIndex_.resize(gid + 1, kUnresolved);
      slot = &kindIndex_[gid];
    } else {
      slot = &sparseKindIndex_.try_emplace(gid, kUnresolved).first->second;
    }
    if (*slot == kUnresolved) *slot = resolve(gid);
    return *slot == kNothing ? nullptr : &kinds_[static_cast<std::size_t>(*slot)];
  }

  int resolve(std::uint32_t gid) {
    std::uint32_t local = 0;
    const TmxTileset* ts = map_.tilesetFor(gid, &local);
    if (!ts) return kNothing;
    const TmxTile* tile = ts->tile(static_cast<int>(local));
    if (!tile || tile->collision.empty()) return kNothing;
    const Shapes& shapes = shapesOf(*tile);
    if (shapes.list.empty()) return kNothing;
    CellKind k;
    k.ts = ts;
    k.shapes = &shapes.list;
    ts->tileImageSize(static_cast<int>(local), &k.iw, &k.ih);
    // Cells whose only shape is a box filling the cell (most ground) are gathered into rectangles first:
    // the union gives the same outline, and Clipper gets a few dozen boxes instead of thousands.
    const bool plain = !s_.simpleCalculation && k.iw == map_.tileWidth && k.ih == map_.tileHeight &&
                       ts->tileOffsetX == 0 && ts->tileOffsetY == 0;
    k.box = plain && shapes.fullBox;
    // Ledges of half-height tiles are the other common case: one rectangle per ledge instead of one per cell.
    k.band = plain && !k.box && shapes.rowBand;
    kinds_.push_back(k);
    return static_cast<int>(kinds_.size() - 1);
  }

  // A rectangle of gathered box cells still growing down: columns [from, to), rows [firstRow, endRow).
  struct OpenBox {
    int from, to, firstRow, endRow;
  };

  void collect(const TmxTileLayer& layer, const TmxLayerPlacement& place) {
    const double tw = map_.tileWidth, th = map_.tileHeight;
    auto flush = [&](const OpenBox& b) {
      const double x0 = (layer.x + b.from) * tw + place.offsetX, x1 = (layer.x + b.to) * tw + place.offsetX;
      const double y0 = (layer.y + b.firstRow) * th + place.offsetY, y1 = (layer.y + b.endRow) * th + place.offsetY;
      count(4);
      const std::size_t begin = points_.size();
      points_.insert(points_.end(), {toClipper(x0, y1), toClipper(x1, y1), toClipper(x1, y0), toClipper(x0, y0)});
      orientPositive(begin);
      closed_.push_back({begin, points_.size()});
    };
    std::vector<OpenBox>& open = openBoxes_;
    std::vector<OpenBox>& next = nextBoxes_;
    open.clear();
    const std::size_t width = layer.width > 0 ? static_cast<std::size_t>(layer.width) : 0;
    for (int row = 0; row < layer.height; ++row) {
      // This row's runs of box cells, left to right.
      runs_.clear();
      band_.open = false;
      const TmxCell* cells = layer.cells.data() + static_cast<std::size_t>(row) * width;
      const double bottom = (layer.y + row + 1) * th + place.offsetY;
      for (int col = 0; col < layer.width; ++col) {
        col = skipAir(cells, col, layer.width);
        if (col == layer.width) break;
        const TmxCell& cell = cells[col];
        const CellKind* kind = kindOf(cell.gid);
        if (!kind) continue;
        if (kind->band && !cell.flipDiagonal()) {
          addBandCell(*kind, cell, (layer.x + col) * tw + place.offsetX, bottom);
          continue;
        }
        if (kind->box) {
          int end = col + 1;  // the cells of the same id after it are boxes too (flips do not change a box)
          while (end < layer.width && cells[end].gid == cell.gid) ++end;
          if (!runs_.empty() && runs_.back().second == col) runs_.back().second = end;
          else runs_.push_back({col, end});
          col = end - 1;
          continue;
        }
        addCell(*kind->shapes, cell, *kind->ts, kind->iw, kind->ih, (layer.x + col) * tw + place.offsetX, bottom);
      }
      flushBand();
      // A run over exactly the columns of a rectangle from the row above grows it down; rectangles no run
      // continues end here, left to right. Both lists are sorted and hold disjoint column ranges.
      next.clear();
      std::size_t i = 0;
      for (const auto& [from, to] : runs_) {
        for (; i < open.size() && open[i].from < from; ++i) flush(open[i]);
        if (i < open.size() && open[i].from == from && open[i].to == to) {
          next.push_back({from, to, open[i].firstRow, row + 1});
          ++i;
        } else {
          next.push_back({from, to, row, row + 1});
        }
      }
      for (; i < open.size(); ++i) flush(open[i]);
      std::swap(open, next);
    }
    for (const OpenBox& b : open) flush(b);
  }

  // The first cell at or after col (< width) that is not empty, or width. Most of a level is air: long
  // stretches are stepped over eight cells at a time.
  static int skipAir(const TmxCell* cells, int col, int width) {
    if (!cells[col].empty()) return col;
    while (width - col >= 8) {
      const TmxCell* c = cells + col;
      if ((c[0].gid | c[1].gid | c[2].gid | c[3].gid | c[4].gid | c[5].gid | c[6].gid | c[7].gid) != 0) break;
      col += 8;
    }
    while (col < width && cells[col].empty()) ++col;
    return col;
  }

  // A row of band cells so far: the left cell's and the last cell's left edge in map pixels, the band's top and
  // bottom after flips, and the y of the row's top.
  struct BandRun {
    bool open = false;
    double firstLeft = 0, lastLeft = 0, width = 0, top = 0, bottom = 0, oy = 0;
  };

  // The corners of a band cell come out exactly as addCell would give them; a cell continues the run when its
  // band has the same top and bottom and its left edge is the run's right edge in Clipper's integers.
  void addBandCell(const CellKind& kind, const TmxCell& cell, double left, double cellBottom) {
    const LocalShape& shape = kind.shapes->front();
    const double boxH = kind.ih, w = shape.points[1].x;
    double top = shape.points[0].y, bot = shape.points[2].y;
    if (cell.flipVertical()) top = boxH - top, bot = boxH - bot;
    const double ox = left + kind.ts->tileOffsetX, oy = cellBottom - boxH + kind.ts->tileOffsetY;
    if (band_.open && band_.width == w && band_.top == top && band_.bottom == bot && band_.oy == oy &&
        toClipper(band_.lastLeft + w, 0).X == toClipper(ox, 0).X) {
      band_.lastLeft = ox;
      return;
    }
    flushBand();
    band_ = {true, ox, ox, w, top, bot, oy};
  }

  void flushBand() {
    if (!band_.open) return;
    const double w = band_.width, oy = band_.oy;
    count(4);
    const std::size_t begin = points_.size();
    const double x0 = band_.firstLeft, x1 = band_.lastLeft + w;
    points_.insert(points_.end(), {toClipper(x0, oy + band_.top), toClipper(x1, oy + band_.top),
                                   toClipper(x1, oy + band_.bottom), toClipper(x0, oy + band_.bottom)});
    orientPositive(begin);
    closed_.push_back({begin, points_.size()});
    band_.open = false;
  }

  void count(std::size_t n) {
    count_ += n;
    if (count_ > kTmxMaxCollisionPoints) throw TooManyPoints{};
  }

  // llround, without the library call for the usual whole numbers (tile corners in thousandths of a pixel).
  static cl::cInt rounded(double v) {
    if (std::abs(v) < 0x1p52) {
      const auto whole = static_cast<cl::cInt>(v);
      if (static_cast<double>(whole) == v) return whole;
    }
    return static_cast<cl::cInt>(std::llround(v));
  }

  static cl::IntPoint toClipper(double x, double y) { return {rounded(x * kScale), rounded(y * kScale)}; }

  // Union with non-zero filling needs every area wound the same way (a flip mirrors the winding).
  void orientPositive(std::size_t begin) {
    path_.assign(points_.begin() + static_cast<std::ptrdiff_t>(begin), points_.end());
    if (!cl::Orientation(path_)) std::reverse(points_.begin() + static_cast<std::ptrdiff_t>(begin), points_.end());
  }

  // One cell's shapes; (left, bottom) is the cell's bottom-left corner in map pixels.
  void addCell(const std::vector<LocalShape>& shapes, const TmxCell& cell, const TmxTileset& ts, int iw, int ih,
               double left, double bottom) {
    const bool diagonal = cell.flipDiagonal();
    const double boxW = diagonal ? ih : iw, boxH = diagonal ? iw : ih;
    // Tiles hang from the bottom-left of their cell, as Tiled draws them.
    const double ox = left + ts.tileOffsetX, oy = bottom - boxH + ts.tileOffsetY;
    for (const LocalShape& shape : shapes) {
      count(shape.points.size());
      const std::size_t begin = points_.size();
      for (TmxPoint p : shape.points) {
        if (diagonal) std::swap(p.x, p.y);
        if (cell.flipHorizontal()) p.x = boxW - p.x;
        if (cell.flipVertical()) p.y = boxH - p.y;
        points_.push_back(toClipper(ox + p.x, oy + p.y));
      }
      if (shape.closed) {
        orientPositive(begin);
        closed_.push_back({begin, points_.size()});
      } else {
        open_.push_back({begin, points_.size()});
      }
    }
  }

  // Clipper takes its paths as vectors: each span is copied into one reused path.
  const cl::Path& pathOf(const Span& p) {
    path_.assign(points_.begin() + static_cast<std::ptrdiff_t>(p.begin),
                 points_.begin() + static_cast<std::ptrdiff_t>(p.end));
    return path_;
  }

  struct Shapes {
    std::vector<LocalShape> list;
    bool fullBox = false;  // a single unrotated box covering the whole tile image
    bool rowBand = false;  // a single unrotated box as wide as the tile, over part of its height
  };

  const Shapes& shapesOf(const TmxTile& tile) {
    auto it = cache_.find(&tile);
    if (it == cache_.end()) {
      Shapes s;
      s.list = localShapes(tile, segments_);
      s.fullBox = tile.collision.size() == 1 && s.list.size() == 1 && isFullBox(tile.collision[0]);
      s.rowBand = tile.collision.size() == 1 && s.list.size() == 1 && isRowBand(tile.collision[0]);
      it = cache_.emplace(&tile, std::move(s)).first;
    }
    return it->second;
  }

  bool isFullBox(const TmxObject& o) const {
    return o.shape == TmxShape::Rectangle && o.rotation == 0 && o.x == 0 && o.y == 0 &&
           o.width == map_.tileWidth && o.height == map_.tileHeight;
  }

  bool isRowBand(const TmxObject& o) const {
    return o.shape == TmxShape::Rectangle && o.rotation == 0 && o.x == 0 && o.width == map_.tileWidth && o.y >= 0 &&
           o.height > 0 && o.y + o.height <= map_.tileHeight;
  }

  void emitMerged(std::vector<TmxOutline>& out) {
    // One Clipper for every union on this thread: Clear() empties it, and its lists keep their capacity.
    static thread_local cl::Clipper clipper;
    struct Emptied {
      ~Emptied() { clipper.Clear(); }  // also when Clipper throws, so the next union starts empty
    } emptied;
    for (const Span& p : closed_) clipper.AddPath(pathOf(p), cl::ptSubject, true);
    cl::PolyTree merged;
    clipper.Execute(cl::ctUnion, merged, cl::pftNonZero, cl::pftNonZero);
    if (delta_ == 0) {
      emitTree(merged, out);
      for (const Span& p : open_) emit(p, false, false, out);
      return;
    }
    cl::Paths areas;
    cl::ClosedPathsFromPolyTree(merged, areas);
    cl::ClipperOffset offset(miterLimit_, arcTolerance_);
    offset.AddPaths(areas, joinType(s_.joinType), closedEndType(s_.endType));
    const bool thicken = thickensLines(s_.endType) && delta_ > 0;
    if (thicken) {
      for (const Span& p : open_) offset.AddPath(pathOf(p), joinType(s_.joinType), openEndType(s_.endType));
    }
    cl::PolyTree grown;
    offset.Execute(grown, delta_);
    emitTree(grown, out);
    if (!thicken) {
      for (const Span& p : open_) emit(p, false, false, out);
    }
  }

  void emitSimple(std::vector<TmxOutline>& out) {
    for (const Span& p : closed_) {
      if (delta_ == 0) {
        emit(p, true, false, out);
        continue;
      }
      cl::ClipperOffset offset(miterLimit_, arcTolerance_);
      offset.AddPath(pathOf(p), joinType(s_.joinType), closedEndType(s_.endType));
      cl::PolyTree grown;
      offset.Execute(grown, delta_);
      emitTree(grown, out);
    }
    const bool thicken = thickensLines(s_.endType) && delta_ > 0;
    for (const Span& p : open_) {
      if (!thicken) {
        emit(p, false, false, out);
        continue;
      }
      cl::ClipperOffset offset(miterLimit_, arcTolerance_);
      offset.AddPath(pathOf(p), joinType(s_.joinType), openEndType(s_.endType));
      cl::PolyTree grown;
      offset.Execute(grown, delta_);
      emitTree(grown, out);
    }
  }

  // Clipper's order of outlines and their start points follow how its input happened to be cut into paths
  // (and an unstable sort inside it), so each closed outline starts at its smallest point and the outlines are
  // sorted: the same areas always give the same chains, however the cells were gathered.
  // Only areas come out of the union and the offset (open lines are never their input, and an offset line is
  // an area), so every outline here is closed.
  void emitTree(const cl::PolyTree& tree, std::vector<TmxOutline>& out) {
    const std::size_t first = out.size();
    for (const cl::PolyNode* n = tree.GetFirst(); n; n = n->GetNext()) {
      // Started at its smallest point already here, so the merging of close points below does not depend on it.
      const cl::Path& c = n->Contour;
      const auto low = std::min_element(c.begin(), c.end(), [](const cl::IntPoint& a, const cl::IntPoint& b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
      });
      path_.assign(low, c.end());
      path_.insert(path_.end(), c.begin(), low);
      emit(path_.data(), path_.size(), true, n->IsHole(), out);
    }
    auto less = [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    for (std::size_t i = first; i < out.size(); ++i) {
      auto& pts = out[i].points;
      std::rotate(pts.begin(), std::min_element(pts.begin(), pts.end(), less), pts.end());
    }
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [&](const TmxOutline& a, const TmxOutline& b) {
                       return std::lexicographical_compare(a.points.begin(), a.points.end(), b.points.begin(),
                                                           b.points.end(), less);
                     });
  }

  void emit(const Span& p, bool closed, bool hole, std::vector<TmxOutline>& out) const {
    emit(points_.data() + p.begin, p.end - p.begin, closed, hole, out);
  }

  void emit(const cl::IntPoint* path, std::size_t size, bool closed, bool hole, std::vector<TmxOutline>& out) const {
    TmxOutline o;
    o.closed = closed;
    o.hole = hole;
    o.points.reserve(size);
    const double sx = 1.0 / (kScale * map_.tileWidth), sy = -1.0 / (kScale * map_.tileHeight);
    for (std::size_t i = 0; i < size; ++i) {
      const Vec2 v{static_cast<float>(static_cast<double>(path[i].X) * sx),
                   static_cast<float>(static_cast<double>(path[i].Y) * sy)};
      if (!o.points.empty() && Vec2::distance(v, o.points.back()) < kTmxMinPointSpacing) continue;
      o.points.push_back(v);
    }
    if (closed) {
      while (o.points.size() > 1 && Vec2::distance(o.points.front(), o.points.back()) < kTmxMinPointSpacing) {
        o.points.pop_back();
      }
      if (o.points.size() < 3) return;
      const double area = signedArea(o.points);
      if (std::abs(area) < 1e-6) return;
      if ((area > 0) == hole) std::reverse(o.points.begin(), o.points.end());
    } else if (o.points.size() < 2) {
      return;
    }
    out.push_back(std::move(o));
  }

  static constexpr int kUnresolved = -1, kNothing = -2;

  const TmxMap& map_;
  const TmxReaderSettings& s_;
  int segments_ = 16;
  double delta_ = 0, arcTolerance_ = 0, miterLimit_ = 2;
  // The current layer's shapes; every closed one is wound the way cl::Orientation calls positive.
  std::vector<cl::IntPoint> points_;
  std::vector<Span> closed_, open_;
  std::size_t count_ = 0;
  // Scratch kept across layers.
  cl::Path path_;
  std::vector<std::pair<int, int>> runs_;
  std::vector<OpenBox> openBoxes_, nextBoxes_;
  BandRun band_;
  // Per global id: kUnresolved, kNothing or an index into kinds_ (whose shape lists live in cache_).
  std::vector<int> kindIndex_;
  std::unordered_map<std::uint32_t, int> sparseKindIndex_;
  std::vector<CellKind> kinds_;
  std::unordered_map<const TmxTile*, Shapes> cache_;
};

bool anyTileCollision(const TmxMap& map) {
  for (const auto& ts : map.tilesets) {
    for (const auto& t : ts.tiles) {
      if (!t.collision.empty()) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<TmxLayerCollision> buildTileCollision(const TmxMap& map, const TmxReaderSettings& settings,
                                                  std::string* error) {
  std::vector<TmxLayerCollision> result;
  if (!anyTileCollision(map)) return result;
  LayerBuilder builder(map, settings);
  const TmxTileLayer* current = nullptr;
  try {
    map.forEachLayer([&](const TmxLayer& layer, const TmxLayerPlacement& place) {
      if (layer.kind != TmxLayerKind::Tile || !place.visible) return;
      current = static_cast<const TmxTileLayer*>(&layer);
      auto outlines = builder.build(*current, place);
      if (!outlines.empty()) result.push_back({current, std::move(outlines)});
    });
  } catch (const TooManyPoints&) {
    if (error) {
      *error = map.file + ": layer '" + current->name + "': collision shapes need more than " +
               std::to_string(kTmxMaxCollisionPoints) + " points";
    }
    result.clear();
  }
  return result;
}

}  // namespace leap
