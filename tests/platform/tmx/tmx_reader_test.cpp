// The TMX reader against maps the real Tiled wrote (tests/fixtures/tmx/maps, one per tile-layer encoding).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/tmx/map_reader.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

// The fixture maps refer to their neighbours as ../images, ../tilesets and ../templates, so the
// folders under this root must keep their places relative to maps.
const fs::path kTmx = fs::path(LEAPLING_TEST_FIXTURES) / "tmx";

// Returns null after recording the failure, because ASSERT macros need a function returning void.
// Callers have to assert the pointer themselves before using it.
std::unique_ptr<TmxMap> loadFixture(const std::string& name) {
  TmxError error;
  auto map = TmxMap::load(kTmx / "maps" / name, &error);
  EXPECT_TRUE(map) << error.text();
  return map;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns the first object of that name in map order, or null. The pointer goes into the group's
// own list, so it lives no longer than the map that was loaded.
const TmxObject* objectNamed(const TmxObjectGroup& g, std::string_view name) {
  for (const auto& o : g.objects) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

// Puts one '>' before the name for each level of depth, so a layer inside two groups reads
// ">>coins". Comparing two of these lists therefore checks names, order and nesting at once.
std::vector<std::string> layerNames(const TmxMap& map) {
  std::vector<std::string> names;
  map.forEachLayer([&](const TmxLayer& l, const TmxLayerPlacement& p) {
    names.push_back(std::string(static_cast<std::size_t>(p.depth), '>') + l.name);
  });
  return names;
}

// ---- Every encoding Tiled writes reads back to the same map ------------------------------------------------

class TmxEncodingTest : public ::testing::TestWithParam<const char*> {};

// Loads the same level twice, once as CSV and once in the encoding under test, and expects the two
// to agree. The "csv" parameter compares the file with a second load of itself, which still checks
// the encoding name and the width.
TEST_P(TmxEncodingTest, MatchesTheCsvMapInTilesObjectsAndFacts) {
  auto csv = loadFixture("level_csv.tmx");
  auto other = loadFixture(std::string("level_") + GetParam() + ".tmx");
  ASSERT_TRUE(csv && other);

  const TmxTileLayer* ground = other->tileLayer("ground");
  ASSERT_NE(ground, nullptr);
  // zlib, gzip and zstd are compressions applied beneath base64, so those maps report base64 as
  // their encoding too.
  EXPECT_EQ(ground->encoding, std::string(GetParam()) == "csv" ? "csv" : "base64");
  for (const char* name : {"ground", "decor"}) {
    const TmxTileLayer* a = csv->tileLayer(name);
    const TmxTileLayer* b = other->tileLayer(name);
    ASSERT_TRUE(a && b) << name;
    EXPECT_EQ(a->width, b->width);
    EXPECT_EQ(a->height, b->height);
    // Compares the whole cell list, so both the tile ids and the flip flags have to survive the
    // decoding.
    EXPECT_EQ(a->cells, b->cells) << name;
  }
  EXPECT_EQ(other->widthInTiles(), 20);
  EXPECT_EQ(layerNames(*csv), layerNames(*other));
  for (const char* layer : {"physics", "enemies", "coins"}) {
    const TmxObjectGroup* a = csv->objectLayer(layer);
    const TmxObjectGroup* b = other->objectLayer(layer);
    ASSERT_TRUE(a && b) << layer;
    // Fatal on purpose: the loop below indexes both lists by the size of the first.
    ASSERT_EQ(a->objects.size(), b->objects.size());
    for (std::size_t i = 0; i < a->objects.size(); ++i) {
      const TmxObject& x = a->objects[i];
      const TmxObject& y = b->objects[i];
      EXPECT_EQ(x.id, y.id);
      EXPECT_EQ(x.name, y.name);
      EXPECT_EQ(x.shape, y.shape);
      EXPECT_EQ(x.tile, y.tile);
      EXPECT_EQ(x.points, y.points);
      EXPECT_EQ(x.tileRect().x, y.tileRect().x);
      EXPECT_EQ(x.tileRect().y, y.tileRect().y);
      EXPECT_EQ(x.property("1"), y.property("1"));
    }
  }
}

// Each value is also part of a file name: "zstd" loads level_zstd.tmx. A new value needs a fixture
// of that name, and the encoding check expects base64 for everything except "csv".
INSTANTIATE_TEST_SUITE_P(AllEncodings, TmxEncodingTest, ::testing::Values("csv", "base64", "zlib", "gzip", "zstd"));

// ---- The CSV map in detail ---------------------------------------------------------------------------------

class TmxLevelTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below use map
  // without checking it again.
  void SetUp() override {
    map = loadFixture("level_csv.tmx");
    ASSERT_TRUE(map);
  }
  std::unique_ptr<TmxMap> map;
};

TEST_F(TmxLevelTest, MapFactsAndLayerTree) {
  EXPECT_EQ(map->width, 20);
  EXPECT_EQ(map->height, 10);
  EXPECT_EQ(map->tileWidth, 16);
  EXPECT_EQ(map->tileHeight, 16);
  EXPECT_FALSE(map->infinite);
  EXPECT_EQ(map->backgroundColor, "#203040");
  // A group is visited before its children and appears in the list itself, as "world" before
  // ">ground". Image and object layers are part of the same walk.
  EXPECT_EQ(layerNames(*map), (std::vector<std::string>{"sky", "world", ">ground", ">decor", "physics", "actors",
                                                          ">enemies", ">nested", ">>coins"}));
}

TEST_F(TmxLevelTest, TileIdsAndFlipFlagsAreSplit) {
  const TmxTileLayer* ground = map->tileLayer("ground");
  ASSERT_NE(ground, nullptr);
  struct Case {
    int col, row;
    std::uint32_t gid, flags;
  };
  // Covers empty cells, plain tiles, single flips and pairs of flips. A cell without a tile has
  // gid 0 and no flags. The gids are the map's own numbers with the flag bits already taken off,
  // so {6, 7} and {5, 7} share gid 6 and differ in flags alone.
  const Case cases[] = {
      {0, 0, 0, 0},
      {1, 9, 3, 0},
      {0, 9, 3, kTmxFlipHorizontal | kTmxFlipVertical},
      {5, 7, 6, 0},
      {6, 7, 6, kTmxFlipHorizontal},
      {16, 7, 7, kTmxFlipVertical | kTmxFlipDiagonal},
      {14, 2, 12, kTmxFlipHorizontal},
      {13, 2, 11, 0},
      {10, 8, 0, 0},
  };
  for (const Case& c : cases) {
    const TmxCell& cell = ground->at(c.col, c.row);
    EXPECT_EQ(cell.gid, c.gid) << c.col << "," << c.row;
    EXPECT_EQ(cell.flags, c.flags) << c.col << "," << c.row;
  }
  const TmxCell diag = ground->at(16, 7);
  EXPECT_TRUE(diag.flipDiagonal() && diag.flipVertical() && !diag.flipHorizontal());
  // raw() joins the two halves again into the single 32-bit number that a TMX file stores.
  EXPECT_EQ(diag.raw(), 7u | kTmxFlipVertical | kTmxFlipDiagonal);
}

TEST_F(TmxLevelTest, LayerAttributesAndPlacement) {
  // decor lies inside the group "world", so this also shows that tileLayer looks into groups.
  const TmxTileLayer* decor = map->tileLayer("decor");
  ASSERT_NE(decor, nullptr);
  EXPECT_FALSE(decor->visible);
  EXPECT_DOUBLE_EQ(decor->opacity, 0.75);
  EXPECT_DOUBLE_EQ(decor->offsetX, 4);
  EXPECT_DOUBLE_EQ(decor->offsetY, 2);
  EXPECT_EQ(map->tileLayer("ground")->property("collide"), "true");

  const TmxImageLayer* sky = nullptr;
  map->forEachLayer([&](const TmxLayer& l, const TmxLayerPlacement&) {
    // The kind is checked before the cast because the walk hands out plain TmxLayer references,
    // and a static_cast to the wrong layer type would be undefined behaviour. If a map had several
    // image layers, the last one visited would be kept.
    if (l.kind == TmxLayerKind::Image) sky = static_cast<const TmxImageLayer*>(&l);
  });
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->image.source, "../images/sky.png");
  // equivalent asks whether both paths reach the same file, so a path that still contains
  // "maps/.." matches. The file must exist for this to hold. The source text checked above stays
  // as written in the map.
  EXPECT_TRUE(fs::equivalent(sky->image.path, kTmx / "images" / "sky.png"));
  EXPECT_EQ(sky->image.width, 32);
  EXPECT_DOUBLE_EQ(sky->offsetY, -8);
  EXPECT_DOUBLE_EQ(sky->parallaxX, 0.5);
  EXPECT_EQ(sky->property("scroll"), "true");
}

