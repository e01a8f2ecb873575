/*
 * Turns the text of data files into numbers, flags, lists and colours for the field codecs. The
 * parsers report failure by returning false, and the codecs word the error message. trim, split
 * and words return views into the caller's text, which must outlive the pieces. parseColor falls
 * back on parseFloats, which cuts the text with words and passes each piece through parseFloat to
 * parseDouble.
 */
#include "platform/scene/field_codec.h"

#include <cctype>
#include <cmath>

namespace leap::text {

std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Empty text still gives one empty item, which the list codec reads as an empty list. Only one
// trailing empty item is dropped: "a;b;" gives a and b, but "a;;" gives a and an empty item.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> r;
  size_t start = 0;
  for (;;) {
    size_t p = s.find(sep, start);
    if (p == std::string_view::npos) {
      r.push_back(trim(s.substr(start)));
      break;
    }
    r.push_back(trim(s.substr(start, p - start)));
    start = p + 1;
  }
  // A trailing separator does not make an empty last item.
  if (r.size() > 1 && r.back().empty()) r.pop_back();
  return r;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> r;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t b = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > b) r.push_back(s.substr(b, i - b));
  }
  return r;
}

bool parseDouble(std::string_view s, double& out) {
  s = trim(s);
  if (s.empty()) return false;
  // strtod needs a terminated string, which a view does not promise.
  std::string tmp(s);
  char* end = nullptr;
  // strtod leaves errno alone on success, so an old ERANGE would reject a good number.
  errno = 0;
  double d = std::strtod(tmp.c_str(), &end);
  if (end != tmp.c_str() + tmp.size() || errno == ERANGE || !std::isfinite(d)) return false;
  out = d;
  return true;
}

bool parseFloat(std::string_view s, float& out) {
  double d;
  if (!parseDouble(s, d)) return false;
  out = static_cast<float>(d);
  return true;
}

bool parseInt(std::string_view s, int& out) {
  s = trim(s);
  // from_chars accepts a minus sign but no plus.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseBool(std::string_view s, bool& out) {
  s = trim(s);
  if (s == "true" || s == "1" || s == "True") {
    out = true;
    return true;
  }
  if (s == "false" || s == "0" || s == "False") {
    out = false;
    return true;
  }
  return false;
}

// out needs room for maxCount floats. Entries past the words found keep the caller's values, which
// is how a missing z or alpha gets its default.
bool parseFloats(std::string_view s, float* out, int minCount, int maxCount) {
  auto w = words(s);
  if (static_cast<int>(w.size()) < minCount || static_cast<int>(w.size()) > maxCount) return false;
  for (size_t i = 0; i < w.size(); ++i)
    if (!parseFloat(w[i], out[i])) return false;
  return true;
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool parseColor(std::string_view s, Color& out) {
  s = trim(s);
  if (!s.empty() && s[0] == '#') {
    s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
      int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Two hex digits give 0 to 255: "80" is 8 * 16 + 0 = 128, about 0.502.
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  if (!parseFloats(s, f, 3, 4)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

}  // namespace leap::text
