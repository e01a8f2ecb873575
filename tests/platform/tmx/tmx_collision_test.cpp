// Tile collision outlines: merging, offsetting, ellipses, flips, holes and visibility, on small maps that use
// the fixture terrain tileset (tile 0 full box, 1 bottom half, 2 ellipse, 3 slope, 4 line at y = 4 px).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/tmx/tmx_collision.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

const fs::path kMaps = fs::path(LEAPLING_TEST_FIXTURES) / "tmx" / "maps";
constexpr std::uint32_t H = kTmxFlipHorizontal, V = kTmxFlipVertical, D = kTmxFlipDiagonal;

// A map of `w` x `h` 16 px tiles with one tile layer of these raw ids (terrain tileset at firstgid 1).
std::unique_ptr<TmxMap> makeMap(int w, int h, const std::vector<std::uint32_t>& ids, const std::string& layerAttrs = "",
                                const std::string& extra = "") {
  std::string csv;
  for (std::size_t i = 0; i < ids.size(); ++i) csv += (i ? "," : "") + std::to_string(ids[i]);
  const std::string text = "<map orientation=\"orthogonal\" width=\"" + std::to_string(w) + "\" height=\"" +
                           std::to_string(h) + "\" tilewidth=\"16\" tileheight=\"16\">"
                           "<tileset firstgid=\"1\" source=\"../tilesets/terrain.tsx\"/>" + extra +
                           "<layer name=\"ground\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                           "\" " + layerAttrs + "><data encoding=\"csv\">" + csv + "</data></layer></map>";
  TmxError error;
  auto map = TmxMap::loadFromString(text, "test.tmx", kMaps, &error);
  EXPECT_TRUE(map) << error.text();
  return map;
}

std::vector<std::uint32_t> grid(int w, int h, std::initializer_list<std::tuple<int, int, std::uint32_t>> cells) {
  std::vector<std::uint32_t> ids(static_cast<std::size_t>(w * h), 0);
  for (auto [c, r, id] : cells) ids[static_cast<std::size_t>(r * w + c)] = id;
  return ids;
}

struct Box {
  float minX, minY, maxX, maxY;
};

Box bounds(const TmxOutline& o) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 p : o.points) {
    b.minX = std::min(b.minX, p.x), b.minY = std::min(b.minY, p.y);
    b.maxX = std::max(b.maxX, p.x), b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

void expectBox(const TmxOutline& o, Box want, float tolerance = 1e-4f) {
  const Box b = bounds(o);
  EXPECT_NEAR(b.minX, want.minX, tolerance);
  EXPECT_NEAR(b.minY, want.minY, tolerance);
  EXPECT_NEAR(b.maxX, want.maxX, tolerance);
  EXPECT_NEAR(b.maxY, want.maxY, tolerance);
}

double area(const TmxOutline& o) {
  double a = 0;
  for (std::size_t i = 0, j = o.points.size() - 1; i < o.points.size(); j = i++) {
    a += static_cast<double>(o.points[j].x) * o.points[i].y - static_cast<double>(o.points[i].x) * o.points[j].y;
  }
  return a / 2;
}

std::vector<TmxOutline> outlines(const TmxMap& map, const TmxReaderSettings& s = {}) {
  auto layers = buildTileCollision(map, s);
  std::vector<TmxOutline> all;
  for (auto& l : layers) all.insert(all.end(), l.outlines.begin(), l.outlines.end());
  return all;
}

TEST(TmxCollision, TwoAdjacentBoxesMergeIntoOneOutline) {
  auto map = makeMap(6, 3, grid(6, 3, {{2, 1, 1}, {3, 1, 1}}));
  ASSERT_TRUE(map);
  auto out = outlines(*map);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].closed);
  EXPECT_FALSE(out[0].hole);
  EXPECT_EQ(out[0].points.size(), 4u);
  expectBox(out[0], {2, -2, 4, -1});  // map rows grow downwards, world y upwards from the top edge
  EXPECT_GT(area(out[0]), 0);          // counter-clockwise: solid on the left
  EXPECT_NEAR(area(out[0]), 2, 1e-4);

  TmxReaderSettings simple;
  simple.simpleCalculation = true;
  auto each = outlines(*map, simple);
  ASSERT_EQ(each.size(), 2u);
  expectBox(each[0], {2, -2, 3, -1});
  expectBox(each[1], {3, -2, 4, -1});
}

