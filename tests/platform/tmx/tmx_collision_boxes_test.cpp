// Tiles whose collision is one box filling the whole tile, or a strip as wide as the tile, are merged into
// rectangles before the general union. The outlines must be exactly what the union of the same boxes gives, in
// the same order and from the same start points: every box tile here (whole, or a strip across the tile) has a
// twin that draws the same box as a polygon, which always goes through the union.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tmx/tmx_collision.h"
#include "support/test_world.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

// Local ids 0..3 are boxes, 4..7 the same boxes as polygons; 8 is a slope that no fast path takes.
std::string boxTileset() {
  struct Shape {
    int y, h;
  };
  const Shape shapes[] = {{0, 16}, {8, 8}, {0, 8}, {4, 6}};
  std::string t =
      "<tileset name=\"boxes\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"12\" columns=\"4\">\n"
      " <image source=\"boxes.png\" width=\"64\" height=\"48\"/>\n";
  for (int i = 0; i < 4; ++i) {
    const std::string y = std::to_string(shapes[i].y), h = std::to_string(shapes[i].h);
    t += " <tile id=\"" + std::to_string(i) + "\"><objectgroup><object id=\"1\" x=\"0\" y=\"" + y +
         "\" width=\"16\" height=\"" + h + "\"/></objectgroup></tile>\n";
    t += " <tile id=\"" + std::to_string(i + 4) + "\"><objectgroup><object id=\"1\" x=\"0\" y=\"" + y +
         "\"><polygon points=\"0,0 16,0 16," + h + " 0," + h + "\"/></object></objectgroup></tile>\n";
  }
  t += " <tile id=\"8\"><objectgroup><object id=\"1\" x=\"0\" y=\"16\"><polygon points=\"0,0 16,-16 16,0\"/>"
       "</object></objectgroup></tile>\n</tileset>\n";
  return t;
}

class TmxCollisionBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "maps");
    fs::create_directories(dir / "tilesets");
    write("tilesets/boxes.png", "image bytes are not decoded by the reader");
    write("tilesets/boxes.tsx", boxTileset());
  }
  void write(const std::string& rel, const std::string& text) const {
    std::ofstream(dir / rel, std::ios::binary) << text;
  }

  // Rows of cells: '.' empty, '#' whole box, 'b' bottom half, 't' top half, 'm' middle strip, '/' slope;
  // a following 'h', 'v' or 'd' flips that cell horizontally, vertically or diagonally. `polygons` draws
  // every box with its polygon twin.
  std::unique_ptr<TmxMap> makeMap(const std::vector<std::string>& rows, bool polygons, double offsetX = 0) {
    std::vector<std::uint32_t> ids;
    int width = 0;
    for (const std::string& row : rows) {
      int cols = 0;
      for (std::size_t i = 0; i < row.size(); ++i) {
        std::uint32_t id = 0;
        switch (row[i]) {
          case '#': id = 1; break;
          case 'b': id = 2; break;
          case 't': id = 3; break;
          case 'm': id = 4; break;
          case '/': id = 9; break;
          default: break;
        }
        if (polygons && id >= 1 && id <= 4) id += 4;
        for (; i + 1 < row.size() && (row[i + 1] == 'h' || row[i + 1] == 'v' || row[i + 1] == 'd'); ++i) {
          id |= row[i + 1] == 'h' ? kTmxFlipHorizontal : row[i + 1] == 'v' ? kTmxFlipVertical : kTmxFlipDiagonal;
        }
        ids.push_back(id);
        ++cols;
      }
      width = cols;
    }
    std::string csv;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (i) csv += ',';
      csv += std::to_string(ids[i]);
    }
    const std::string w = std::to_string(width), h = std::to_string(rows.size());
    const std::string text = "<map orientation=\"orthogonal\" width=\"" + w + "\" height=\"" + h +
                             "\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" "
                             "source=\"../tilesets/boxes.tsx\"/><layer name=\"ground\" width=\"" + w +
                             "\" height=\"" + h + "\" offsetx=\"" + std::to_string(offsetX) +
                             "\"><data encoding=\"csv\">" + csv + "</data></layer></map>";
    TmxError error;
    auto map = TmxMap::loadFromString(text, "boxes.tmx", dir / "maps", &error);
    EXPECT_TRUE(map) << error.text();
    return map;
  }

  fs::path dir = test::freshDir("tmxboxes");
};

std::vector<TmxOutline> outlinesOf(const TmxMap& map, const TmxReaderSettings& s = {}) {
  std::vector<TmxOutline> all;
  for (auto& l : buildTileCollision(map, s)) all.insert(all.end(), l.outlines.begin(), l.outlines.end());
  return all;
}

// Point for point: chain edges become broad-phase proxies in order, so even where a loop starts matters.
bool sameOutline(const TmxOutline& a, const TmxOutline& b) {
  if (a.closed != b.closed || a.hole != b.hole || a.points.size() != b.points.size()) return false;
  for (std::size_t k = 0; k < a.points.size(); ++k) {
    if (a.points[k].x != b.points[k].x || a.points[k].y != b.points[k].y) return false;
  }
  return true;
}

