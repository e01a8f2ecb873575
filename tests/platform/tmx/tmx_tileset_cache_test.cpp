// Tilesets kept between map loads: a second load reuses the parsed .tsx, and anything that would change the
// result of reading it (its text, a missing image, stricter limits) makes the reader read it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tmx/map_reader.h"
#include "platform/tmx/tmx_tileset_cache.h"
#include "support/test_world.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

// Writes a small map and tileset into a temporary folder, loads them through TmxMap::load, and
// checks when the reader may take the tileset from the process-wide cache. The usual path is one
// load to fill the cache, a change to a file or to the options, then another load whose data or
// error is compared. The cache is shared state outside the fixture, so it is cleared before and
// after each test.
std::string tilesetText(const std::string& name, const std::string& kind) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tileset version=\"1.8\" name=\"" + name + "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
         "columns=\"2\">\n"
         " <image source=\"ground.png\" width=\"32\" height=\"32\"/>\n"
         " <tile id=\"1\">\n"
         "  <properties><property name=\"kind\" value=\"" + kind + "\"/></properties>\n"
         "  <objectgroup><object id=\"1\" x=\"0\" y=\"8\" width=\"16\" height=\"8\"/>"
         "<object id=\"2\" x=\"0\" y=\"0\"><polygon points=\"0,0 16,0 8,8\"/></object></objectgroup>\n"
         " </tile>\n"
         "</tileset>\n";
}

// The two cells use firstGid and the id after it. With firstGid 1 the data is "1,2", and the
// second cell is tile 1 of the tileset, the one that carries the property and the collision
// shapes.
std::string mapText(int firstGid) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.8\" orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"16\" "
         "tileheight=\"16\">\n"
         " <tileset firstgid=\"" + std::to_string(firstGid) + "\" source=\"../tilesets/ground.tsx\"/>\n"
         " <layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\"><data encoding=\"csv\">" +
         std::to_string(firstGid) + "," + std::to_string(firstGid + 1) + "</data></layer>\n"
         "</map>\n";
}