TEST(TmxCollision, MergedOutlinesCoverExactlyTheTilesShapes) {
  // A scattered grid of full boxes (area 1), half boxes and slopes (area 1/2) with every flip.
  const int w = 30, h = 12;
  std::vector<std::uint32_t> ids(static_cast<std::size_t>(w * h), 0);
  std::uint32_t seed = 7;
  double expected = 0;
  for (auto& id : ids) {
    seed = seed * 1103515245u + 12345u;
    const std::uint32_t pick = (seed >> 16) % 6;
    const std::uint32_t flips = ((seed >> 8) % 8) << 29;
    if (pick <= 2) id = 1 | flips, expected += 1;
    else if (pick == 3) id = 2 | flips, expected += 0.5;
    else if (pick == 4) id = 4 | flips, expected += 0.5;
  }
  auto map = makeMap(w, h, ids);
  ASSERT_TRUE(map);
  for (bool simple : {false, true}) {
    TmxReaderSettings s;
    s.simpleCalculation = simple;
    double total = 0;
    for (const auto& o : outlines(*map, s)) {
      ASSERT_TRUE(o.closed);
      EXPECT_EQ(area(o) < 0, o.hole);
      total += area(o);  // holes count negative
    }
    EXPECT_NEAR(total, expected, 1e-3) << (simple ? "simple" : "merged");
  }
}

TEST(TmxCollision, DeltaOffsetGrowsOrShrinksWithTheJoinType) {
  auto map = makeMap(6, 3, grid(6, 3, {{2, 1, 1}, {3, 1, 1}}));
  ASSERT_TRUE(map);
  struct Case {
    int join;
    float deltaPx;
    std::size_t points;  // 0: more than 4
    Box box;
  };
  const Case cases[] = {
      {2, 2, 4, {1.875f, -2.125f, 4.125f, -0.875f}},   // miter keeps square corners
      {0, 2, 8, {1.875f, -2.125f, 4.125f, -0.875f}},   // square cuts each corner once
      {1, 2, 0, {1.875f, -2.125f, 4.125f, -0.875f}},   // round: arcs
      {1, -2, 4, {2.125f, -1.875f, 3.875f, -1.125f}},  // shrinking a box leaves a box
  };
  for (const Case& c : cases) {
    TmxReaderSettings s;
    s.joinType = c.join;
    s.deltaOffset = c.deltaPx;
    auto out = outlines(*map, s);
    ASSERT_EQ(out.size(), 1u) << "join " << c.join;
    if (c.points) {
      EXPECT_EQ(out[0].points.size(), c.points) << "join " << c.join;
    } else {
      EXPECT_GT(out[0].points.size(), 8u) << "join " << c.join;
    }
    expectBox(out[0], c.box, 2e-3f);
    EXPECT_GT(area(out[0]), 0);
  }
  // A coarser arc tolerance gives fewer arc points.
  TmxReaderSettings fine, coarse;
  fine.deltaOffset = coarse.deltaOffset = 4;
  fine.arcTolerance = 0.05;
  coarse.arcTolerance = 1;
  EXPECT_GT(outlines(*map, fine)[0].points.size(), outlines(*map, coarse)[0].points.size());
}

TEST(TmxCollision, EllipsesUseTheGivenNumberOfSegments) {
  auto map = makeMap(3, 3, grid(3, 3, {{1, 1, 3}}));
  ASSERT_TRUE(map);
  for (int segments : {3, 8, 16, 33}) {
    TmxReaderSettings s;
    s.ellipsePrecision = segments;
    auto out = outlines(*map, s);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].points.size(), static_cast<std::size_t>(segments));
    for (Vec2 p : out[0].points) EXPECT_NEAR(Vec2::distance(p, {1.5f, -1.5f}), 0.5f, 1e-3f);
    EXPECT_GT(area(out[0]), 0);
  }
}

