// Component: the base of every behaviour on an entity.
//
// Lifecycle, in the order the world calls it:
//   awake()        inside the call that creates the entity (a copy or a scene
//                  load), before the caller moves or configures it; once.
//   onEnable()     after awake, and each time the component or its entity
//                  becomes active again.
//   start()        before the first fixedUpdate/update of the component, after
//                  the whole batch of entities it was created with exists; once.
//   fixedUpdate()  every physics step (0.02 s of game time), before the step.
//   contacts       after the physics step that produced them.
//   update()       every frame; lateUpdate() after every update of the frame.
//   onDisable(), onDestroy()  when deactivated / destroyed.
// Inactive entities and disabled components get none of the per-frame calls.
// None of these may be called from inside a Box2D callback; the world takes
// care of that by delivering contacts after the step.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/reflect.h"
#include "platform/scene/routine.h"
#include "platform/base/small_pool.h"

namespace leap {

class Entity;
class World;
class Collider2D;
struct Collision2D;
struct PointerEventData;

// Bits of TypeInfo::pointerHooks: which pointer hooks a component type overrides.
enum PointerHook : unsigned {
  kHookPointerDown = 1,
  kHookPointerUp = 2,
  kHookPointerEnter = 4,
  kHookPointerExit = 8,
  kHookDrag = 16,
  kHookPointerClick = 32,
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // Components are made by the hundreds per level start and freed together: they come from a pool.
  LEAP_SMALL_POOL_ALLOCATED

  virtual const TypeInfo& type() const = 0;

  Entity& entity() const { return *entity_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Lifecycle hooks (see the top of this file).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Sent to every component when the application goes to the background (true)
  // and comes back (false).
  virtual void onApplicationPause(bool /*paused*/) {}

  // Contacts of colliders on this component's entity, after the physics step.
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onCollisionEnter2D(const Collision2D& /*c*/) {}
  virtual void onCollisionExit2D(const Collision2D& /*c*/) {}

  // Pointer events of UI elements on this component's entity.
  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  virtual void onPointerEnter(const PointerEventData&) {}
  virtual void onPointerExit(const PointerEventData&) {}
  virtual void onDrag(const PointerEventData&) {}
  virtual void onPointerClick(const PointerEventData&) {}

  // Whether this component wants pointer events (UI raycast targets).
  virtual bool receivesPointer() const { return false; }

  // Calls a named operation of this component (see reflect.h). Unknown names are
  // a programming mistake: they are logged as errors and assert.
  void call(std::string_view op, const OpArg& arg = {});

  // Timed calls of this component's named operations, in game time.
  void invoke(std::string_view op, float delay, const OpArg& arg = {});
  void invokeRepeating(std::string_view op, float delay, float interval);
  void cancelInvoke();
  void cancelInvoke(std::string_view op);
  bool isInvoking(std::string_view op) const;
  bool isInvoking() const;

  // Step-wise routines owned by this component.
  uint64_t startRoutine(Routine r);
  void stopRoutine(uint64_t id);
  void stopAllRoutines();

  // Shorthands for the entity's components.
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;

 protected:
  // Copies the data-settable fields of `src` into this (same type).
  void copyFieldsFrom(const Component& src);

 private:
  friend class World;
  friend class Entity;
  Entity* entity_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable sent and no onDisable since
  bool destroyed_ = false;
  bool pendingStart_ = false;
  int typeSlot_ = -1;  // index in the world's per-type list
  int updateSlot_ = -1, lateSlot_ = -1, fixedSlot_ = -1;
};

// Base for concrete components: gives the type description from the class's
// static `describe(TypeBuilder<D>&)` and the override-detection flags. `Base`
// is Component or one of the named shared bases (Collider2D, ...).
template <class D, class Base = Component>
class ComponentT : public Base {
 public:
  static const TypeInfo& staticType() {
    static TypeInfo* info = [] {
      auto* t = new TypeInfo;  // lives for the whole program, like the type itself
      t->name = D::kTypeName;
      t->create = [] { return std::unique_ptr<Component>(new D()); };
      t->fields.push_back(
          FieldInfo{"enabled", true,
           [](Component& c, std::string_view text, LoadContext& ctx, std::string& err) {
             bool v = true;
             if (!FieldCodec<bool>::parse(v, text, ctx, err)) return false;
             c.setEnabled(v);
             return true;
           },
           [](Component& dst, const Component& src) { dst.setEnabled(src.enabled()); }, nullptr,
           [](const Component& c, JsonOut& o) { o.value(c.enabled()); }});
      TypeBuilder<D> b(*t);
      D::describe(b);
      t->hasUpdate = !std::is_same_v<decltype(&D::update), void (Component::*)()>;
      t->hasLateUpdate = !std::is_same_v<decltype(&D::lateUpdate), void (Component::*)()>;
      t->hasFixedUpdate = !std::is_same_v<decltype(&D::fixedUpdate), void (Component::*)()>;
      using PointerHookFn = void (Component::*)(const PointerEventData&);
      t->pointerHooks = (std::is_same_v<decltype(&D::onPointerDown), PointerHookFn> ? 0u : kHookPointerDown) |
                        (std::is_same_v<decltype(&D::onPointerUp), PointerHookFn> ? 0u : kHookPointerUp) |
                        (std::is_same_v<decltype(&D::onPointerEnter), PointerHookFn> ? 0u : kHookPointerEnter) |
                        (std::is_same_v<decltype(&D::onPointerExit), PointerHookFn> ? 0u : kHookPointerExit) |
                        (std::is_same_v<decltype(&D::onDrag), PointerHookFn> ? 0u : kHookDrag) |
                        (std::is_same_v<decltype(&D::onPointerClick), PointerHookFn> ? 0u : kHookPointerClick);
      return t;
    }();
    return *info;
  }
  const TypeInfo& type() const override { return staticType(); }
};

template <class D>
struct ComponentRegistrar {
  ComponentRegistrar() { TypeRegistry::global().add(const_cast<TypeInfo*>(&D::staticType())); }
};

}  // namespace leap

// Registers a component type by name, for data files. Put it in the .cpp.
#define LEAP_COMPONENT(D) static const ::leap::ComponentRegistrar<D> leapComponentRegistrar_##D;
// Declares the type name inside the class body.
#define LEAP_TYPE(D) static constexpr const char* kTypeName = #D;
