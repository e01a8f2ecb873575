/*
 * Turns the text of a tile layer into 32-bit ids. tileData picks the path: CSV text goes straight
 * to csv, while base64 text becomes bytes, runs through inflate or unzstd if compressed, and is
 * then assembled into ids. Each path compares its total with the caller's count before returning
 * true. A fault comes back as false with text stored by fail, and out may then hold partial data.
 * One zstd context per thread is kept between calls.
 */
#include "platform/tmx/tmx_decode.h"

#include <zlib.h>
#include <zstd.h>

#include <array>
#include <climits>
#include <cstring>
#include <memory>

namespace leap::tmxdecode {
namespace {

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

constexpr std::array<std::int8_t, 256> makeBase64Table() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr auto kBase64 = makeBase64Table();

std::string countMismatch(std::size_t bytes, std::size_t count) {
  if (bytes % 4 != 0) return "data holds " + std::to_string(bytes) + " bytes, not a whole number of tile ids";
  return "data holds " + std::to_string(bytes / 4) + " tiles, expected " + std::to_string(count);
}

struct ZstdFree {
  void operator()(ZSTD_DCtx* c) const { ZSTD_freeDCtx(c); }
};

}  // namespace

bool base64(std::string_view text, std::vector<std::uint8_t>& out, std::string* error) {
  out.clear();
  out.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t quad = 0;
  int have = 0;    // symbols in the current quad
  int padding = 0;  // '=' seen; only more '=' and whitespace may follow
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isSpace(c)) continue;
    if (c == '=') {
      // A group needs two symbols, 12 bits, before it can yield a byte, so '=' may only stand
      // third or fourth. The same test refuses '=' after a finished group, where have is 0 again.
      if (have < 2) return fail(error, "bad base64: misplaced '=' at offset " + std::to_string(i));
      ++padding;
      ++have;
    } else {
      const int v = kBase64[static_cast<unsigned char>(c)];
      if (v < 0 || padding > 0) {
        std::string shown = (c >= 0x20 && c < 0x7f) ? std::string("'") + c + "'" : "byte " + std::to_string(
                                                                                        static_cast<unsigned char>(c));
        return fail(error, "bad base64: unexpected " + shown + " at offset " + std::to_string(i));
      }
      quad = (quad << 6) | static_cast<std::uint32_t>(v);
      ++have;
    }
    if (have == 4) {
      if (padding > 2) return fail(error, "bad base64: too much '=' padding");
      // Moves the real bits to where the pushes below expect them. For "TQ==", quad is 19 * 64 +
      // 16 = 1232; shifted by 12 it is 0x4D0000, and only the byte 0x4D is written.
      quad <<= 6 * padding;
      out.push_back(static_cast<std::uint8_t>(quad >> 16));
      if (padding < 2) out.push_back(static_cast<std::uint8_t>(quad >> 8));
      if (padding < 1) out.push_back(static_cast<std::uint8_t>(quad));
      quad = 0;
      have = 0;
      if (padding > 0) padding = 3;  // the stream is over: any further symbol is an error
    }
  }
  if (have != 0) return fail(error, "bad base64: the text stops in the middle of a group of four characters");
  return true;
}

bool inflate(const std::vector<std::uint8_t>& in, bool gzip, std::size_t expected, std::vector<std::uint8_t>& out,
             std::string* error) {
  const char* kind = gzip ? "gzip" : "zlib";
  if (in.size() > UINT_MAX || expected > UINT_MAX) return fail(error, std::string(kind) + " data too large");
  out.assign(expected, 0);
  z_stream zs{};
  // 15 is zlib's largest window; adding 16 makes it expect a gzip header and trailer instead of
  // the zlib ones.
  if (inflateInit2(&zs, gzip ? 15 + 16 : 15) != Z_OK) return fail(error, std::string(kind) + ": cannot start");
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(expected);
  std::uint8_t probe = 0;
  bool probing = false;  // the declared size is filled; any further byte is one too many
  std::string problem;
  for (;;) {
    // A full buffer does not prove that the stream has ended, as its checksum may still be unread.
    // One spare byte lets zlib run on: with 16 bytes expected, a 16-byte stream ends with probe
    // untouched, while a 17th byte lands in it and is reported. When expected is 0, probe serves
    // from the first call.
    if (zs.avail_out == 0) {
      if (probing) {
        problem = "inflates past the declared size";
        break;
      }
      probing = true;
      zs.next_out = &probe;
      zs.avail_out = 1;
    }
    const int ret = ::inflate(&zs, Z_NO_FLUSH);
    if (ret == Z_STREAM_END) {
      if (probing && zs.avail_out == 0) problem = "inflates past the declared size";
      else if (zs.avail_in != 0) problem = "trailing bytes after the end of the compressed stream";
      break;
    }
    if (ret == Z_OK) continue;
    // Z_BUF_ERROR means no progress was possible. Output space was free, so with no input left the
    // stream must have been cut short.
    if (ret == Z_BUF_ERROR && zs.avail_in == 0) {
      problem = "compressed stream is truncated";
      break;
    }
    problem = std::string("corrupt compressed stream (") + (zs.msg ? zs.msg : "inflate failed") + ")";
    break;
  }
  const std::size_t produced = probing ? expected : expected - zs.avail_out;
  // Faults in the loop leave by break, not return, so that zlib's state is freed here for them
  // too.
  inflateEnd(&zs);
  if (!problem.empty()) return fail(error, std::string(kind) + " data: " + problem);
  if (produced != expected) return fail(error, countMismatch(produced, expected / 4));
  return true;
}

