// Named fields and operations of components.
//
// Every component type lists, once, the fields that data files may set and the
// operations that timed calls, tween completions and buttons may call by name:
//
//   static void describe(TypeBuilder<Coin>& t) {
//     t.field("value", &Coin::value).op("Collect", &Coin::Collect);
//   }
//
// Fields declared with `field` are set from templates and scenes, copied when an
// entity is copied and shown in state dumps. Fields declared with `state` are
// run-time state: shown in dumps only, never set from data nor copied (a copy
// starts with the field's initial value, like a freshly created component).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/scene/field_codec.h"
#include "platform/base/handle.h"
#include "platform/base/math.h"

namespace leap {

class Component;

// The one optional parameter of a named operation.
using OpArg = std::variant<std::monostate, bool, int, float, std::string, Vec3, EntityHandle>;

std::string opArgToString(const OpArg& a);

template <class A>
A fromOpArg(const OpArg& a) {
  using T = std::decay_t<A>;
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "1";
    return false;
  } else if constexpr (std::is_enum_v<T>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
    return T{};
  } else if constexpr (std::is_integral_v<T>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
    if (auto* b = std::get_if<bool>(&a)) return static_cast<T>(*b);
    if (auto* s = std::get_if<std::string>(&a)) return static_cast<T>(std::atoi(s->c_str()));
    return T{};
  } else if constexpr (std::is_floating_point_v<T>) {
    if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
    if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
    if (auto* s = std::get_if<std::string>(&a)) return static_cast<T>(std::atof(s->c_str()));
    return T{};
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (std::holds_alternative<std::monostate>(a)) return std::string();
    return opArgToString(a);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    if (auto* v = std::get_if<Vec3>(&a)) return *v;
    return Vec3{};
  } else if constexpr (std::is_same_v<T, EntityHandle>) {
    if (auto* h = std::get_if<EntityHandle>(&a)) return *h;
    return EntityHandle{};
  } else {
    static_assert(sizeof(T) == 0, "unsupported operation parameter type");
  }
}

struct FieldInfo {
  std::string name;
  bool settable = true;  // false: run-time state, dump only
  std::function<bool(Component&, std::string_view, LoadContext&, std::string&)> parse;
  std::function<void(Component&, const Component&)> copy;
  std::function<void(Component&, const RemapFn&)> remap;  // null when the field holds no references
  std::function<void(const Component&, JsonOut&)> dump;
};

struct OpInfo {
  std::string name;
  bool takesArg = false;
  std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  // Makes a fresh component of the type (a plain function: it runs for every component of every copy).
  std::unique_ptr<Component> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
  // PointerHook bits (component.h) of the pointer hooks the type overrides: UI events bubble up to the first
  // entity that has a handler, as the usual engine does.
  unsigned pointerHooks = 0;
  // Index of this type among all types in use (dense, for per-type lists).
  mutable int id = -1;

  const FieldInfo* field(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OpInfo* op(std::string_view n) const {
    for (auto& o : ops)
      if (o.name == n) return &o;
    return nullptr;
  }
};

// Every component type of the program, by name. Filled from static
// initialisers (LEAP_COMPONENT) before main and read-only afterwards.
class TypeRegistry {
 public:
  static TypeRegistry& global();
  void add(TypeInfo* t);
  const TypeInfo* find(std::string_view name) const;
  const std::vector<TypeInfo*>& all() const { return types_; }
  // Dense index of a type for per-type lists; types made only in tests get one
  // on first use.
  int idOf(const TypeInfo& t);

 private:
  std::vector<TypeInfo*> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  int nextId_ = 0;
};

// TypeRegistry::global().idOf(t), without the call once the type has its index.
inline int typeIndex(const TypeInfo& t) { return t.id >= 0 ? t.id : TypeRegistry::global().idOf(t); }

template <class D>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : t_(t) {}

  template <class F, class C>
  TypeBuilder& field(const char* name, F C::*mp) {
    static_assert(std::is_base_of_v<C, D>);
    add(name, mp, true);
    return *this;
  }
  template <class F, class C>
  TypeBuilder& state(const char* name, F C::*mp) {
    static_assert(std::is_base_of_v<C, D>);
    add(name, mp, false);
    return *this;
  }

  template <class C, class R>
  TypeBuilder& op(const char* name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, D>);
    t_.ops.push_back({name, false, [fn](Component& c, const OpArg&) { (static_cast<D&>(c).*fn)(); }});
    return *this;
  }
  template <class C, class R, class A>
  TypeBuilder& op(const char* name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, D>);
    t_.ops.push_back(
        {name, true, [fn](Component& c, const OpArg& a) { (static_cast<D&>(c).*fn)(fromOpArg<A>(a)); }});
    return *this;
  }

 private:
  template <class F, class C>
  void add(const char* name, F C::*mp, bool settable) {
    FieldInfo f;
    f.name = name;
    f.settable = settable;
    using Codec = FieldCodec<F>;
    if (settable) {
      f.parse = [mp](Component& c, std::string_view text, LoadContext& ctx, std::string& err) {
        return Codec::parse(static_cast<D&>(c).*mp, text, ctx, err);
      };
      f.copy = [mp](Component& dst, const Component& src) {
        static_cast<D&>(dst).*mp = static_cast<const D&>(src).*mp;
      };
      if constexpr (Codec::kHasRefs) {
        f.remap = [mp](Component& c, const RemapFn& fn) { Codec::remap(static_cast<D&>(c).*mp, fn); };
      }
    }
    f.dump = [mp](const Component& c, JsonOut& out) { Codec::dump(static_cast<const D&>(c).*mp, out); };
    t_.fields.push_back(std::move(f));
  }

  TypeInfo& t_;
};

}  // namespace leap
