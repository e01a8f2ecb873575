// Decoding of TMX tile data: CSV, base64, and zlib, gzip or zstd streams. Used by the map reader only.
// Every function checks its input fully, writes at most `count` ids and reports a fault as text (no file name;
// the caller adds it). Nothing here allocates more than count * 4 bytes plus the input's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace leap::tmxdecode {

// Base64 (standard alphabet, '=' padding, whitespace anywhere ignored). False and *error on a bad character,
// bad padding or a length that is not a whole number of quads.
bool base64(std::string_view text, std::vector<std::uint8_t>& out, std::string* error);

// Inflates a zlib (gzip = false) or gzip stream into exactly `expected` bytes. Errors: a stream that would
// produce more ("inflates past the declared size"), less, is truncated or is corrupt.
bool inflate(const std::vector<std::uint8_t>& in, bool gzip, std::size_t expected, std::vector<std::uint8_t>& out,
             std::string* error);

// The same for a zstd stream.
bool unzstd(const std::vector<std::uint8_t>& in, std::size_t expected, std::vector<std::uint8_t>& out,
            std::string* error);

// Comma-separated unsigned 32-bit ids with whitespace around them; a trailing comma is allowed. Exactly
// `count` values must be present.
bool csv(std::string_view text, std::size_t count, std::vector<std::uint32_t>& out, std::string* error);

// Tile data of one <data> or <chunk> element: encoding "csv" or "base64", compression "", "zlib", "gzip" or
// "zstd". Yields exactly `count` raw global ids (flags included).
bool tileData(std::string_view text, std::string_view encoding, std::string_view compression, std::size_t count,
              std::vector<std::uint32_t>& out, std::string* error);

}  // namespace leap::tmxdecode
