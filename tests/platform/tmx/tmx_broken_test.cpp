// Broken maps (tests/fixtures/tmx/broken, written by make_broken.py): each is refused with an error that names
// the file at fault and the fault, never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/tmx/map_reader.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

// Feeds the map reader damaged, oversized and out-of-bounds input and checks that it returns no
// map and fills a TmxError, whose file and message are then compared. The kBroken table drives one
// parameterised test, and a separate test counts the fixtures on disk so that the table keeps up
// with them. The other tests make their own trouble: lowered limits on a good map, cut or altered
// text given to loadFromString, and a symlink in a temporary folder.
const fs::path kTmx = fs::path(LEAPLING_TEST_FIXTURES) / "tmx";

struct BrokenCase {
  const char* file;
  // It differs from the loaded file in one row: broken_tileset.tmx is well-formed enough to be
  // read, and the error must name the bad_tileset.tsx it refers to.
  const char* faultyFile;  // the file the error must name (ends with)
  const char* message;     // what the message must contain
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing case would be shown as the raw bytes of its pointers.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.file; }

class TmxBrokenMapTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(TmxBrokenMapTest, IsRefusedWithAnErrorNamingFileAndFault) {
  const BrokenCase& c = GetParam();
  TmxError error;
  auto map = TmxMap::load(kTmx / "broken" / c.file, &error);
  EXPECT_EQ(map, nullptr);
  EXPECT_TRUE(error.file.ends_with(c.faultyFile)) << error.text();
  EXPECT_NE(error.message.find(c.message), std::string::npos) << error.text();
  // With a start position of 0, rfind can match only at the very beginning, so this checks that
  // text() starts with the file name, a colon and a space.
  EXPECT_EQ(error.text().rfind(error.file + ": ", 0), 0u);
}

// Messages are matched as fragments, so a row needs only the telling part, but its numbers must
// fit the fixture: a 20 x 10 layer expects 200 tiles, and its last cell is column 19, row 9,
// counted from zero. The array's size is deduced and compared with the number of fixtures below,
// so a new fixture needs a row here.
const BrokenCase kBroken[] = {
    {"malformed.tmx", "malformed.tmx", "malformed XML at line 8: Start-end tags mismatch"},
    {"truncated.tmx", "truncated.tmx", "(the file is truncated)"},
    {"empty.tmx", "empty.tmx", "malformed XML at line 1: No document element found"},
    {"not_a_map.tmx", "not_a_map.tmx", "not a TMX map (the root element is <tileset>"},
    {"missing_width.tmx", "missing_width.tmx", "map: attribute width is missing"},
    {"zero_size.tmx", "zero_size.tmx", "map size 0 x 10 is empty"},
    {"zero_tile_size.tmx", "zero_tile_size.tmx", "tile size 0 x 16 is not between 1 and 4096"},
    {"bad_number.tmx", "bad_number.tmx", "attribute height 'ten' is not a whole number"},
    {"isometric.tmx", "isometric.tmx", "orientation 'isometric' is not supported"},
    {"layer_short_csv.tmx", "layer_short_csv.tmx", "layer 'ground' (20 x 10): data holds 199 tiles, expected 200"},
    {"layer_long_base64.tmx", "layer_long_base64.tmx", "layer 'ground' (20 x 10): data holds 201 tiles, expected 200"},
    {"bad_base64.tmx", "bad_base64.tmx", "bad base64: unexpected '*'"},
    {"unknown_compression.tmx", "unknown_compression.tmx", "unknown tile data compression 'lzma'"},
    {"zlib_past.tmx", "zlib_past.tmx", "zlib data: inflates past the declared size"},
    {"zlib_bomb.tmx", "zlib_bomb.tmx", "zlib data: inflates past the declared size"},
    {"zlib_truncated.tmx", "zlib_truncated.tmx", "zlib data: compressed stream is truncated"},
    {"zlib_corrupt.tmx", "zlib_corrupt.tmx", "zlib data: corrupt compressed stream"},
    {"gzip_past.tmx", "gzip_past.tmx", "gzip data: inflates past the declared size"},
    {"gzip_truncated.tmx", "gzip_truncated.tmx", "gzip data: compressed stream is truncated"},
    {"zstd_past.tmx", "zstd_past.tmx", "zstd data: inflates past the declared size"},
    {"zstd_truncated.tmx", "zstd_truncated.tmx", "zstd data: compressed stream is truncated"},
    {"gid_past_last.tmx", "gid_past_last.tmx",
     "layer 'ground': tile id 3 is past the last tileset (at column 19, row 9)"},
    {"tileset_escapes.tmx", "tileset_escapes.tmx", "tileset path '../../outside.tsx' leaves the data folder"},
    {"tileset_absolute.tmx", "tileset_absolute.tmx", "tileset path '/etc/terrain.tsx' is absolute"},
    {"missing_tileset.tmx", "missing_tileset.tmx", "tileset 'nope.tsx'"},
    {"broken_tileset.tmx", "bad_tileset.tsx", "malformed XML at line 3"},
    {"image_escapes.tmx", "image_escapes.tmx", "image path '../../../etc/items.png' leaves the data folder"},
    {"missing_image.tmx", "missing_image.tmx", "tileset 'items': image '../tilesets/nope.png' not found"},
    {"huge_map.tmx", "huge_map.tmx", "map size 100000 x 100000 is more than the limit of 4000000 tiles"},
    {"huge_tiles.tmx", "huge_tiles.tmx", "tile size 100000 x 16 is not between 1 and 4096"},
    {"deep_groups.tmx", "deep_groups.tmx", "group layer 'g64': groups nested deeper than 64"},
    {"too_many_tilesets.tmx", "too_many_tilesets.tmx", "more than 256 tilesets"},
    {"missing_template.tmx", "missing_template.tmx", "template '../templates/nope.tx'"},
    {"bad_points.tmx", "bad_points.tmx", "object 4: bad points '0,0 16,x 8,8'"},
    {"bad_property.tmx", "bad_property.tmx", "object 5: property '1': 'snail' is not a whole number"},
    {"chunks_span.tmx", "chunks_span.tmx", "layer 'ground': chunks span 200000001 x 1 tiles, more than the limit"},
};