bool unzstd(const std::vector<std::uint8_t>& in, std::size_t expected, std::vector<std::uint8_t>& out,
            std::string* error) {
  // Reused by later calls on the same thread, which saves setting up a decoder for each layer or
  // chunk. Being per thread, it needs no lock.
  thread_local std::unique_ptr<ZSTD_DCtx, ZstdFree> ctx;
  if (!ctx) {
    ctx.reset(ZSTD_createDCtx());
    if (!ctx) return fail(error, "zstd data: cannot start");
  }
  ZSTD_DCtx* d = ctx.get();
  // Clears what the last call left, including a stream abandoned on an error. It also resets
  // parameters, so the window limit has to be set after it.
  ZSTD_DCtx_reset(d, ZSTD_reset_session_and_parameters);
  // The window never needs to exceed the largest layer we accept; a bigger request is refused, not allocated.
  ZSTD_DCtx_setParameter(d, ZSTD_d_windowLogMax, 24);
  out.assign(expected, 0);
  ZSTD_inBuffer ib{in.data(), in.size(), 0};
  ZSTD_outBuffer ob{out.data(), expected, 0};
  std::uint8_t probe = 0;
  bool probing = false;
  std::size_t produced = 0;
  std::string problem;
  for (;;) {
    // Same probe scheme as in inflate. produced is stored now because ob, and with it the count of
    // bytes written, is about to be replaced.
    if (ob.pos == ob.size) {
      if (probing) {
        problem = "inflates past the declared size";
        break;
      }
      probing = true;
      produced = expected;
      ob = ZSTD_outBuffer{&probe, 1, 0};
    }
    const std::size_t inBefore = ib.pos, outBefore = ob.pos;
    const std::size_t r = ZSTD_decompressStream(d, &ob, &ib);
    if (ZSTD_isError(r)) {
      problem = std::string("corrupt compressed stream (") + ZSTD_getErrorName(r) + ")";
      break;
    }
    // 0 means that a frame is fully decoded and flushed. Input after it, even a second frame,
    // counts as trailing bytes.
    if (r == 0) {
      if (probing && ob.pos != 0) problem = "inflates past the declared size";
      else if (ib.pos != ib.size) problem = "trailing bytes after the end of the compressed stream";
      break;
    }
    // Neither position moved, so calling again would get no further; without this test a cut-off
    // stream would loop forever.
    if (ib.pos == inBefore && ob.pos == outBefore) {
      problem = ib.pos == ib.size ? "compressed stream is truncated" : "corrupt compressed stream";
      break;
    }
  }
  if (!probing) produced = ob.pos;
  if (!problem.empty()) return fail(error, "zstd data: " + problem);
  if (produced != expected) return fail(error, countMismatch(produced, expected / 4));
  return true;
}