TEST_F(TmxLevelTest, ObjectLayersAreFoundByExactNameThroughGroups) {
  const TmxObjectGroup* coins = map->objectLayer("coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->objects.size(), 3u);
  ASSERT_NE(map->objectLayer("enemies"), nullptr);
  EXPECT_EQ(map->objectLayer("enemies")->color, "#ff0000");
  EXPECT_EQ(map->objectLayer("physics")->objects.size(), 2u);
  // Names are matched whole and with their case: neither "Coins" nor the shorter "coin" finds
  // "coins".
  EXPECT_EQ(map->objectLayer("Coins"), nullptr);
  EXPECT_EQ(map->objectLayer("coin"), nullptr);
  EXPECT_EQ(map->objectLayer("ground"), nullptr);  // a tile layer, not an object layer
  EXPECT_EQ(map->objectLayer("nested"), nullptr);  // a group
  EXPECT_EQ(map->objectLayer(""), nullptr);
}

TEST_F(TmxLevelTest, ObjectsOfEveryShapeWithTileRects) {
  const TmxObjectGroup* enemies = map->objectLayer("enemies");
  ASSERT_NE(enemies, nullptr);
  struct Case {
    const char* name;
    TmxShape shape;
    float x, y, w, h;
  };
  // Rects are in tiles of 16 pixels, so a width of 0.5 stands for 8 pixels. Points, polygons and
  // polylines have no width or height here; the outline is in their points. A tile object is
  // placed by its bottom edge: with a height of 16, (128 - 16) / 16 gives row 7. "tilted" is
  // rotated by 45 degrees, yet its rect keeps the unrotated 2 by 0.5.
  const Case cases[] = {
      {"snail1", TmxShape::Rectangle, 3, 7, 1, 1},
      {"bubble", TmxShape::Ellipse, 5, 6, 2, 1},
      {"spot", TmxShape::Point, 6.25f, 3.125f, 0, 0},
      {"roof", TmxShape::Polygon, 7.5f, 2.5f, 0, 0},
      {"rail", TmxShape::Polyline, 9.375f, 3.75f, 0, 0},
      {"coinTile", TmxShape::Tile, 10, 7, 1, 1},  // stored y 128 is the tile's bottom edge
      {"label", TmxShape::Text, 0.625f, 0.625f, 5, 1.25f},
      {"tilted", TmxShape::Rectangle, 12.5f, 1.25f, 2, 0.5f},
  };
  for (const Case& c : cases) {
    const TmxObject* o = objectNamed(*enemies, c.name);
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_EQ(o->shape, c.shape) << c.name;
    const TmxRect r = o->tileRect();
    EXPECT_FLOAT_EQ(r.x, c.x) << c.name;
    EXPECT_FLOAT_EQ(r.y, c.y) << c.name;
    EXPECT_FLOAT_EQ(r.width, c.w) << c.name;
    EXPECT_FLOAT_EQ(r.height, c.h) << c.name;
  }
  EXPECT_EQ(objectNamed(*enemies, "snail1")->type, "enemy");
  // Points are pixel offsets from the object's own position, not map coordinates. roof stands at
  // tile 7.5, 2.5 and its list still begins at 0,0; the y of -16 lies above that position.
  EXPECT_EQ(objectNamed(*enemies, "roof")->points, (std::vector<TmxPoint>{{0, 0}, {32, 0}, {16, -16}}));
  EXPECT_EQ(objectNamed(*enemies, "rail")->points, (std::vector<TmxPoint>{{0, 0}, {10, 10}, {20, 0}}));
  EXPECT_EQ(objectNamed(*enemies, "coinTile")->tile, (TmxCell{1, 0}));
  EXPECT_EQ(objectNamed(*enemies, "flippedGem")->tile, (TmxCell{2, kTmxFlipHorizontal}));
  EXPECT_EQ(objectNamed(*enemies, "label")->text.text, "Hello, hills");
  EXPECT_TRUE(objectNamed(*enemies, "label")->text.wrap);
  EXPECT_DOUBLE_EQ(objectNamed(*enemies, "tilted")->rotation, 45);
  EXPECT_FALSE(objectNamed(*enemies, "ghost")->visible);
  EXPECT_TRUE(objectNamed(*enemies, "snail1")->visible);
  // Map order is kept.
  EXPECT_EQ(enemies->objects.front().name, "snail1");
  EXPECT_EQ(enemies->objects.back().name, "props");
}

TEST_F(TmxLevelTest, PropertiesOfEveryTypeReadAsText) {
  const TmxObject* o = objectNamed(*map->objectLayer("enemies"), "props");
  ASSERT_NE(o, nullptr);
  // An empty property and an absent one both read as "", so property() alone cannot tell them
  // apart. Names are matched with their case: "s" has text and "S" has none.
  const std::pair<const char*, const char*> cases[] = {
      {"s", "text here"}, {"i", "-42"}, {"f", "0.125"}, {"b", "true"}, {"c", "#80ff0000"},
      {"file", "../images/crate.png"}, {"o", "3"}, {"empty", ""}, {"absent", ""}, {"S", ""},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(o->property(name), text) << name;
  // The declared type is kept beside the text. An object reference reads as the id "3" and needs
  // its type to be told from the number 3.
  EXPECT_EQ(findProperty(o->properties, "b")->type, TmxPropertyType::Bool);
  EXPECT_EQ(findProperty(o->properties, "o")->type, TmxPropertyType::Object);
  EXPECT_EQ(objectNamed(*map->objectLayer("enemies"), "bubble")->property("1"), "");  // no properties at all

  EXPECT_EQ(map->property("title"), "Green hills");
  EXPECT_EQ(map->property("music"), "3");
  EXPECT_EQ(map->property("gravity"), "9.5");
  EXPECT_EQ(map->property("night"), "false");
  EXPECT_EQ(map->property("tint"), "#ff112233");
  EXPECT_EQ(map->property("notes"), "first line\nsecond line");
}

TEST_F(TmxLevelTest, TilesetsEmbeddedExternalAndCollections) {
  ASSERT_EQ(map->tilesets.size(), 3u);
  const TmxTileset& items = map->tilesets[0];
  EXPECT_EQ(items.firstGid, 1u);
  EXPECT_EQ(items.name, "items");
  // An embedded tileset has no file of its own, so its source is empty and its image is resolved
  // from the map's folder.
  EXPECT_TRUE(items.source.empty());
  EXPECT_TRUE(fs::equivalent(items.image.path, kTmx / "tilesets" / "items.png"));
  ASSERT_NE(items.tile(0), nullptr);
  EXPECT_EQ(items.tile(0)->type, "coin");
  EXPECT_EQ(propertyText(items.tile(0)->properties, "score"), "50");

  const TmxTileset& terrain = map->tilesets[1];
  EXPECT_EQ(terrain.firstGid, 3u);
  EXPECT_TRUE(fs::equivalent(terrain.source, kTmx / "tilesets" / "terrain.tsx"));
  EXPECT_EQ(terrain.image.source, "terrain.png");  // relative to the .tsx, as Tiled wrote it
  EXPECT_TRUE(fs::equivalent(terrain.image.path, kTmx / "tilesets" / "terrain.png"));
  EXPECT_EQ(terrain.columns, 4);
  EXPECT_EQ(terrain.tileCount, 8);
  EXPECT_EQ(propertyText(terrain.properties, "material"), "earth");
  EXPECT_EQ(propertyText(terrain.tile(0)->properties, "solid"), "true");
  ASSERT_EQ(terrain.tile(0)->collision.size(), 1u);
  EXPECT_EQ(terrain.tile(2)->collision[0].shape, TmxShape::Ellipse);
  EXPECT_EQ(terrain.tile(4)->collision[0].shape, TmxShape::Polyline);
  ASSERT_NE(terrain.tile(5), nullptr);
  ASSERT_EQ(terrain.tile(5)->animation.size(), 3u);
  EXPECT_EQ(terrain.tile(5)->animation[1].tileId, 6);
  EXPECT_EQ(terrain.tile(5)->animation[1].durationMs, 120);
  EXPECT_EQ(terrain.tile(6), nullptr);  // plain tile: no data

  const TmxTileset& props = map->tilesets[2];
  EXPECT_TRUE(props.isCollection());
  int w = 0, h = 0;
  // In a collection the tiles have images of their own, so the size is asked for by tile:
  // barrel.png is 16 by 32, taller than the map's 16-pixel tiles.
  props.tileImageSize(1, &w, &h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 32);
  EXPECT_TRUE(fs::equivalent(props.tile(1)->image.path, kTmx / "images" / "barrel.png"));

  // Starts at a value that neither lookup should give, so a result that was never written shows
  // up.
  std::uint32_t local = 99;
  // The local id is the gid less the tileset's first gid: 10 - 3 = 7, the last of terrain's 8
  // tiles. The next range belongs to props, where gid 12 is local tile 1.
  EXPECT_EQ(map->tilesetFor(10, &local), &terrain);
  EXPECT_EQ(local, 7u);
  EXPECT_EQ(map->tilesetFor(12, &local), &props);
  EXPECT_EQ(local, 1u);
  // Gid 0 means no tile, and 13 lies past the last tileset; both give null. The local id may be
  // left out of the call.
  EXPECT_EQ(map->tilesetFor(0), nullptr);
  EXPECT_EQ(map->tilesetFor(13), nullptr);
}

TEST_F(TmxLevelTest, TemplatesAreResolvedWithInstanceOverrides) {
  const TmxObjectGroup* coins = map->objectLayer("coins");
  ASSERT_NE(coins, nullptr);
  // The id belongs to the instance in the map, while plain's other values match the shared
  // template. It is the base that bigcoin is compared with below.
  const TmxObject& plain = coins->objects[0];
  EXPECT_EQ(plain.id, 20);
  EXPECT_EQ(plain.name, "coin");
  EXPECT_EQ(plain.type, "pickup");
  EXPECT_EQ(plain.property("1"), "coin");
  EXPECT_EQ(plain.property("value"), "50");
  EXPECT_TRUE(fs::equivalent(plain.templateFile, kTmx / "templates" / "coin.tx"));
  EXPECT_FLOAT_EQ(plain.tileRect().x, 4);
  EXPECT_FLOAT_EQ(plain.tileRect().width, 1);

  const TmxObject& big = coins->objects[1];
  EXPECT_EQ(big.name, "bigcoin");
  // Properties are merged one by one: the instance replaces "value" and still keeps "1" from the
  // template. Replacing the whole list would lose "1".
  EXPECT_EQ(big.property("value"), "500");
  EXPECT_EQ(big.property("1"), "coin");
  EXPECT_FLOAT_EQ(big.tileRect().width, 2);

  // The gem template counts its tile in its own tileset (firstgid 1); in this map that tileset starts at 3.
  const TmxObject& gem = coins->objects[2];
  EXPECT_EQ(gem.shape, TmxShape::Tile);
  // The shift in numbers: local tile 7 is gid 1 + 7 = 8 in the template and 3 + 7 = 10 in this
  // map.
  EXPECT_EQ(gem.tile.gid, 10u);
  EXPECT_EQ(gem.property("1"), "diamond");
  EXPECT_FLOAT_EQ(gem.tileRect().x, 8);
  EXPECT_FLOAT_EQ(gem.tileRect().y, 4);  // (80 - 16) / 16: top edge of a tile object
}

TEST(TmxReader, ClassPropertiesKeepTheirMembers) {
  // As Tiled writes a class property when the project defines the class (the CLI export drops the members).
  const std::string text =
      "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><properties>"
      "<property name=\"spawn\" type=\"class\" propertytype=\"Spawn\"><properties>"
      "<property name=\"kind\" value=\"snail\"/><property name=\"count\" type=\"int\" value=\"3\"/>"
      "<property name=\"at\" type=\"class\" propertytype=\"Point\"><properties>"
      "<property name=\"x\" type=\"float\" value=\"1.5\"/></properties></property>"
      "</properties></property><property name=\"flag\" type=\"bool\" value=\"1\"/></properties></map>";
  TmxError error;
  // The text has no place on disk, so the name is passed for messages and the folder for resolving
  // relative references.
  auto map = TmxMap::loadFromString(text, "class.tmx", kTmx / "maps", &error);
  ASSERT_TRUE(map) << error.text();
  // A class property has no text of its own; its content is in members, which nest in the same way
  // for a class inside a class, as "at" inside "spawn".
  EXPECT_EQ(map->property("spawn"), "");
  // The file says "1", and a bool is handed out as "true" or "false", so callers have one spelling
  // to compare with.
  EXPECT_EQ(map->property("flag"), "true");
  const TmxProperty* spawn = findProperty(map->properties, "spawn");
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->type, TmxPropertyType::Class);
  EXPECT_EQ(spawn->propertyType, "Spawn");
  EXPECT_EQ(propertyText(spawn->members, "kind"), "snail");
  EXPECT_EQ(propertyText(spawn->members, "count"), "3");
  const TmxProperty* at = findProperty(spawn->members, "at");
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(propertyText(at->members, "x"), "1.5");
}

TEST(TmxReader, EscapesLineEndsAndBlanksInValuesReadAsXmlDefines) {
  // The reader skips conversions a text cannot need; each case needs one, or shows that none is applied.
  struct Case {
    const char* name;
    const char* property;  // the XML of one <property>
    const char* value;     // as read
  };
  // XML treats the two places for a value differently. In an attribute, tabs and line ends become
  // spaces, and \r\n gives one space, not two. In element text, \r\n and a lone \r become \n and
  // the line break stays. References such as &#33; and &#x41; turn into ! and A in both, but CDATA
  // is taken literally.
  const Case cases[] = {
      {"plain", "<property name=\"p\" value=\"a b\"/>", "a b"},
      {"entities", "<property name=\"p\" value=\"&lt;a&amp;b&#33;&gt;\"/>", "<a&b!>"},
      {"blanks in an attribute", "<property name=\"p\" value=\"a\tb\nc\"/>", "a b c"},
      {"line ends in an attribute", "<property name=\"p\" value=\"a\r\nb\rc\"/>", "a b c"},
      {"line ends in text", "<property name=\"p\">a\r\nb\rc</property>", "a\nb\nc"},
      {"text without them", "<property name=\"p\">a\nb</property>", "a\nb"},
      {"escapes in text", "<property name=\"p\">x &amp;&#x41; y</property>", "x &A y"},
      {"CDATA keeps escapes", "<property name=\"p\"><![CDATA[a &amp; b]]></property>", "a &amp; b"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" ") +
                             "tileheight=\"16\"><properties>" + c.property + "</properties></map>";
    TmxError error;
    auto map = TmxMap::loadFromString(text, "values.tmx", kTmx / "maps", &error);
    ASSERT_TRUE(map) << c.name << ": " << error.text();
    // Reads through the public lookup, so it covers values from the attribute and from the
    // element's text alike.
    EXPECT_EQ(map->property("p"), c.value) << c.name;
  }
}

TEST(TmxReader, ObjectChildrenAndAttributesCountAsLookupsByName) {
  // Each kind of child and attribute counts once, the first of it; a shape child decides in a fixed order
  // (ellipse, point, polygon, polyline, text) whatever order the file lists them in.
  struct Case {
    const char* name;
    const char* object;  // the XML of one <object>
    TmxShape shape;
    std::vector<TmxPoint> points;
    const char* property;  // property "k"
    double x;
  };
  // Where a shape loses, its points must go with it: the ellipse case expects an empty list
  // although a polygon came first. The last case uses names that resemble real ones, "xx",
  // "points" and "ellipses", so matching by prefix would fail it. An x that is not given reads as
  // 0.
  const Case cases[] = {
      {"plain box", "<object id=\"1\" x=\"3\" width=\"2\" height=\"2\"/>", TmxShape::Rectangle, {}, "", 3},
      {"ellipse beats an earlier polygon", "<object id=\"2\"><polygon points=\"0,0 1,0 1,1\"/><ellipse/></object>",
       TmxShape::Ellipse, {}, "", 0},
      {"point beats an earlier polyline", "<object id=\"3\"><polyline points=\"0,0 2,2\"/><point/></object>",
       TmxShape::Point, {}, "", 0},
      {"the first polygon counts",
       "<object id=\"4\"><polygon points=\"0,0 4,0 4,4\"/><polygon points=\"9,9 8,8\"/></object>",
       TmxShape::Polygon, {{0, 0}, {4, 0}, {4, 4}}, "", 0},
      {"polyline beats an earlier text", "<object id=\"5\"><text>hi</text><polyline points=\"0,0 3,3\"/></object>",
       TmxShape::Polyline, {{0, 0}, {3, 3}}, "", 0},
      {"text and properties", "<object id=\"6\" x=\"-0\"><text>hi</text><properties><property name=\"k\" "
       "value=\"v\"/></properties></object>", TmxShape::Text, {}, "v", 0},
      {"the first properties list counts", "<object id=\"7\">stray<properties><property name=\"k\" value=\"v\"/>"
       "</properties><properties><property name=\"k\" value=\"w\"/></properties><other/></object>",
       TmxShape::Rectangle, {}, "v", 0},
      {"unknown attributes and children are skipped",
       "<object id=\"8\" xx=\"1\" x=\"5\" y=\"2\" z=\"1\"><points/><ellipses/></object>", TmxShape::Rectangle, {}, "",
       5},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" ") +
                             "tileheight=\"16\"><objectgroup name=\"o\">" + c.object + "</objectgroup></map>";
    TmxError error;
    auto map = TmxMap::loadFromString(text, "objects.tmx", kTmx / "maps", &error);
    ASSERT_TRUE(map) << c.name << ": " << error.text();
    const TmxObjectGroup* group = map->objectLayer("o");
    ASSERT_NE(group, nullptr) << c.name;
    // Fatal, since the next line takes the first object without a bounds check.
    ASSERT_EQ(group->objects.size(), 1u) << c.name;
    const TmxObject& o = group->objects[0];
    EXPECT_EQ(o.shape, c.shape) << c.name;
    EXPECT_EQ(o.points, c.points) << c.name;
    EXPECT_EQ(o.property("k"), c.property) << c.name;
    EXPECT_EQ(o.x, c.x) << c.name;
  }
}