// No name generator is given, so cases are numbered by their place in the table; a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(OnePerFault, TmxBrokenMapTest, ::testing::ValuesIn(kBroken));

TEST(TmxBrokenMaps, EveryBrokenFixtureHasACase) {
  std::size_t maps = 0;
  // Each comparison adds 0 or 1, so files with other extensions, such as a tileset used by a
  // broken map, do not count. Only totals are compared; a row whose fixture is gone fails in the
  // table test instead.
  for (const auto& e : fs::directory_iterator(kTmx / "broken")) maps += e.path().extension() == ".tmx";
  EXPECT_EQ(maps, std::size(kBroken));
}

TEST(TmxBrokenMaps, MissingFileAndFileTooLarge) {
  TmxError error;
  EXPECT_FALSE(TmxMap::load(kTmx / "maps" / "no_such_map.tmx", &error));
  EXPECT_TRUE(error.file.ends_with("no_such_map.tmx"));
  EXPECT_EQ(error.message, "file not found");

  TmxLoadOptions small;
  small.limits.maxFileBytes = 1000;
  EXPECT_FALSE(TmxMap::load(kTmx / "maps" / "level_csv.tmx", &error, small));
  EXPECT_NE(error.message.find("more than the limit of 1000"), std::string::npos) << error.text();
  // 2000 spaces are not XML either, so this message appears only if the size is checked before
  // parsing. "Maps/x" is just the name for errors to carry and need not exist on disk.
  EXPECT_FALSE(TmxMap::loadFromString(std::string(2000, ' '), "Maps/x", kTmx / "maps", &error, small));
  EXPECT_EQ(error.file, "Maps/x");
  EXPECT_NE(error.message.find("more than the limit of 1000"), std::string::npos) << error.text();
}

TEST(TmxBrokenMaps, LimitsCapObjectsAndTiles) {
  TmxError error;
  TmxLoadOptions few;
  few.limits.maxObjects = 10;  // the level holds more objects, layers and tile entries than that
  EXPECT_FALSE(TmxMap::load(kTmx / "maps" / "level_csv.tmx", &error, few));
  EXPECT_NE(error.message.find("more than 10 objects"), std::string::npos) << error.text();

  TmxLoadOptions tiles;
  // Each layer holds 200 tiles and would pass alone; only the running total of 400 breaks the
  // limit, so the count must be kept across layers.
  tiles.limits.maxTotalTiles = 300;  // two 20 x 10 layers
  EXPECT_FALSE(TmxMap::load(kTmx / "maps" / "level_csv.tmx", &error, tiles));
  EXPECT_NE(error.message.find("tile layers hold more than 300 tiles in all"), std::string::npos) << error.text();

  struct Case {
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(TmxLimits&);
    const char* message;
  };
  const Case cases[] = {
      {[](TmxLimits& l) { l.maxXmlElements = 50; }, "more markup than the limit of 50 elements"},
      {[](TmxLimits& l) { l.maxXmlAttributes = 50; }, "and 50 attributes"},
      {[](TmxLimits& l) { l.maxProperties = 5; }, "more than 5 custom properties"},
      {[](TmxLimits& l) { l.maxPoints = 5; }, "more than 5 polygon and polyline points"},
      {[](TmxLimits& l) { l.maxTotalBytes = 6000; }, "add up to more than 6000 bytes"},  // the map alone fits
  };
  for (const Case& c : cases) {
    // Fresh options for each case keep the other limits at their defaults, so the expected message
    // can come only from the one that was lowered.
    TmxLoadOptions options;
    c.set(options.limits);
    EXPECT_FALSE(TmxMap::load(kTmx / "maps" / "level_csv.tmx", &error, options)) << c.message;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.text();
  }
}

