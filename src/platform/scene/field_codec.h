// How each kind of field value is read from data files, copied between entity
// copies and written to state dumps. Add a FieldCodec specialisation next to a
// new value type to make it usable as a component field.
//
// Text forms used in templates and scenes:
//   bool "true"/"false"/"1"/"0"; numbers as written; text as is;
//   Vec2 "x y"; Vec3 "x y z" (z may be left out); Quat "x y z w"; Color "r g b a"
//   (0..1, a optional) or "#RRGGBB[AA]"; sprite "sheet/frame"; clip "name";
//   entity or component reference: "" (none), "@Template" (a template of
//   data/templates), "." (the root of the file) or a path of entity names
//   "Canvas/Panel/Text" from the root of the file; lists: items separated by ';'.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/base/handle.h"
#include "platform/base/json_out.h"
#include "platform/base/math.h"

namespace leap {

class World;
class Entity;
class Component;
struct TypeInfo;

// How an entity copy maps the handles of the original's entities to the copy's. It refers to the copier's
// mapping (a callable that must outlive it) and is only valid during the remap call it is passed to.
class RemapFn {
 public:
  template <class F>
  explicit RemapFn(const F& map)
      : map_(&map), call_([](const void* m, EntityHandle h) { return (*static_cast<const F*>(m))(h); }) {}
  EntityHandle operator()(EntityHandle h) const { return call_(map_, h); }

 private:
  const void* map_;
  EntityHandle (*call_)(const void*, EntityHandle);
};

// What a field parser may ask of the file being loaded.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual const std::string& file() const = 0;
  virtual const Sprite* sprite(std::string_view name, std::string& err) = 0;
  virtual const AudioClip* clip(std::string_view name, std::string& err) = 0;
  // Fills `slot` (and `worldSlot`) once the file's whole entity tree exists.
  // `check` (may be null) verifies the target, e.g. that it carries a component.
  virtual bool entityRef(std::string_view text, World** worldSlot, EntityHandle* slot,
                         std::function<bool(Entity&, std::string&)> check, std::string& err) = 0;
};