TEST(TmxReader, OlderFormsTiledStillReads) {
  // Tile data as <tile> elements, and a tile template whose tileset the map does not list: it is added after
  // the map's own tilesets.
  const std::string text =
      "<map orientation=\"orthogonal\" width=\"3\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
      "<tileset firstgid=\"1\" name=\"items\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" columns=\"2\">"
      "<image source=\"../tilesets/items.png\" width=\"32\" height=\"16\"/></tileset>"
      "<layer name=\"old\" width=\"3\" height=\"1\"><data><tile gid=\"2\"/><tile/>"
      "<tile gid=\"2147483649\"/></data></layer>"
      "<objectgroup name=\"gems\"><object id=\"1\" template=\"../templates/gem.tx\" x=\"16\" y=\"16\"/>"
      "</objectgroup></map>";
  TmxError error;
  auto map = TmxMap::loadFromString(text, "old.tmx", kTmx / "maps", &error);
  ASSERT_TRUE(map) << error.text();
  const TmxTileLayer* old = map->tileLayer("old");
  ASSERT_NE(old, nullptr);
  // A <tile/> without a gid is an empty cell. 2147483649 is 2^31 + 1: the top bit is the
  // horizontal flip and the rest is gid 1.
  EXPECT_EQ(old->cells, (std::vector<TmxCell>{{2, 0}, {0, 0}, {1, kTmxFlipHorizontal}}));
  ASSERT_EQ(map->tilesets.size(), 2u);
  EXPECT_EQ(map->tilesets[1].name, "terrain");
  // items starts at gid 1 and has 2 tiles, so it uses 1 and 2, and the added tileset takes the
  // next free number, 3.
  EXPECT_EQ(map->tilesets[1].firstGid, 3u);
  const TmxObject& gem = map->objectLayer("gems")->objects.at(0);
  EXPECT_EQ(gem.tile.gid, 10u);  // local tile 7 of terrain
  EXPECT_EQ(gem.width, 16);
  // The stored y of 16 is the bottom edge of a tile 16 pixels high, so its top is at (16 - 16) /
  // 16 = 0.
  EXPECT_FLOAT_EQ(gem.tileRect().y, 0);
}