TEST(TmxCollision, ShapesFollowTheCellFlips) {
  struct Case {
    std::uint32_t id;
    Box box;
  };
  const Case cases[] = {
      {2, {0, -1, 1, -0.5f}},          // bottom half as drawn
      {2 | V, {0, -0.5f, 1, 0}},       // flipped vertically: top half
      {2 | H, {0, -1, 1, -0.5f}},      // horizontally: no change
      {2 | D, {0.5f, -1, 1, 0}},       // anti-diagonal: right half
      {2 | D | H, {0, -1, 0.5f, 0}},   // turned a quarter clockwise: left half
  };
  for (const Case& c : cases) {
    auto map = makeMap(1, 1, {c.id});
    ASSERT_TRUE(map);
    auto out = outlines(*map);
    ASSERT_EQ(out.size(), 1u) << c.id;
    expectBox(out[0], c.box);
    EXPECT_GT(area(out[0]), 0) << c.id;  // a flip mirrors the winding; the output is still counter-clockwise
  }
  // The slope rises to the right; flipped horizontally it rises to the left.
  auto slope = outlines(*makeMap(1, 1, {4}));
  auto mirrored = outlines(*makeMap(1, 1, {4 | H}));
  ASSERT_EQ(slope.size(), 1u);
  ASSERT_EQ(mirrored.size(), 1u);
  auto hasPoint = [](const TmxOutline& o, Vec2 want) {
    return std::any_of(o.points.begin(), o.points.end(), [&](Vec2 p) { return Vec2::distance(p, want) < 1e-4f; });
  };
  EXPECT_TRUE(hasPoint(slope[0], {1, 0}));
  EXPECT_FALSE(hasPoint(slope[0], {0, 0}));
  EXPECT_TRUE(hasPoint(mirrored[0], {0, 0}));
  EXPECT_FALSE(hasPoint(mirrored[0], {1, 0}));
}

TEST(TmxCollision, ARingOfBoxesGivesAnOutlineAndAHole) {
  auto map = makeMap(5, 5, grid(5, 5, {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {1, 2, 1}, {3, 2, 1}, {1, 3, 1}, {2, 3, 1},
                                       {3, 3, 1}}));
  ASSERT_TRUE(map);
  auto out = outlines(*map);
  ASSERT_EQ(out.size(), 2u);
  const auto outer = std::find_if(out.begin(), out.end(), [](const TmxOutline& o) { return !o.hole; });
  const auto hole = std::find_if(out.begin(), out.end(), [](const TmxOutline& o) { return o.hole; });
  ASSERT_TRUE(outer != out.end() && hole != out.end());
  expectBox(*outer, {1, -4, 4, -1});
  expectBox(*hole, {2, -3, 3, -2});
  EXPECT_GT(area(*outer), 0);
  EXPECT_LT(area(*hole), 0);  // clockwise, so the solid ring is on the left of the hole's edges too
}

TEST(TmxCollision, PolylinesStayOpenUnlessThickened) {
  auto map = makeMap(3, 2, grid(3, 2, {{1, 1, 5}}));
  ASSERT_TRUE(map);
  auto out = outlines(*map);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].closed);
  ASSERT_EQ(out[0].points.size(), 2u);
  EXPECT_NEAR(out[0].points[0].y, -1.25f, 1e-5f);
  EXPECT_NEAR(std::abs(out[0].points[1].x - out[0].points[0].x), 1, 1e-5f);

  TmxReaderSettings butt;
  butt.deltaOffset = 1;
  butt.endType = 2;  // open butt: the line becomes a 2 px thick bar
  auto bar = outlines(*map, butt);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_TRUE(bar[0].closed);
  expectBox(bar[0], {1, -1.3125f, 2, -1.1875f}, 2e-3f);

  TmxReaderSettings closedPolygon;
  closedPolygon.deltaOffset = 1;  // closed end type: areas grow, lines are left as lines
  auto kept = outlines(*map, closedPolygon);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_FALSE(kept[0].closed);
}

TEST(TmxCollision, HiddenLayersAreSkippedAndOffsetsApplied) {
  const auto ids = grid(2, 1, {{0, 0, 1}});
  EXPECT_TRUE(buildTileCollision(*makeMap(2, 1, ids, "visible=\"0\""), {}).empty());
  auto shifted = outlines(*makeMap(2, 1, ids, "offsetx=\"8\" offsety=\"-16\""));
  ASSERT_EQ(shifted.size(), 1u);
  expectBox(shifted[0], {0.5f, 0, 1.5f, 1});

  // A layer inside a hidden group is hidden too.
  const std::string text =
      "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
      "<tileset firstgid=\"1\" source=\"../tilesets/terrain.tsx\"/><group name=\"g\" visible=\"0\">"
      "<layer name=\"ground\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer></group></map>";
  TmxError error;
  auto grouped = TmxMap::loadFromString(text, "test.tmx", kMaps, &error);
  ASSERT_TRUE(grouped) << error.text();
  EXPECT_TRUE(buildTileCollision(*grouped, {}).empty());
}