std::string describe(const TmxOutline& o) {
  std::string s = o.closed ? (o.hole ? "hole" : "area") : "line";
  for (Vec2 p : o.points) s += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  return s;
}

void expectSameOutlines(const std::vector<TmxOutline>& fast, const std::vector<TmxOutline>& general) {
  ASSERT_EQ(fast.size(), general.size());
  for (std::size_t i = 0; i < fast.size(); ++i) {
    EXPECT_TRUE(sameOutline(fast[i], general[i]))
        << "outline " << i << ":\n  " << describe(fast[i]) << "\n  " << describe(general[i]);
  }
}

TEST_F(TmxCollisionBoxesTest, PlainBoxesGiveExactlyTheOutlinesOfTheGeneralUnion) {
  const std::vector<std::vector<std::string>> patterns = {
      {"####"},
      {"bbbb"},
      {"bbtt", "tttt"},
      {"#b#t", "b#t#"},
      {"bbbb", "####", "tttt"},
      {"..mm..", ".mmmm.", "mm..mm"},
      {"bvbvbb", "thttth"},
      {"bdbbdb", "#d#.#d"},
      {"b/bb/", "#/#t#"},
      {"######", "#....#", "#.bb.#", "#....#", "######"},  // a ring with a hole and an island
      {"tbtbtb", "btbtbt"},                       // strips meeting only at corners
      {"##bb##tt", "..##..##", "bbbbtttt"},
      {"bbmmbb", "bbbvbbb", "tvtvbbbb"},  // strips of other heights side by side, flipped strips
      {"bbbbbbbbbbbb", "....##......", "mmmm..mmmmmm"},
  };
  for (const auto& rows : patterns) {
    std::string name;
    for (const auto& r : rows) name += r + "|";
    SCOPED_TRACE(name);
    auto fast = makeMap(rows, false);
    auto general = makeMap(rows, true);
    ASSERT_TRUE(fast && general);
    const auto a = outlinesOf(*fast), b = outlinesOf(*general);
    EXPECT_FALSE(a.empty());
    expectSameOutlines(a, b);
  }
}

TEST_F(TmxCollisionBoxesTest, OffsetsAndGrownOutlinesMatchTheGeneralUnionToo) {
  const std::vector<std::string> rows = {"bb##tt", "##mm##"};
  TmxReaderSettings grown;
  grown.deltaOffset = 2;
  grown.joinType = 2;
  for (double offsetX : {0.0, 3.5}) {
    SCOPED_TRACE(offsetX);
    auto fast = makeMap(rows, false, offsetX);
    auto general = makeMap(rows, true, offsetX);
    ASSERT_TRUE(fast && general);
    expectSameOutlines(outlinesOf(*fast), outlinesOf(*general));
    expectSameOutlines(outlinesOf(*fast, grown), outlinesOf(*general, grown));
  }
}

// Long stretches of air are stepped over several cells at a time: a lone tile must be found at every position
// within such a step and right at a row's end, in rows of every width around the step size.
TEST_F(TmxCollisionBoxesTest, TilesAmidAirAreFoundAtEveryColumn) {
  struct Case {
    char tile;
    bool polygons;
  };
  const Case cases[] = {{'#', false}, {'b', false}, {'/', false}, {'#', true}};
  for (const Case& c : cases) {
    for (int width = 1; width <= 19; ++width) {
      for (int col = 0; col < width; ++col) {
        std::string row(static_cast<std::size_t>(width), '.');
        row[static_cast<std::size_t>(col)] = c.tile;
        // A second row keeps the tile in the middle of the layer's cells, with air after it too.
        const std::vector<std::string> rows = {row, std::string(static_cast<std::size_t>(width), '.')};
        SCOPED_TRACE(row + (c.polygons ? " as polygons" : ""));
        auto map = makeMap(rows, c.polygons);
        ASSERT_TRUE(map);
        const auto outlines = outlinesOf(*map);
        ASSERT_EQ(outlines.size(), 1u);
        float lo = outlines[0].points[0].x, hi = lo;
        for (Vec2 p : outlines[0].points) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        EXPECT_EQ(lo, static_cast<float>(col));
        EXPECT_EQ(hi, static_cast<float>(col + 1));
      }
    }
  }
}

// Two tiles with gaps of every length between them, so a step over air can stop one cell short or overshoot.
TEST_F(TmxCollisionBoxesTest, TilesSeparatedByAnyGapStaySeparate) {
  for (int gap = 1; gap <= 18; ++gap) {
    for (int lead = 0; lead <= 4; ++lead) {
      const std::string row = std::string(static_cast<std::size_t>(lead), '.') + "/" +
                              std::string(static_cast<std::size_t>(gap), '.') + "#..";
      SCOPED_TRACE(row);
      auto map = makeMap({row}, false);
      ASSERT_TRUE(map);
      const auto outlines = outlinesOf(*map);
      ASSERT_EQ(outlines.size(), 2u);
      // Sorted by their smallest point: the slope comes first.
      EXPECT_EQ(outlines[0].points[0].x, static_cast<float>(lead));
      EXPECT_EQ(outlines[1].points[0].x, static_cast<float>(lead + 1 + gap));
    }
  }
}

}  // namespace
}  // namespace leap