// Tiled writes a tileset's tiles by id, but a hand-edited file may not: lookups must not depend on it, and a
// tile listed twice is an error.
TEST(TmxReader, TilesetTilesInAnyOrderAndListedTwice) {
  // Places the given <tile> elements in a tileset of four. Tile 0 is never listed by the cases
  // below, so it serves as the tile that exists but has no data.
  auto mapWith = [](const std::string& tiles) {
    return "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
           "<tileset firstgid=\"1\" name=\"items\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
           "columns=\"4\"><image source=\"../tilesets/items.png\" width=\"64\" height=\"16\"/>" +
           tiles + "</tileset><layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data>"
                   "</layer></map>";
  };
  auto tile = [](int id, const char* type) {
    return "<tile id=\"" + std::to_string(id) + "\" type=\"" + type + "\"/>";
  };
  // The first order starts with the highest id. A search that relied on ids rising through the
  // file could miss tiles there, while the second order would still pass.
  const std::vector<std::string> orders = {tile(3, "c") + tile(1, "a") + tile(2, "b"),
                                           tile(1, "a") + tile(2, "b") + tile(3, "c")};
  for (const std::string& tiles : orders) {
    TmxError error;
    auto map = TmxMap::loadFromString(mapWith(tiles), "order.tmx", kTmx / "maps", &error);
    ASSERT_TRUE(map) << error.text();
    const TmxTileset& ts = map->tilesets.at(0);
    // Id 0 is within the tile count but has no <tile> element, so there is nothing to return.
    EXPECT_EQ(ts.tile(0), nullptr);
    // The first pair is spelled out so that the compiler can deduce the element type; the other
    // braces then follow it.
    for (auto [id, type] : {std::pair{1, "a"}, {2, "b"}, {3, "c"}}) {
      ASSERT_NE(ts.tile(id), nullptr) << id;
      EXPECT_EQ(ts.tile(id)->type, type);
    }
  }
  TmxError error;
  // The two entries for tile 2 are kept apart by tile 1, so comparing neighbours in file order
  // would not find the repeat.
  EXPECT_FALSE(TmxMap::loadFromString(mapWith(tile(2, "b") + tile(1, "a") + tile(2, "c")), "twice.tmx",
                                      kTmx / "maps", &error));
  EXPECT_NE(error.text().find("tile 2 is listed twice"), std::string::npos) << error.text();
}