class TmxTilesetCacheTest : public ::testing::Test {
 public:
  // Must stay repeatable: the refusal test calls it again inside its loop to undo the previous
  // case. Existing folders are accepted, the three files are overwritten, and the cache starts
  // empty.
  void SetUp() override {
    TmxTilesetCache::global().clear();
    fs::create_directories(dir / "maps");
    fs::create_directories(dir / "tilesets");
    write("tilesets/ground.png", "image bytes are not decoded by the reader");
    write("tilesets/ground.tsx", tilesetText("ground", "grass"));
    write("maps/level.tmx", mapText(1));
  }
  // Clearing here keeps entries for the deleted folder from reaching later tests. The error_code
  // overload keeps a failed removal from throwing.
  void TearDown() override {
    TmxTilesetCache::global().clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // following load can read it.
  void write(const std::string& rel, const std::string& text) const {
    std::ofstream(dir / rel, std::ios::binary) << text;
  }
  std::unique_ptr<TmxMap> load(TmxError* error, const TmxLoadOptions& options = {}) const {
    return TmxMap::load(dir / "maps" / "level.tmx", error, options);
  }

  fs::path dir = test::freshDir("tsxcache");
};

TEST_F(TmxTilesetCacheTest, ASecondLoadReusesTheTilesetAndDeliversTheSameData) {
  TmxError error;
  auto first = load(&error);
  ASSERT_TRUE(first) << error.text();
  // Compared as a difference, so the test does not depend on whether clear() resets the counter.
  const std::uint64_t hits = TmxTilesetCache::global().hits();
  auto second = load(&error);
  ASSERT_TRUE(second) << error.text();
  EXPECT_EQ(TmxTilesetCache::global().hits(), hits + 1);

  ASSERT_EQ(second->tilesets.size(), 1u);
  const TmxTileset& a = first->tilesets[0];
  const TmxTileset& b = second->tilesets[0];
  EXPECT_EQ(b.name, "ground");
  EXPECT_EQ(b.source, a.source);
  EXPECT_EQ(b.image.path, a.image.path);
  EXPECT_EQ(b.tileCount, 4);
  EXPECT_EQ(b.columns, 2);
  // The .tsx declares four tiles but describes just the one with id 1, hence a single entry next
  // to a tileCount of 4.
  ASSERT_EQ(b.tiles.size(), 1u);
  EXPECT_EQ(b.tiles[0].properties.at(0).value, "grass");
  ASSERT_EQ(b.tiles[0].collision.size(), 2u);
  EXPECT_EQ(b.tiles[0].collision[0].height, 8);
  EXPECT_EQ(b.tiles[0].collision[1].points, a.tiles[0].collision[1].points);
  EXPECT_EQ(second->tileLayer("ground")->at(1, 0).gid, 2u);
}

TEST_F(TmxTilesetCacheTest, AChangedFileIsReadAgainEvenAtTheSameSize) {
  TmxError error;
  ASSERT_TRUE(load(&error)) << error.text();
  // Same length, written at once: neither the size nor (coarse) file times would tell.
  write("tilesets/ground.tsx", tilesetText("ground", "grime"));
  auto map = load(&error);
  ASSERT_TRUE(map) << error.text();
  EXPECT_EQ(map->tilesets[0].tiles[0].properties.at(0).value, "grime");

  // The cut at 120 characters falls inside the opening tileset tag. The earlier loads succeeded,
  // so an answer from the cache would hide this error.
  write("tilesets/ground.tsx", tilesetText("ground", "grass").substr(0, 120));
  EXPECT_FALSE(load(&error));
  EXPECT_EQ(error.file, (fs::canonical(dir) / "tilesets" / "ground.tsx").string());
  EXPECT_NE(error.message.find("malformed XML"), std::string::npos) << error.text();
}

TEST_F(TmxTilesetCacheTest, WhatAFullReadWouldRefuseIsStillRefused) {
  TmxError error;
  ASSERT_TRUE(load(&error)) << error.text();

  struct Case {
    const char* name;
    std::function<void(TmxTilesetCacheTest&, TmxLoadOptions&)> change;
    std::string file, message;
  };
  // Errors in the tileset carry its canonical path, while errors in the map carry the path as it
  // was passed to load. The expected strings are built differently for that reason.
  const std::string tsx = (fs::canonical(dir) / "tilesets" / "ground.tsx").string();
  const std::string map = (dir / "maps" / "level.tmx").string();
  // In the high-start case the tileset covers four ids from 0x0ffffffe, so its last would be
  // 0x10000001, beyond 0x0fffffff. Both cells of the layer still fit, which leaves the tileset as
  // the cause.
  const Case cases[] = {
      {"image gone", [](TmxTilesetCacheTest& t, TmxLoadOptions&) { fs::remove(t.dir / "tilesets" / "ground.png"); },
       tsx, "not found"},
      {"fewer objects allowed", [](TmxTilesetCacheTest&, TmxLoadOptions& o) { o.limits.maxObjects = 2; }, tsx,
       "more than 2 objects"},
      {"fewer properties allowed", [](TmxTilesetCacheTest&, TmxLoadOptions& o) { o.limits.maxProperties = 0; },
       tsx, "more than 0 custom properties"},
      {"tileset starts too high",
       [](TmxTilesetCacheTest& t, TmxLoadOptions&) { t.write("maps/level.tmx", mapText(0x0ffffffe)); }, tsx,
       "tile ids run past the largest global tile id"},
      {"root excludes the tileset",
       [](TmxTilesetCacheTest& t, TmxLoadOptions& o) { o.rootFolder = t.dir / "maps"; }, map,
       "leaves the data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have deleted the image or rewritten the map, so the files are restored
    // and the cache emptied first.
    SetUp();
    ASSERT_TRUE(load(&error)) << error.text();  // cached again under the default options
    TmxLoadOptions options;
    // The change comes after the successful load, so the refusal has to happen with the tileset
    // already cached.
    c.change(*this, options);
    EXPECT_FALSE(load(&error, options));
    EXPECT_EQ(error.file, c.file);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.text();
  }
}

}  // namespace
}  // namespace leap
