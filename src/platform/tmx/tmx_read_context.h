// What the pieces of the TMX reader share while one map is read: the limits and their running counts, the
// path guard, the cache of templates, and the XML helpers that turn a bad attribute into an error naming the
// file. Internal to the reader: faults travel as TmxFailure exceptions and stop at TmxMap::load.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/tmx/map_reader.h"
#include "platform/tmx/tmx_path_guard.h"

namespace leap {

// A file being read: its name as errors show it and the folder its relative references start from.
struct TmxSource {
  std::string file;
  std::filesystem::path folder;
};

struct TmxFailure {
  std::string file;
  std::string message;
};

[[noreturn]] void tmxFail(const TmxSource& src, std::string message);

// An object template (.tx): the object and, for tile templates, the tileset its gid counts in.
struct TmxTemplate {
  TmxObject object;
  bool hasGid = false;
  std::filesystem::path tilesetFile;  // resolved .tsx of the template's tileset
  std::uint32_t tilesetFirstGid = 0;
};

class TmxReadContext {
 public:
  TmxReadContext(const TmxLimits& caps, TmxPathGuard pathGuard) : limits(caps), guard(std::move(pathGuard)) {}

  const TmxLimits& limits;
  TmxPathGuard guard;

  // Resolves a reference written in `from` inside the root; `what` names it in the error ("tileset", "image").
  // Each distinct reference from one folder is looked up on disk once per map read (objects share templates).
  std::filesystem::path resolve(const TmxSource& from, std::string_view reference, std::string_view what);
  // Reads a whole file that `from` refers to; errors name `from` when the file is missing or too large.
  std::string readReferenced(const TmxSource& from, const std::filesystem::path& path, std::string_view what,
                             std::string_view reference);
  // Fails unless `path` names an existing regular file.
  void requireFile(const TmxSource& from, const std::filesystem::path& path, std::string_view what,
                   std::string_view reference) const;

  // Each adds to its running count and fails, naming `src`, once the count passes its limit. Inline: the
  // reader counts every object and property one by one.
  void addObjects(const TmxSource& src, std::uint64_t n) {
    if ((objects_ += n) > limits.maxObjects) overLimit(src, Limit::Objects);
  }
  void addPoints(const TmxSource& src, std::uint64_t n) {
    if ((points_ += n) > limits.maxPoints) overLimit(src, Limit::Points);
  }
  void addTiles(const TmxSource& src, std::uint64_t n) {
    if ((tiles_ += n) > limits.maxTotalTiles) overLimit(src, Limit::Tiles);
  }
  void addProperties(const TmxSource& src, std::uint64_t n) {
    if ((properties_ += n) > limits.maxProperties) overLimit(src, Limit::Properties);
  }
  void addBytes(const TmxSource& src, std::uint64_t n) {
    if ((bytes_ += n) > limits.maxTotalBytes) overLimit(src, Limit::Bytes);
  }

  // The map's tileset read from this .tsx, loading and adding it when the map has none (templates need it).
  std::function<const TmxTileset*(const TmxSource& from, const std::filesystem::path& tsx)> mapTileset;
  std::map<std::filesystem::path, std::unique_ptr<TmxTemplate>> templates;
  std::uint64_t templateUses = 0;  // objects read from a template so far

  // Running counts against the limits (what a piece of the map added is the difference of two readings).
  std::uint64_t objectCount() const { return objects_; }
  std::uint64_t pointCount() const { return points_; }
  std::uint64_t propertyCount() const { return properties_; }

 private:
  enum class Limit { Objects, Points, Tiles, Properties, Bytes };
  [[noreturn]] void overLimit(const TmxSource& src, Limit which) const;