namespace text {
std::string_view trim(std::string_view s);
std::vector<std::string_view> split(std::string_view s, char sep);  // trimmed pieces
std::vector<std::string_view> words(std::string_view s);            // split on whitespace
bool parseFloat(std::string_view s, float& out);
bool parseDouble(std::string_view s, double& out);
bool parseInt(std::string_view s, int& out);
bool parseBool(std::string_view s, bool& out);
bool parseColor(std::string_view s, Color& out);
bool parseFloats(std::string_view s, float* out, int minCount, int maxCount);
}  // namespace text

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static constexpr bool kHasRefs = false;
  static bool parse(bool& v, std::string_view t, LoadContext&, std::string& err) {
    if (text::parseBool(t, v)) return true;
    err = "expected true or false, got \"" + std::string(t) + "\"";
    return false;
  }
  static void dump(const bool& v, JsonOut& o) { o.value(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kHasRefs = false;
  static bool parse(T& v, std::string_view t, LoadContext&, std::string& err) {
    int i = 0;
    if (!text::parseInt(t, i)) {
      err = "expected a whole number, got \"" + std::string(t) + "\"";
      return false;
    }
    v = static_cast<T>(i);
    return true;
  }
  static void dump(const T& v, JsonOut& o) { o.value(static_cast<int64_t>(v)); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr bool kHasRefs = false;
  static bool parse(T& v, std::string_view t, LoadContext&, std::string& err) {
    double d = 0;
    if (!text::parseDouble(t, d)) {
      err = "expected a number, got \"" + std::string(t) + "\"";
      return false;
    }
    v = static_cast<T>(d);
    return true;
  }
  static void dump(const T& v, JsonOut& o) { o.value(static_cast<double>(v)); }
};

// Enumerations are written as their integer value.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool kHasRefs = false;
  static bool parse(T& v, std::string_view t, LoadContext&, std::string& err) {
    int i = 0;
    if (!text::parseInt(t, i)) {
      err = "expected an enumeration value (a whole number), got \"" + std::string(t) + "\"";
      return false;
    }
    v = static_cast<T>(i);
    return true;
  }
  static void dump(const T& v, JsonOut& o) { o.value(static_cast<int64_t>(v)); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr bool kHasRefs = false;
  static bool parse(std::string& v, std::string_view t, LoadContext&, std::string&) {
    v = std::string(t);
    return true;
  }
  static void dump(const std::string& v, JsonOut& o) { o.value(v); }
};

template <>
struct FieldCodec<Vec2> {
  static constexpr bool kHasRefs = false;
  static bool parse(Vec2& v, std::string_view t, LoadContext&, std::string& err) {
    float f[2];
    if (!text::parseFloats(t, f, 2, 2)) {
      err = "expected two numbers \"x y\", got \"" + std::string(t) + "\"";
      return false;
    }
    v = {f[0], f[1]};
    return true;
  }
  static void dump(const Vec2& v, JsonOut& o) {
    o.beginArray();
    o.value(v.x);
    o.value(v.y);
    o.endArray();
  }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr bool kHasRefs = false;
  static bool parse(Vec3& v, std::string_view t, LoadContext&, std::string& err) {
    float f[3] = {0, 0, 0};
    if (!text::parseFloats(t, f, 2, 3)) {
      err = "expected \"x y z\", got \"" + std::string(t) + "\"";
      return false;
    }
    v = {f[0], f[1], f[2]};
    return true;
  }
  static void dump(const Vec3& v, JsonOut& o) {
    o.beginArray();
    o.value(v.x);
    o.value(v.y);
    o.value(v.z);
    o.endArray();
  }
};

template <>
struct FieldCodec<Quat> {
  static constexpr bool kHasRefs = false;
  static bool parse(Quat& v, std::string_view t, LoadContext&, std::string& err) {
    float f[4];
    if (!text::parseFloats(t, f, 4, 4)) {
      err = "expected \"x y z w\", got \"" + std::string(t) + "\"";
      return false;
    }
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void dump(const Quat& v, JsonOut& o) {
    o.beginArray();
    o.value(v.x);
    o.value(v.y);
    o.value(v.z);
    o.value(v.w);
    o.endArray();
  }
};

template <>
struct FieldCodec<Color> {
  static constexpr bool kHasRefs = false;
  static bool parse(Color& v, std::string_view t, LoadContext&, std::string& err) {
    if (text::parseColor(t, v)) return true;
    err = "expected a colour \"r g b a\" or \"#RRGGBBAA\", got \"" + std::string(t) + "\"";
    return false;
  }
  static void dump(const Color& v, JsonOut& o) {
    o.beginArray();
    o.value(v.r);
    o.value(v.g);
    o.value(v.b);
    o.value(v.a);
    o.endArray();
  }
};

template <>
struct FieldCodec<const Sprite*> {
  static constexpr bool kHasRefs = false;
  static bool parse(const Sprite*& v, std::string_view t, LoadContext& ctx, std::string& err) {
    t = text::trim(t);
    if (t.empty() || t == "null") {
      v = nullptr;
      return true;
    }
    v = ctx.sprite(t, err);
    return v != nullptr;
  }
  static void dump(const Sprite* const& v, JsonOut& o) {
    if (v)
      o.value(v->name);
    else
      o.null();
  }
};

template <>
struct FieldCodec<const AudioClip*> {
  static constexpr bool kHasRefs = false;
  static bool parse(const AudioClip*& v, std::string_view t, LoadContext& ctx, std::string& err) {
    t = text::trim(t);
    if (t.empty() || t == "null") {
      v = nullptr;
      return true;
    }
    v = ctx.clip(t, err);
    return v != nullptr;
  }
  static void dump(const AudioClip* const& v, JsonOut& o) {
    if (v)
      o.value(v->name);
    else
      o.null();
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  using Item = FieldCodec<T>;
  static constexpr bool kHasRefs = Item::kHasRefs;
  static bool parse(std::vector<T>& v, std::string_view t, LoadContext& ctx, std::string& err) {
    v.clear();
    auto parts = text::split(t, ';');
    if (parts.size() == 1 && parts[0].empty()) return true;
    // Size first: references register the address of their slot, which must not move.
    v.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!Item::parse(v[i], parts[i], ctx, err)) {
        err = "item " + std::to_string(i) + ": " + err;
        return false;
      }
    }
    return true;
  }
  static void remap(std::vector<T>& v, const RemapFn& fn) {
    if constexpr (Item::kHasRefs)
      for (auto& x : v) Item::remap(x, fn);
  }
  static void dump(const std::vector<T>& v, JsonOut& o) {
    o.beginArray();
    for (auto& x : v) Item::dump(x, o);
    o.endArray();
  }
};

// std::vector<bool> is not a container of bools; the game has no use for it.
template <>
struct FieldCodec<std::vector<bool>>;

}  // namespace leap
