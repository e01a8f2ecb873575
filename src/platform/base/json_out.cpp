/*
 * Appends JSON text to one string as the calls arrive, with no tree in between. Keys, values and
 * opening brackets first pass through sep(), which settles the comma from a stack of first-item
 * flags. The caller must close containers in the order they nest and follow each key with one
 * value.
 */
#include "platform/base/json_out.h"

#include <cmath>
#include <cstdio>

namespace leap {

void JsonOut::sep() {
  // A value after its key takes no comma, since key() already dealt with it: {"a":1,"b":2} gets
  // one before "b" only.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

void JsonOut::beginObject() {
  sep();
  out_ += '{';
  first_.push_back(true);
}
void JsonOut::endObject() {
  out_ += '}';
  first_.pop_back();
}
void JsonOut::beginArray() {
  sep();
  out_ += '[';
  first_.push_back(true);
}
void JsonOut::endArray() {
  out_ += ']';
  first_.pop_back();
}
void JsonOut::key(std::string_view k) {
  sep();
  out_ += quote(k);
  out_ += ':';
  afterKey_ = true;
}
void JsonOut::value(std::string_view s) {
  sep();
  out_ += quote(s);
}
void JsonOut::value(bool b) {
  sep();
  out_ += b ? "true" : "false";
}
void JsonOut::value(int64_t i) {
  sep();
  out_ += std::to_string(i);
}
void JsonOut::value(double d) {
  sep();
  out_ += number(d);
}
void JsonOut::null() {
  sep();
  out_ += "null";
}
void JsonOut::raw(std::string_view json) {
  sep();
  out_ += json;
}

std::string JsonOut::number(double d) {
  // JSON has no NaN or infinity.
  if (!std::isfinite(d)) return "null";
  // Six decimals are plenty for world units and seconds and keep dumps stable.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", d);
  std::string s = buf;
  // Trim trailing zeros ("1.500000" -> "1.5", "2.000000" -> "2").
  auto dot = s.find('.');
  if (dot != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // -0.0000001 prints as "-0.000000" and trims to "-0"; it must read like plain zero.
  if (s == "-0") s = "0";
  return s;
}

std::string JsonOut::quote(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 2);
  r += '"';
  // Unsigned, or UTF-8 bytes from 0x80 could compare as negative and be escaped as controls.
  for (unsigned char c : s) {
    switch (c) {
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          r += buf;
        } else {
          r += static_cast<char>(c);
        }
    }
  }
  r += '"';
  return r;
}

}  // namespace leap