// Every cut and many single-byte corruptions of Tiled's maps either load or give an error; run under the
// sanitizers this is what shows that no damaged map crashes the reader.
TEST(TmxBrokenMaps, CutAndCorruptedCopiesLoadOrGiveAnError) {
  for (const char* name : {"level_csv.tmx", "level_zlib.tmx", "level_gzip.tmx", "level_zstd.tmx",
                           "infinite_zlib.tmx"}) {
    // Binary mode keeps the bytes exactly as stored, without newline translation.
    std::ifstream in(kTmx / "maps" / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Also guards the modulo below, which would divide by zero on an empty text; a fixture that
    // cannot be opened reads as empty too.
    ASSERT_FALSE(text.empty()) << name;
    // Damage may land where it does no harm, so a map that loads is accepted; a refusal must name
    // both a file and a fault. The real maps folder is passed so that relative references still
    // resolve.
    auto check = [&](const std::string& damaged, const std::string& how) {
      TmxError error;
      auto map = TmxMap::loadFromString(damaged, name, kTmx / "maps", &error);
      if (!map) {
        EXPECT_FALSE(error.file.empty()) << how;
        EXPECT_FALSE(error.message.empty()) << how;
      }
    };
    // Cuts fall at 0, 37, 74 and so on, so the empty text is tried as well.
    for (std::size_t cut = 0; cut < text.size(); cut += 37) check(text.substr(0, cut), "cut at " + std::to_string(cut));
    std::uint32_t seed = 99;
    for (int i = 0; i < 300; ++i) {
      // A linear congruential step; unsigned arithmetic wraps at 32 bits, so the fixed seed gives
      // the same damage on every run and platform. The first step turns 99 into 1178692198, whose
      // top byte is 70, so an 'F' is written.
      seed = seed * 1664525u + 1013904223u;
      std::string damaged = text;
      // The low eight bits are dropped because they repeat after short periods in this kind of
      // generator.
      const std::size_t at = (seed >> 8) % damaged.size();
      damaged[at] = static_cast<char>(seed >> 24);
      check(damaged, "byte " + std::to_string(at));
    }
  }
}

// A folder of its own with a symlink that leads out of the root.
TEST(TmxBrokenMaps, SymlinkOutOfTheRootIsRefused) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("leap_tmx_symlink_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "data" / "maps");
  fs::create_directories(base / "outside");
  // A real image is put behind the link, so the refusal cannot be put down to a missing file.
  fs::copy_file(kTmx / "tilesets" / "items.png", base / "outside" / "items.png");
  fs::create_directory_symlink(base / "outside", base / "data" / "maps" / "art");
  // Everything else in this map is sound: two 16 x 16 tiles fill the 32 x 16 image and both are
  // used. The second half of the test loads the same text successfully, so the link alone causes
  // the refusal.
  const std::string map =
      "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
      "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" columns=\"2\">"
      "<image source=\"art/items.png\" width=\"32\" height=\"16\"/></tileset>"
      "<layer name=\"g\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2</data></layer></map>";
  // Also with the folders handed over as already resolved (as the level scene does): the parts below them are
  // still looked at.
  TmxLoadOptions trusted;
  // The temporary folder may itself lie behind a link, so the root is resolved before
  // foldersCanonical declares that it has been.
  trusted.rootFolder = fs::canonical(base / "data");
  trusted.foldersCanonical = true;
  const fs::path maps = trusted.rootFolder / "maps";
  for (const TmxLoadOptions& options : {TmxLoadOptions{}, trusted}) {
    TmxError error;
    EXPECT_FALSE(TmxMap::loadFromString(map, "level.tmx", maps, &error, options));
    EXPECT_NE(error.message.find("image path 'art/items.png' leaves the data folder"), std::string::npos)
        << error.text();
    EXPECT_NE(error.message.find("symbolic link"), std::string::npos) << error.text();
  }

  // The same file reached without the link is fine.
  fs::remove(base / "data" / "maps" / "art");
  // fs::remove took away the link and not the folder it led to, so art can become a real directory
  // at the same path and the unchanged map text now reaches a file inside the root.
  fs::create_directories(base / "data" / "maps" / "art");
  fs::copy_file(kTmx / "tilesets" / "items.png", base / "data" / "maps" / "art" / "items.png");
  for (const TmxLoadOptions& options : {TmxLoadOptions{}, trusted}) {
    TmxError error;
    auto read = TmxMap::loadFromString(map, "level.tmx", maps, &error, options);
    ASSERT_TRUE(read) << error.text();
    // The image path is expected under the resolved maps folder with both sets of options.
    EXPECT_EQ(read->tilesets.at(0).image.path, maps / "art" / "items.png");
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace leap