TEST(TmxCollision, DegenerateShapesAreDropped) {
  // Embedded tileset whose tiles carry a flat polygon, a zero-size box and a point: none has any area.
  const std::string tileset =
      "<tileset firstgid=\"9\" name=\"flat\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" columns=\"2\">"
      "<image source=\"../tilesets/items.png\" width=\"32\" height=\"16\"/>"
      "<tile id=\"0\"><objectgroup><object id=\"1\" x=\"0\" y=\"0\"><polygon points=\"0,0 16,0 8,0\"/></object>"
      "<object id=\"2\" x=\"4\" y=\"4\" width=\"0\" height=\"8\"/></objectgroup></tile>"
      "<tile id=\"1\"><objectgroup><object id=\"1\" x=\"3\" y=\"3\"><point/></object>"
      "<object id=\"2\" x=\"3\" y=\"3\"><polyline points=\"0,0 0.01,0\"/></object></objectgroup></tile>"
      "</tileset>";
  auto map = makeMap(2, 1, {9, 10}, "", tileset);
  ASSERT_TRUE(map);
  for (bool simple : {false, true}) {
    TmxReaderSettings s;
    s.simpleCalculation = simple;
    EXPECT_TRUE(outlines(*map, s).empty());
  }
}

TEST(TmxCollision, OverlappingShapesOfEitherWindingUnite) {
  // One tile: a box, and over its right half a polygon drawn the other way round.
  const std::string tileset =
      "<tileset firstgid=\"9\" name=\"mixed\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" columns=\"2\">"
      "<image source=\"../tilesets/items.png\" width=\"32\" height=\"16\"/>"
      "<tile id=\"0\"><objectgroup><object id=\"1\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>"
      "<object id=\"2\" x=\"8\" y=\"0\"><polygon points=\"0,0 0,16 8,16 8,0\"/></object></objectgroup></tile>"
      "</tileset>";
  for (std::uint32_t id : {9u, 9u | H, 9u | V | D}) {
    auto out = outlines(*makeMap(1, 1, {id}, "", tileset));
    ASSERT_EQ(out.size(), 1u) << id;
    EXPECT_NEAR(area(out[0]), 1, 1e-4) << id;
    EXPECT_EQ(out[0].points.size(), 4u) << id;
  }
}

TEST(TmxCollision, TooManyShapePointsFailWithAnError) {
  auto map = makeMap(50, 40, std::vector<std::uint32_t>(2000, 3));  // 2000 ellipses
  ASSERT_TRUE(map);
  TmxReaderSettings s;
  s.ellipsePrecision = 1024;
  std::string error;
  EXPECT_TRUE(buildTileCollision(*map, s, &error).empty());
  EXPECT_EQ(error, "test.tmx: layer 'ground': collision shapes need more than 2000000 points");
  s.ellipsePrecision = 16;
  error.clear();
  EXPECT_EQ(buildTileCollision(*map, s, &error).size(), 1u);
  EXPECT_EQ(error, "");
}

// Chain edges become broad-phase proxies in order, so the physics of a level depends on the exact outlines:
// which outline comes first, where each one starts, every float. These are pinned for a small level: each loop
// starts at its smallest point (by x, then y) and the loops are in the order of their points.
TEST(TmxCollision, OutlinesKeepTheirOrderStartPointsAndPoints) {
  const std::uint32_t G = 1, P = 2, S = 4;  // ground box, bottom-half platform, slope
  auto map = makeMap(12, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, P, P, P, 0, 0, 0, P, P, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, S, 0,
                             G, G, G, G, G, 0, 0, G, G, G, G, G,
                             G, G, G, G, G, 0, 0, G, G, G | H, G, G});
  ASSERT_TRUE(map);
  const std::vector<std::vector<Vec2>> want = {
      {{0, -5}, {5, -5}, {5, -3}, {0, -3}},
      {{1, -2}, {4, -2}, {4, -1.5f}, {1, -1.5f}},
      {{7, -5}, {12, -5}, {12, -3}, {11, -3}, {11, -2}, {10, -3}, {7, -3}},
      {{7, -2}, {9, -2}, {9, -1.5f}, {7, -1.5f}},
  };
  const auto out = outlines(*map);
  ASSERT_EQ(out.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(out[i].closed);
    EXPECT_FALSE(out[i].hole);
    ASSERT_EQ(out[i].points.size(), want[i].size());
    for (std::size_t k = 0; k < want[i].size(); ++k) {
      EXPECT_EQ(out[i].points[k].x, want[i][k].x) << k;
      EXPECT_EQ(out[i].points[k].y, want[i][k].y) << k;
    }
  }
}