TEST(TmxReader, InfiniteMapsReadTheirChunks) {
  auto csv = loadFixture("infinite_csv.tmx");
  auto zlib = loadFixture("infinite_zlib.tmx");
  ASSERT_TRUE(csv && zlib);
  // Both encodings must pass the same checks, so an error in placing the chunks shows even if the
  // two maps agree with each other.
  for (const TmxMap* m : {csv.get(), zlib.get()}) {
    EXPECT_TRUE(m->infinite);
    const TmxTileLayer* l = m->tileLayer("ground");
    ASSERT_NE(l, nullptr);
    // The layer covers the box around its chunks, here map columns -16 to 15 and rows 0 to 31, and
    // x and y give its top left corner. Cells are stored from that corner.
    EXPECT_EQ(l->x, -16);
    EXPECT_EQ(l->y, 0);
    EXPECT_EQ(l->width, 32);
    EXPECT_EQ(l->height, 32);
    // at() counts from the layer's corner, so 16 is added to the map column: column -1 is index
    // 15. The sums are left unworked to keep the map column readable.
    EXPECT_EQ(l->at(-1 + 16, 0), (TmxCell{1, 0}));
    EXPECT_EQ(l->at(-16 + 16, 15), (TmxCell{2, 0}));
    EXPECT_EQ(l->at(0 + 16, 16), (TmxCell{3, 0}));
    EXPECT_EQ(l->at(5 + 16, 19), (TmxCell{4, kTmxFlipHorizontal}));
    EXPECT_EQ(l->at(0 + 16, 0), (TmxCell{}));  // no chunk there
    // This is not the layer's own width of 32. Measured in map columns, the layer's right edge is
    // at -16 + 32 = 16.
    EXPECT_EQ(m->widthInTiles(), 16);
  }
  EXPECT_EQ(csv->tileLayer("ground")->cells, zlib->tileLayer("ground")->cells);
}

