// Tile data decoding: base64, the capped zlib, gzip and zstd streams, and CSV.
#include <gtest/gtest.h>

#include <zlib.h>
#include <zstd.h>

#include "platform/tmx/tmx_decode.h"

namespace leap {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs the input in one call, with a gzip wrapper or a zlib one. It shares its name with zlib's
// own function: the two-argument call on &zs below still reaches zlib, because argument-dependent
// lookup on the z_stream pointer finds the global one.
Bytes deflate(const Bytes& in, bool gzip) {
  z_stream zs{};
  // Window bits of 15 ask for a zlib header and trailer; adding 16, so 31, asks for gzip ones
  // around the same kind of data.
  deflateInit2(&zs, 6, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream, since the bound depends on its settings. Room for
  // the worst case lets a single Z_FINISH call end the stream, so no output loop is needed.
  Bytes out(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  // total_out lives in the stream struct, so the buffer is cut to the bytes really written before
  // the stream is torn down.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// Makes one zstd frame at level 3. The bound gives worst-case room, and the returned size then
// trims the buffer.
Bytes zstd(const Bytes& in) {
  Bytes out(ZSTD_compressBound(in.size()));
  out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
  return out;
}

// Fills a predictable pattern, i * 7 modulo 256: byte 36 is 252 and byte 37 wraps to 3. It runs
// through all 256 values before repeating, so a shifted or dropped byte shows up in a comparison.
Bytes counting(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7);
  return b;
}

TEST(TmxDecode, Base64PaddingWhitespaceAndFaults) {
  struct Case {
    const char* text;
    const char* bytes;  // nullptr: must fail
  };
  // Whitespace may stand anywhere, even inside a group of four. The failing rows cover incomplete
  // groups, padding too early in a group, data after padding, and characters outside the standard
  // alphabet, such as '-' or a byte above ASCII.
  const Case cases[] = {
      {"", ""},           {"TWFu", "Man"},      {"TWE=", "Ma"},        {"TQ==", "M"},
      {"\n  TW\tFu\r\n", "Man"}, {"TWFuTQ==", "ManM"}, {"TWFu\nTWE=\n ", "ManMa"},
      {"TWF", nullptr},   {"TQ=", nullptr},     {"T===", nullptr},     {"=TWF", nullptr},
      {"TQ==TWFu", nullptr}, {"TW-u", nullptr}, {"TWE=a", nullptr},     {"TW\x80u", nullptr},
  };
  for (const Case& c : cases) {
    Bytes out;
    std::string error;
    const bool ok = tmxdecode::base64(c.text, out, &error);
    EXPECT_EQ(ok, c.bytes != nullptr) << c.text << " " << error;
    if (ok && c.bytes) {
      EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.text;
    }
    if (!ok) {
      // rfind with position 0 can match only at the start, so this is a prefix check; the rest of
      // the message is free to vary.
      EXPECT_EQ(error.rfind("bad base64", 0), 0u) << error;
    }
  }
}

// Runs the same checks over each codec. The 400 plain bytes stand for 100 tile ids of 4 bytes, so
// the sizes asked for below differ from the truth by exactly one tile.
TEST(TmxDecode, CompressedStreamsMustFillExactlyTheDeclaredSize) {
  const Bytes plain = counting(400);
  struct Codec {
    const char* name;
    Bytes (*pack)(const Bytes&);
    // Plain function pointers suffice because the lambdas capture nothing. The lambdas adapt
    // inflate, which takes an extra gzip flag, while unzstd already has this signature.
    bool (*unpack)(const Bytes&, std::size_t, Bytes&, std::string*);
  };
  const Codec codecs[] = {
      {"zlib", [](const Bytes& b) { return deflate(b, false); },
       [](const Bytes& in, std::size_t n, Bytes& out, std::string* e) {
         return tmxdecode::inflate(in, false, n, out, e);
       }},
      {"gzip", [](const Bytes& b) { return deflate(b, true); },
       [](const Bytes& in, std::size_t n, Bytes& out, std::string* e) {
         return tmxdecode::inflate(in, true, n, out, e);
       }},
      {"zstd", zstd, tmxdecode::unzstd},
  };
  for (const Codec& c : codecs) {
    const Bytes packed = c.pack(plain);
    Bytes out;
    std::string error;
    EXPECT_TRUE(c.unpack(packed, 400, out, &error)) << c.name << ": " << error;
    EXPECT_EQ(out, plain) << c.name;

    // 396 bytes is 99 tiles, one fewer than the stream holds. The decoder must stop at the cap, so
    // even the failed output may not exceed it.
    EXPECT_FALSE(c.unpack(packed, 396, out, &error)) << c.name;
    EXPECT_NE(error.find("inflates past the declared size"), std::string::npos) << c.name << ": " << error;
    EXPECT_LE(out.size(), 396u);

    // 404 bytes is 101 tiles: the stream ends properly but too early, and the message counts in
    // tiles.
    EXPECT_FALSE(c.unpack(packed, 404, out, &error)) << c.name;
    EXPECT_NE(error.find("data holds 100 tiles, expected 101"), std::string::npos) << c.name << ": " << error;

    // Cuts inside the header, in the middle and just before the last byte; the last one loses only
    // the end of the stream.
    for (std::size_t cut : {std::size_t{1}, packed.size() / 2, packed.size() - 1}) {
      const Bytes truncated(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut));
      EXPECT_FALSE(c.unpack(truncated, 400, out, &error)) << c.name << " cut " << cut;
      EXPECT_FALSE(error.empty());
    }
    const Bytes whole(packed.begin(), packed.end() - 1);
    EXPECT_FALSE(c.unpack(whole, 400, out, &error));
    // The stream itself is complete here, so only a check for leftover input can refuse it.
    Bytes trailing = packed;
    trailing.push_back(0);
    EXPECT_FALSE(c.unpack(trailing, 400, out, &error)) << c.name;
    EXPECT_NE(error.find("trailing bytes"), std::string::npos) << c.name << ": " << error;
    // These bytes begin no valid zlib, gzip or zstd header.
    EXPECT_FALSE(c.unpack(Bytes{1, 2, 3, 4, 5, 6, 7, 8}, 400, out, &error)) << c.name;
  }
}

TEST(TmxDecode, Csv) {
  struct Case {
    const char* text;
    std::size_t count;
    std::vector<std::uint32_t> ids;  // empty with count > 0: must fail
  };
  // A single comma after the last id is accepted, but an empty cell between ids is not. Ids reach
  // up to 4294967295, the largest 32-bit value, and one more must fail instead of wrapping to 0.
  const Case cases[] = {
      {"1,2,3", 3, {1, 2, 3}},
      {"\n1, 2,\n3,\n", 3, {1, 2, 3}},
      {"4294967295,0", 2, {4294967295u, 0}},
      {"1,2", 3, {}},
      {"1,2,3,4", 3, {}},
      {"1,,2", 2, {}},
      {"1;2", 2, {}},
      {"-1,2", 2, {}},
      {"4294967296,1", 2, {}},
      {"1 2", 2, {}},
      // Runs of empty cells and single digits take shortcuts; the rules stay the same at their edges.
      {"0,0,0,0,0,0,0,0", 8, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"0,0,0,0,", 4, {0, 0, 0, 0}},
      {"0,0,0,0,7\n", 5, {0, 0, 0, 0, 7}},
      {"00,0,0,0,12,3", 6, {0, 0, 0, 0, 12, 3}},
      {"0,0,0,0,0,0,0,0,", 6, {}},
      {"0,0,0,0,,0", 5, {}},
      {"0,0,0,0x", 4, {}},
      {"12,34", 2, {12, 34}},
      {"12,34,", 2, {12, 34}},
      {"1,23,4,56,7,890", 6, {1, 23, 4, 56, 7, 890}},
      {"12 ,3\n", 2, {12, 3}},
      {"09,90,", 2, {9, 90}},
      {"10,10,10", 2, {}},
      {"10,10,", 3, {}},
      {"1a,2", 2, {}},
      {"12,,3", 2, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> out;
    std::string error;
    const bool ok = tmxdecode::csv(c.text, c.count, out, &error);
    // An empty id list marks a failing row, so a successful decode of zero tiles can't be written
    // in this table.
    EXPECT_EQ(ok, !c.ids.empty()) << c.text << " " << error;
    if (ok) {
      EXPECT_EQ(out, c.ids) << c.text;
    }
  }
}

TEST(TmxDecode, CsvReadsOnlyItsOwnTextAndNamesTheFault) {
  // The text is a view into a larger buffer: nothing past its end may count.
  std::vector<std::uint32_t> out;
  std::string error;
  // Seven characters are "0,0,0,0", four tiles. The buffer goes on with a comma and more zeros, so
  // reading past the view would give too many.
  EXPECT_TRUE(tmxdecode::csv(std::string_view("0,0,0,0,0,0,0,0", 7), 4, out, &error)) << error;
  EXPECT_EQ(out, std::vector<std::uint32_t>(4, 0));
  EXPECT_TRUE(tmxdecode::csv(std::string_view("7,9", 1), 1, out, &error)) << error;
  EXPECT_EQ(out, std::vector<std::uint32_t>{7});
  // The view ends right after a two-digit number, where a reader looking for the next separator
  // could run over the end.
  EXPECT_TRUE(tmxdecode::csv(std::string_view("12,5", 2), 1, out, &error)) << error;
  EXPECT_EQ(out, std::vector<std::uint32_t>{12});
  EXPECT_TRUE(tmxdecode::csv(std::string_view("0,12,5", 4), 2, out, &error)) << error;
  EXPECT_EQ(out, (std::vector<std::uint32_t>{0, 12}));

  struct Case {
    const char* text;
    std::size_t count;
    const char* error;
  };
  // Messages are compared whole. "after N tiles" counts the ids already read, whereas "at tile 4"
  // is a zero-based index, the fifth cell.
  const Case cases[] = {
      {"0,0,0,0,0", 4, "data holds more than 4 tiles, expected 4"},
      {"0,0,0,0,0,0,0,0", 6, "data holds more than 6 tiles, expected 6"},
      {"0,0,0,0,", 5, "data holds 4 tiles, expected 5"},
      {"0,0,0,0,;", 5, "bad CSV tile data: unexpected ';' after 4 tiles"},
      {"0,0,0,0,5 5", 6, "bad CSV tile data: unexpected '5' after 5 tiles"},
      {"0,0,0,0,12;", 6, "bad CSV tile data: unexpected ';' after 5 tiles"},
      {"0,0,0,0,12,34,", 5, "data holds more than 5 tiles, expected 5"},
      {"0,0,0,0,12x", 6, "bad CSV tile data: unexpected 'x' after 5 tiles"},
      {"0,0,0,0,99999999999", 5, "bad CSV tile data: tile id past 32 bits at tile 4"},
  };
  for (const Case& c : cases) {
    // Cleared so that a message from the previous row can't satisfy the comparison.
    error.clear();
    EXPECT_FALSE(tmxdecode::csv(c.text, c.count, out, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Checks the step that joins the decoders: bytes become 32-bit ids, lowest byte first, so 03 00 00
// 80 gives 0x80000003 with its top bit, a flip flag, intact.
TEST(TmxDecode, TileDataIsLittleEndianAndChecksItsArguments) {
  std::vector<std::uint32_t> out;
  std::string error;
  // 0x80000003 and 7, little-endian, base64.
  EXPECT_TRUE(tmxdecode::tileData("AwAAgAcAAAA=", "base64", "", 2, out, &error)) << error;
  EXPECT_EQ(out, (std::vector<std::uint32_t>{0x80000003u, 7u}));
  // Twelve characters with two padding signs hold 7 bytes. The base64 is valid, so the refusal
  // comes from 7 not being a multiple of 4.
  EXPECT_FALSE(tmxdecode::tileData("AwAAgAcAAA==", "base64", "", 2, out, &error));
  EXPECT_EQ(error, "data holds 7 bytes, not a whole number of tile ids");
  // Compression goes with base64 data only; CSV text that names a codec is refused even though the
  // text alone would parse.
  EXPECT_FALSE(tmxdecode::tileData("1,2", "csv", "zlib", 2, out, &error));
  EXPECT_FALSE(tmxdecode::tileData("1,2", "hex", "", 2, out, &error));
  EXPECT_EQ(error, "unknown tile data encoding 'hex'");
}

}  // namespace
}  // namespace leap