// Tile ids are looked up through a table for the usual small ids and a map for large ones: a tileset placed far
// up the id range must give exactly what it gives at the bottom, and a tile without shapes adds nothing there.
TEST(TmxCollision, LargeTileIdsGiveTheSameOutlines) {
  // Terrain ids as at first id 1, flips included; 0 is empty.
  const std::vector<std::uint32_t> ids = {0, 1, 1, 0, 3 | H, 2, 0, 4, 1 | V, 1, 0, 1};
  auto mapAt = [&](std::uint32_t firstGid, std::uint32_t firstCell) {
    std::string csv;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::uint32_t id = i == 0 ? firstCell : ids[i] == 0 ? 0 : ids[i] + (firstGid - 1);
      csv += (i ? "," : "") + std::to_string(id);
    }
    const std::string text = "<map orientation=\"orthogonal\" width=\"6\" height=\"2\" tilewidth=\"16\" "
                             "tileheight=\"16\"><tileset firstgid=\"" + std::to_string(firstGid) +
                             "\" source=\"../tilesets/terrain.tsx\"/><layer name=\"ground\" width=\"6\" "
                             "height=\"2\"><data encoding=\"csv\">" + csv + "</data></layer></map>";
    TmxError error;
    auto map = TmxMap::loadFromString(text, "ids.tmx", kMaps, &error);
    EXPECT_TRUE(map) << error.text();
    return map;
  };
  constexpr std::uint32_t kHigh = 70001, kAnimated = 5;  // tile 5 is animated and has no shapes
  auto low = mapAt(1, 0), high = mapAt(kHigh, 0), withAnimated = mapAt(kHigh, kHigh + kAnimated);
  ASSERT_TRUE(low && high && withAnimated);
  const auto a = outlines(*low), b = outlines(*high), c = outlines(*withAnimated);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a.size(), c.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].points, b[i].points) << i;
    EXPECT_EQ(a[i].points, c[i].points) << i;
  }
}

TEST(TmxCollision, TiledLevelGivesGroundOutlinesAndCollectionTiles) {
  TmxError error;
  auto map = TmxMap::load(kMaps / "level_csv.tmx", &error);
  ASSERT_TRUE(map) << error.text();
  auto layers = buildTileCollision(*map, {});
  ASSERT_EQ(layers.size(), 1u);  // "decor" is hidden
  EXPECT_EQ(layers[0].layer, map->tileLayer("ground"));
  // The crate (image collection, 2 px inset box) at column 13, row 2 stands alone.
  const auto crate = std::find_if(layers[0].outlines.begin(), layers[0].outlines.end(), [](const TmxOutline& o) {
    return std::abs(bounds(o).minX - 13.125f) < 1e-4f;
  });
  ASSERT_NE(crate, layers[0].outlines.end());
  expectBox(*crate, {13.125f, -2.875f, 13.875f, -2.125f});
  // The floor: two rows, with a gap at columns 10 and 11; slopes, half tiles and the ellipse join it.
  const auto floorLeft = std::find_if(layers[0].outlines.begin(), layers[0].outlines.end(), [](const TmxOutline& o) {
    const Box b = bounds(o);
    return o.closed && std::abs(b.minX) < 1e-4f && std::abs(b.minY + 10) < 1e-4f;
  });
  ASSERT_NE(floorLeft, layers[0].outlines.end());
  EXPECT_NEAR(bounds(*floorLeft).maxX, 10, 1e-4f);
  for (const auto& o : layers[0].outlines) EXPECT_TRUE(o.closed ? o.points.size() >= 3 : o.points.size() >= 2);
}

}  // namespace
}  // namespace leap
