// Reading a level-sized map (400 x 20 tiles, 300 objects) in each tile-layer encoding, and building its tile
// collision. Target: no encoding more than 1.5 times slower to load than CSV. The map embeds its tileset, so the
// reader's cache of .tsx files plays no part here (level_bench gives the cold and warm figures of that).
//
// The comparison with Tiled's own reader is built only when libtiled-dev is installed and the build defines
// LEAPLING_HAVE_LIBTILED (with libtiled's and Qt's include and link flags); otherwise it reports a skip.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/tmx/map_reader.h"
#include "platform/tmx/tmx_collision.h"

#if defined(LEAPLING_HAVE_LIBTILED) && __has_include(<libtiled/mapreader.h>)
#include <QGuiApplication>
#include <libtiled/map.h>
#include <libtiled/mapreader.h>
#define LEAPLING_TILED_COMPARISON 1
#endif

namespace {

namespace fs = std::filesystem;
// makeMap() spells out 400 and 20 as text in the map and layer tags, so a new width or height must
// be changed there too. kObjects is split evenly over five object layers, 60 each.
constexpr int kWidth = 400, kHeight = 20, kObjects = 300;
// The benchmarks pick an encoding by its index here, so a new entry also needs their DenseRange
// raised. dataElement() tests for every name but base64, which is what remains when no other
// matches.
const char* const kEncodings[] = {"csv", "base64", "zlib", "gzip", "zstd"};

// Packs three bytes into 24 bits and emits four characters of six bits each; places past the end
// become '='. The single byte 0x01 gives n = 0x010000, so the values 0 and 16, hence AQ==.
std::string base64(const std::vector<std::uint8_t>& in) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint32_t>(in[i]) << 16 |
                            (i + 1 < in.size() ? static_cast<std::uint32_t>(in[i + 1]) << 8 : 0) |
                            (i + 2 < in.size() ? in[i + 2] : 0);
    out += a[n >> 18 & 63];
    out += a[n >> 12 & 63];
    out += i + 1 < in.size() ? a[n >> 6 & 63] : '=';
    out += i + 2 < in.size() ? a[n & 63] : '=';
  }
  return out;
}

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& in, bool gzip) {
  z_stream zs{};
  // Window bits of 15 give a zlib wrapper; adding 16, so 31, gives a gzip one around the same kind
  // of deflate data.
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  // The bound needs the initialised stream. The buffer is sized for the worst case because
  // deflate() is called just once, with Z_FINISH, and no loop hands it more room.
  std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// The tile layer's data element in one encoding, as Tiled lays it out.
std::string dataElement(const std::vector<std::uint32_t>& gids, const std::string& encoding) {
  if (encoding == "csv") {
    std::string s = "<data encoding=\"csv\">\n";
    for (int r = 0; r < kHeight; ++r) {
      for (int c = 0; c < kWidth; ++c) {
        s += std::to_string(gids[static_cast<std::size_t>(r * kWidth + c)]);
        // A comma also follows the last number of a row; only the map's very last number goes
        // without: 8000 tiles, 7999 commas.
        if (r + 1 < kHeight || c + 1 < kWidth) s += ',';
      }
      s += '\n';
    }
    return s + "</data>";
  }
  std::vector<std::uint8_t> raw;
  for (std::uint32_t g : gids) {
    // TMX stores each gid as four bytes, lowest first, and the shifts give that on any host:
    // 0x80000005 becomes 05 00 00 80. The 8000 gids make 32000 bytes before compression.
    for (int b = 0; b < 4; ++b) raw.push_back(static_cast<std::uint8_t>(g >> (8 * b)));
  }
  std::string attrs = "encoding=\"base64\"";
  if (encoding == "zlib" || encoding == "gzip") {
    raw = deflated(raw, encoding == "gzip");
    attrs += " compression=\"" + encoding + "\"";
  } else if (encoding == "zstd") {
    std::vector<std::uint8_t> z(ZSTD_compressBound(raw.size()));
    z.resize(ZSTD_compress(z.data(), z.size(), raw.data(), raw.size(), ZSTD_CLEVEL_DEFAULT));
    raw = std::move(z);
    attrs += " compression=\"zstd\"";
  }
  return "<data " + attrs + ">\n   " + base64(raw) + "\n  </data>";
}

// The seed is local, so each call draws the same sequence and the maps differ only in their data
// element; load times can then be compared between encodings.
std::string makeMap(const std::string& encoding) {
  // Ground three rows deep with gaps, floating platforms, a few flipped tiles; a fixed pseudo-random sequence.
  std::vector<std::uint32_t> gids(static_cast<std::size_t>(kWidth * kHeight), 0);
  std::uint32_t seed = 12345;
  // The low bits of such a generator repeat after short periods, so the lowest eight are dropped
  // before callers take a remainder.
  auto next = [&]() { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  for (int c = 0; c < kWidth; ++c) {
    if (c % 37 >= 34) continue;
    for (int r = kHeight - 3; r < kHeight; ++r) gids[static_cast<std::size_t>(r * kWidth + c)] = 1 + next() % 4;
  }
  for (int p = 0; p < 60; ++p) {
    // Columns 0 to 395 keep a three-tile platform inside its row, and rows 5 to 14 keep it above
    // the ground, which starts at row 17.
    const int c = static_cast<int>(next() % (kWidth - 4)), r = 5 + static_cast<int>(next() % 10);
    for (int i = 0; i < 3; ++i) {
      // Bit 31 is the horizontal flip flag of a TMX gid; the third tile of each platform carries
      // it on top of a gid from 5 to 12.
      gids[static_cast<std::size_t>(r * kWidth + c + i)] = (5 + next() % 8) | (i == 2 ? 0x80000000u : 0);
    }
  }
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" tiledversion=\"1.8.2\" "
      "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"400\" height=\"20\" tilewidth=\"16\" "
      "tileheight=\"16\" infinite=\"0\" nextlayerid=\"9\" nextobjectid=\"400\">\n"
      " <tileset firstgid=\"1\" name=\"terrain\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"64\" columns=\"8\">\n"
      "  <image source=\"../tilesets/terrain.png\" width=\"128\" height=\"128\"/>\n";
  // Tiles 0 to 11 are gids 1 to 12, as firstgid is 1, so each tile placed above has a collision
  // shape: an ellipse for gid 7, a slope for gid 8, a full square for the rest.
  for (int t = 0; t < 12; ++t) {
    s += "  <tile id=\"" + std::to_string(t) + "\">\n   <objectgroup draworder=\"index\" id=\"2\">\n";
    s += t == 6 ? "    <object id=\"1\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"><ellipse/></object>\n"
         : t == 7 ? "    <object id=\"1\" x=\"0\" y=\"16\"><polygon points=\"0,0 16,-16 16,0\"/></object>\n"
                  : "    <object id=\"1\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n";
    s += "   </objectgroup>\n  </tile>\n";
  }
  s += " </tileset>\n <layer id=\"1\" name=\"ground\" width=\"400\" height=\"20\">\n  " + dataElement(gids, encoding) +
       "\n </layer>\n";
  const char* layers[] = {"enemies", "coins", "physics", "bonus_blocks", "platform_horizontal"};
  // Runs on across the layers, since object ids must be unique in a map: 1 to 300, below the
  // nextobjectid of 400.
  int id = 1;
  for (int l = 0; l < 5; ++l) {
    s += " <objectgroup id=\"" + std::to_string(l + 2) + "\" name=\"" + layers[l] + "\">\n";
    for (int i = 0; i < kObjects / 5; ++i, ++id) {
      const std::string pos = "x=\"" + std::to_string(next() % (kWidth * 16)) + "\" y=\"" +
                              std::to_string(next() % (kHeight * 16)) + "\"";
      s += "  <object id=\"" + std::to_string(id) + "\" " + pos + " width=\"16\" height=\"16\"";
      if (i % 10 == 9) {
        s += ">\n   <polygon points=\"0,0 16,0 8,-8\"/>\n  </object>\n";
      } else {
        s += ">\n   <properties>\n    <property name=\"1\" value=\"snail\"/>\n"
             "    <property name=\"2\" type=\"int\" value=\"" + std::to_string(i) + "\"/>\n   </properties>\n"
             "  </object>\n";
      }
    }
    s += " </objectgroup>\n";
  }
  return s + "</map>\n";
}

// A data folder of our own with the tileset image and one map file per encoding.
struct Fixture {
  fs::path dir;
  std::map<std::string, std::string> text;
  Fixture() {
    // The process id keeps simultaneous runs out of each other's folder.
    dir = fs::temp_directory_path() / ("leap_tmx_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data" / "maps");
    fs::create_directories(dir / "data" / "tilesets");
    std::ofstream(dir / "data" / "tilesets" / "terrain.png", std::ios::binary) << "not decoded by the reader";
    for (const char* e : kEncodings) {
      text[e] = makeMap(e);
      std::ofstream(file(e), std::ios::binary) << text[e];
    }
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path maps() const { return dir / "data" / "maps"; }
  fs::path file(const std::string& e) const { return maps() / ("level_" + e + ".tmx"); }
};

// Built on the first call, which the benchmarks make before their timed loop, and shared by them;
// its destructor removes the folder at normal exit.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_LoadFromString(benchmark::State& state) {
  const std::string encoding = kEncodings[state.range(0)];
  const std::string& text = fixture().text[encoding];
  state.SetLabel(encoding);
  for (auto _ : state) {
    leap::TmxError error;
    auto map = leap::TmxMap::loadFromString(text, "level.tmx", fixture().maps(), &error);
    if (!map) {
      state.SkipWithError(error.text().c_str());
      break;
    }
    benchmark::DoNotOptimize(map);
  }
  // Counts the bytes of XML text, which differ by encoding for the same map, so compare encodings
  // by time and not by bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadFromString)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_LoadFile(benchmark::State& state) {
  const std::string encoding = kEncodings[state.range(0)];
  const fs::path path = fixture().file(encoding);
  state.SetLabel(encoding);
  for (auto _ : state) {
    leap::TmxError error;
    auto map = leap::TmxMap::load(path, &error);
    if (!map) {
      state.SkipWithError(error.text().c_str());
      break;
    }
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_LoadFile)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The map is parsed once, outside the timing; csv will do, as every encoding holds the same tiles.
// Argument 1 turns simpleCalculation on, 2 sets deltaOffset to 1, and 0 does neither.
void BM_TileCollision(benchmark::State& state) {
  leap::TmxError error;
  auto map = leap::TmxMap::loadFromString(fixture().text["csv"], "level.tmx", fixture().maps(), &error);
  if (!map) {
    state.SkipWithError(error.text().c_str());
    return;
  }
  leap::TmxReaderSettings settings;
  settings.simpleCalculation = state.range(0) == 1;
  settings.deltaOffset = state.range(0) == 2 ? 1.0f : 0.0f;
  state.SetLabel(state.range(0) == 0 ? "merged" : state.range(0) == 1 ? "simple" : "merged+offset");
  for (auto _ : state) benchmark::DoNotOptimize(leap::buildTileCollision(*map, settings));
}
BENCHMARK(BM_TileCollision)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

#ifdef LEAPLING_TILED_COMPARISON
void BM_TiledMapReader(benchmark::State& state) {
  // QGuiApplication keeps references to argc and argv, and a process may hold only one, while this
  // function runs many times; hence the statics.
  static int argc = 1;
  static char name[] = "tmx_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);  // Tiled's reader loads images through Qt
  const std::string encoding = kEncodings[state.range(0)];
  const QString path = QString::fromStdString(fixture().file(encoding).string());
  state.SetLabel(encoding);
  for (auto _ : state) {
    Tiled::MapReader reader;
    auto map = reader.readMap(path);
    if (!map) {
      state.SkipWithError(reader.errorString().toStdString().c_str());
      break;
    }
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_TiledMapReader)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
#else
void BM_TiledMapReader(benchmark::State& state) {
  state.SkipWithError("skipped: libtiled-dev is not installed (or LEAPLING_HAVE_LIBTILED is not set)");
  for (auto _ : state) {
  }
}
BENCHMARK(BM_TiledMapReader);
#endif

}  // namespace

BENCHMARK_MAIN();