TEST(TmxReader, MapTextLoadsLikeTheFileAndErrorsNameTheVirtualPath) {
  const std::string text = readText(kTmx / "maps" / "level_zstd.tmx");
  TmxError error;
  // "Maps/level1" need not exist on disk. References such as ../tilesets are resolved from the
  // folder passed after it.
  auto fromText = TmxMap::loadFromString(text, "Maps/level1", kTmx / "maps", &error);
  ASSERT_TRUE(fromText) << error.text();
  auto fromFile = loadFixture("level_zstd.tmx");
  EXPECT_EQ(fromText->tileLayer("ground")->cells, fromFile->tileLayer("ground")->cells);
  EXPECT_EQ(fromText->file, "Maps/level1");

  std::string message;
  // A third of the text breaks off with elements still open, so the XML parser has to refuse it.
  // The error goes into a plain string here instead of a TmxError.
  EXPECT_FALSE(TmxMap::loadFromString(text.substr(0, text.size() / 3), "Maps/level1", kTmx / "maps", &message));
  // rfind with position 0 can match at the start alone, which makes this a test for a prefix: the
  // message must open with the virtual path.
  EXPECT_EQ(message.rfind("Maps/level1: malformed XML", 0), 0u) << message;
}

TEST(TmxReader, RootFolderConfinesReferencedFiles) {
  // With the maps folder itself as root, ../tilesets/terrain.tsx leaves it.
  TmxLoadOptions options;
  // The map file itself is inside this root, so the refusal comes from a file it refers to and not
  // from the map.
  options.rootFolder = kTmx / "maps";
  TmxError error;
  EXPECT_FALSE(TmxMap::load(kTmx / "maps" / "level_csv.tmx", &error, options));
  EXPECT_NE(error.message.find("leaves the data folder"), std::string::npos) << error.text();
  // The embedded items tileset comes first in the map, so its image is the reference the message
  // names, written as it is in the map.
  EXPECT_NE(error.message.find("../tilesets/items.png"), std::string::npos) << error.text();
}

}  // namespace
}  // namespace leap
