// Ref<T>: a reference to an entity (T = Entity) or to a component of type T on
// an entity, kept as a generational handle. It reads as null as soon as the
// entity is destroyed, so it is the form to keep across frames.
#pragma once

#include <string>
#include <type_traits>

#include "platform/base/handle.h"
#include "platform/scene/entity.h"
#include "platform/scene/field_codec.h"

namespace leap {

class World;
class Entity;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* obj);            // NOLINT: implicit, like assigning an object to a field
  // The T on `e`, by its handle; for T an interface that components implement (get() finds it by its type).
  static Ref on(Entity& e);

  T* get() const;  // null when the entity is gone (or no longer carries T)
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  EntityHandle handle() const { return handle_; }
  World* world() const { return world_; }
  void reset() { *this = Ref(); }

  // Used by loaders and copies.
  World** worldSlot() { return &world_; }
  EntityHandle* handleSlot() { return &handle_; }

 private:
  World* world_ = nullptr;
  EntityHandle handle_{};
};

namespace detail {
Entity* resolveEntity(World* w, EntityHandle h);    // the live entity, or null
std::string refDumpName(World* w, EntityHandle h);  // entity name or "" when gone
template <class T, class E>
bool entityHasComponent(E& e) {
  return e.template getComponent<T>() != nullptr;
}
std::string entityLabel(const Entity& e);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool kHasRefs = true;
  static bool parse(Ref<T>& v, std::string_view t, LoadContext& ctx, std::string& err) {
    v.reset();
    std::function<bool(Entity&, std::string&)> check;
    if constexpr (!std::is_same_v<T, Entity>) {
      check = [](Entity& e, std::string& why) {
        if (detail::entityHasComponent<T>(e)) return true;
        why = detail::entityLabel(e) + " has no " + T::staticType().name + " component";
        return false;
      };
    }
    return ctx.entityRef(t, v.worldSlot(), v.handleSlot(), std::move(check), err);
  }
  static void remap(Ref<T>& v, const RemapFn& fn) { *v.handleSlot() = fn(v.handle()); }
  static void dump(const Ref<T>& v, JsonOut& o) {
    std::string n = v.get() ? detail::refDumpName(v.world(), v.handle()) : std::string();
    if (n.empty())
      o.null();
    else
      o.value(n);
  }
};

template <class T>
Ref<T>::Ref(T* obj) {
  if (!obj) return;
  if constexpr (std::is_same_v<T, Entity>) {
    world_ = &obj->world();
    handle_ = obj->handle();
  } else {
    world_ = &obj->entity().world();
    handle_ = obj->entity().handle();
  }
}

template <class T>
Ref<T> Ref<T>::on(Entity& e) {
  Ref r;
  r.world_ = &e.world();
  r.handle_ = e.handle();
  return r;
}

template <class T>
T* Ref<T>::get() const {
  Entity* e = detail::resolveEntity(world_, handle_);
  if (!e) return nullptr;
  if constexpr (std::is_same_v<T, Entity>)
    return e;
  else
    return e->template getComponent<T>();
}

}  // namespace leap
