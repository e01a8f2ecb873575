#include "platform/base/printable.h"

#include <cstdio>

namespace leap {

namespace {

// Length of the valid UTF-8 sequence of two or more bytes starting at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
  if (b >= 0xF8 || n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

void append(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += static_cast<char>(b);
      ++i;
    } else if (std::size_t n = b >= 0x80 ? utf8Length(s, i) : 0) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += b == '\\' ? "\\\\" : buf;
      ++i;
    }
  }
}

}  // namespace

std::string printable(std::string_view text, std::size_t max) {
  std::string out;
  if (text.size() <= max) {
    append(out, text);
    return out;
  }
  // Both ends say most about a long value; a cut may split a UTF-8 sequence, which then shows as bytes.
  const std::size_t half = max / 2;
  append(out, text.substr(0, half));
  out += "...(" + std::to_string(text.size()) + " bytes)...";
  append(out, text.substr(text.size() - half));
  return out;
}

}  // namespace leap