  std::uint64_t objects_ = 0, points_ = 0, tiles_ = 0, properties_ = 0, bytes_ = 0;
  std::unordered_map<std::string, std::filesystem::path> resolved_;  // folder '\0' reference -> path
};

// Reads a file of at most maxBytes; false and *error when it cannot be read.
bool tmxReadFile(const std::filesystem::path& path, std::uint64_t maxBytes, std::string* out, std::string* error);

// Parses XML text within the markup limits; a syntax error fails with its line number.
void tmxParseXml(pugi::xml_document& doc, std::string_view text, const TmxSource& src, const TmxLimits& limits);

// Attribute readers. `what` names the element in errors ("layer 'ground'"). An absent attribute gives the
// fallback; a present one that does not parse fails.
int tmxInt(pugi::xml_node node, const char* name, int fallback, const TmxSource& src, std::string_view what);
std::int64_t tmxInt64(pugi::xml_node node, const char* name, std::int64_t fallback, const TmxSource& src,
                      std::string_view what);
int tmxRequiredInt(pugi::xml_node node, const char* name, const TmxSource& src, std::string_view what);
std::uint32_t tmxUint(pugi::xml_node node, const char* name, std::uint32_t fallback, const TmxSource& src,
                      std::string_view what);
double tmxDouble(pugi::xml_node node, const char* name, double fallback, const TmxSource& src,
                 std::string_view what);
bool tmxBool(pugi::xml_node node, const char* name, bool fallback, const TmxSource& src, std::string_view what);

// Whether the element or attribute name `s` is exactly `lit`, compared in place: names come from pugixml as
// NUL-terminated text, and measuring each one first costs more than the comparison.
template <std::size_t N>
inline bool tmxNameIs(const char* s, const char (&lit)[N]) {
  // Stops at the first difference, so `s` is never read past its own NUL.
  for (std::size_t i = 0; i < N; ++i)
    if (s[i] != lit[i]) return false;
  return true;
}

// An attribute already found, as pointers into the parsed document (valid while it lives); a null value means
// the attribute is absent. Cheaper to test and read than a pugi::xml_attribute, whose every call is out of line.
struct TmxAttr {
  const char* name = nullptr;
  const char* value = nullptr;
  explicit operator bool() const { return value != nullptr; }
};
inline TmxAttr tmxAttr(pugi::xml_attribute a) { return a ? TmxAttr{a.name(), a.value()} : TmxAttr{}; }

// Calls f(name, value) for each attribute of `node` (of a parsed document) in file order. The parser gives
// every attribute a name, and pugixml answers "" past the last one: that ends the walk, which saves a test
// per attribute.
template <class F>
inline void tmxEachAttribute(pugi::xml_node node, F&& f) {
  for (auto a = node.first_attribute();; a = a.next_attribute()) {
    const char* n = a.name();
    if (*n == '\0') return;
    f(n, a.value());
  }
}

namespace tmx_detail {

// What Tiled itself writes: an optional '-' and at most MaxDigits digits, nothing else. Nearly every number of
// a map is one, so this is inline and makes no calls; anything else is left to the general readers below,
// which give the same value for these texts.
template <std::ptrdiff_t MaxDigits>
inline bool plainWhole(const char* s, bool* negative, std::uint64_t* out) {
  *negative = *s == '-';
  s += *negative;
  const char* digits = s;
  std::uint64_t v = 0;  // unsigned: a long run of digits wraps harmlessly before it is refused
  for (std::uint64_t d; (d = static_cast<unsigned char>(*s) - std::uint64_t{'0'}) <= 9; ++s) v = v * 10 + d;
  if (*s != '\0' || s == digits || s - digits > MaxDigits) return false;
  *out = v;
  return true;
}

// The rest of the attribute readers below, out of line: blanks, fractions, exponents, long numbers and faults.
std::int64_t generalInt64(TmxAttr a, const TmxSource& src, std::string_view what);
double generalDouble(TmxAttr a, const TmxSource& src, std::string_view what);
[[noreturn]] void outOfRange(TmxAttr a, const TmxSource& src, std::string_view what, const char* expected);

}  // namespace tmx_detail

// The same for an attribute already found (absent: the fallback); errors name it by its own name.
inline std::int64_t tmxInt64(TmxAttr a, std::int64_t fallback, const TmxSource& src, std::string_view what) {
  if (!a) return fallback;
  bool negative = false;
  std::uint64_t v = 0;
  if (tmx_detail::plainWhole<18>(a.value, &negative, &v)) {  // 18 digits cannot overflow
    return negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
  }
  return tmx_detail::generalInt64(a, src, what);
}

inline int tmxInt(TmxAttr a, int fallback, const TmxSource& src, std::string_view what) {
  const std::int64_t v = tmxInt64(a, fallback, src, what);
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    tmx_detail::outOfRange(a, src, what, "a number in range");
  }
  return static_cast<int>(v);
}

inline std::uint32_t tmxUint(TmxAttr a, std::uint32_t fallback, const TmxSource& src, std::string_view what) {
  const std::int64_t v = tmxInt64(a, fallback, src, what);
  if (v < 0 || v > 0xffffffffll) tmx_detail::outOfRange(a, src, what, "a 32-bit id");
  return static_cast<std::uint32_t>(v);
}

inline double tmxDouble(TmxAttr a, double fallback, const TmxSource& src, std::string_view what) {
  if (!a) return fallback;
  bool negative = false;
  std::uint64_t v = 0;
  // Exact: 15 digits stay far below 2^53 (and "-0" gives -0, as the general reader does).
  if (tmx_detail::plainWhole<15>(a.value, &negative, &v)) {
    const auto d = static_cast<double>(static_cast<std::int64_t>(v));
    return negative ? -d : d;
  }
  return tmx_detail::generalDouble(a, src, what);
}

bool tmxBool(TmxAttr a, bool fallback, const TmxSource& src, std::string_view what);

// The <properties> child of `node` (none: empty list).
TmxProperties tmxReadProperties(pugi::xml_node node, TmxReadContext& ctx, const TmxSource& src, std::string_view what,
                                int depth = 0);
// The same from the <properties> element itself (null: empty list).
TmxProperties tmxReadPropertyList(pugi::xml_node list, TmxReadContext& ctx, const TmxSource& src,
                                  std::string_view what, int depth = 0);
// Overrides and extends `base` with `over`, by name (templates, class members).
void tmxMergeProperties(TmxProperties& base, const TmxProperties& over);

// <image> element into `image`, resolving and checking the file.
void tmxReadImage(pugi::xml_node node, TmxImage& image, TmxReadContext& ctx, const TmxSource& src,
                  std::string_view what);

}  // namespace leap