bool csv(std::string_view text, std::size_t count, std::vector<std::uint32_t>& out, std::string* error) {
  out.resize(count);
  std::uint32_t* ids = out.data();
  std::size_t n = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  // Takes the count rather than capturing it, so that `n` can stay in a register.
  auto unexpected = [error](char c, std::size_t tiles) {
    return fail(error, std::string("bad CSV tile data: unexpected '") + c + "' after " + std::to_string(tiles) +
                           " tiles");
  };
  // Maps write "0,0,12,..." with a line break after each row: the loop takes a digit first, and only looks for
  // blanks when there is none.
  static constexpr char kEmpty4[] = "0,0,0,0,";
  // At the top of each turn p is at the start of a value or on a blank, never inside a number, so
  // the match below cannot hit the tail of "10,0,0,0,". n never exceeds count, which keeps count -
  // n from wrapping.
  while (p != end) {
    // Most of a level is sky: four empty cells in one comparison.
    if (end - p >= 8 && count - n >= 4 && std::memcmp(p, kEmpty4, 8) == 0) {
      std::memset(ids + n, 0, 4 * sizeof *ids);
      n += 4;
      p += 8;
      continue;
    }
    // Characters below '0' wrap to huge unsigned values, so the one test d <= 9 covers both ends:
    // ',' gives 4294967292.
    unsigned d = static_cast<unsigned char>(*p) - '0';
    // Most other cells are ids of one or two digits, each with its comma.
    if (d <= 9 && n != count && end - p >= 2) {
      if (p[1] == ',') {
        ids[n++] = d;
        p += 2;
        continue;
      }
      // "12," gives 1 * 10 + 2 and moves p by 3. "123," or a last id without a comma falls through
      // with p unmoved and is read by the general code below.
      const unsigned d2 = static_cast<unsigned char>(p[1]) - '0';
      if (d2 <= 9 && end - p >= 3 && p[2] == ',') {
        ids[n++] = d * 10 + d2;
        p += 3;
        continue;
      }
    }
    if (d > 9) {
      if (isSpace(*p)) {
        ++p;
        continue;
      }
      return unexpected(*p, n);
    }
    // 64 bits leave room to see an overflow: v is at most 4294967295 before each step, so v * 10 +
    // d cannot wrap. 4294967295 is accepted, 4294967296 refused.
    std::uint64_t v = d;
    for (++p; p != end && (d = static_cast<unsigned char>(*p) - '0') <= 9; ++p) {
      v = v * 10 + d;
      if (v > 0xffffffffull) return fail(error, "bad CSV tile data: tile id past 32 bits at tile " + std::to_string(n));
    }
    if (n == count) return fail(error, "data holds more than " + std::to_string(count) + " tiles, expected " +
                                           std::to_string(count));
    ids[n++] = static_cast<std::uint32_t>(v);
    while (p != end && isSpace(*p)) ++p;
    if (p == end) break;
    if (*p != ',') return unexpected(*p, n);
    ++p;
  }
  if (n != count) return fail(error, "data holds " + std::to_string(n) + " tiles, expected " + std::to_string(count));
  return true;
}

bool tileData(std::string_view text, std::string_view encoding, std::string_view compression, std::size_t count,
              std::vector<std::uint32_t>& out, std::string* error) {
  if (encoding == "csv") {
    if (!compression.empty()) return fail(error, "CSV tile data cannot be compressed ('" + std::string(compression) +
                                                     "')");
    return csv(text, count, out, error);
  }
  if (encoding != "base64") return fail(error, "unknown tile data encoding '" + std::string(encoding) + "'");
  if (compression != "" && compression != "zlib" && compression != "gzip" && compression != "zstd") {
    return fail(error, "unknown tile data compression '" + std::string(compression) + "'");
  }
  std::vector<std::uint8_t> raw;
  if (!base64(text, raw, error)) return false;
  const std::size_t bytes = count * 4;
  std::vector<std::uint8_t> plain;
  const std::vector<std::uint8_t>* data = &raw;
  if (compression == "zlib" || compression == "gzip") {
    if (!inflate(raw, compression == "gzip", bytes, plain, error)) return false;
    data = &plain;
  } else if (compression == "zstd") {
    if (!unzstd(raw, bytes, plain, error)) return false;
    data = &plain;
  } else if (raw.size() != bytes) {
    return fail(error, countMismatch(raw.size(), count));
  }
  out.resize(count);
  const std::uint8_t* b = data->data();
  for (std::size_t i = 0; i < count; ++i, b += 4) {
    // Ids are stored low byte first and built from single bytes, so the host's byte order and
    // alignment do not matter: 05 00 00 80 becomes 0x80000005. The casts come before the shifts to
    // keep the top byte out of a signed int's sign bit.
    out[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
             static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  }
  return true;
}

}  // namespace leap::tmxdecode
