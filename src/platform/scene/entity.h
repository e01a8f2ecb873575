// Entity: a named node of the scene tree with a transform and components.
//
// Entities are owned by their World; create, copy and destroy them through it.
// A pointer to an entity is valid until the end of the frame in which it is
// destroyed; keep Ref<Entity> (a generational handle) for anything longer.
//
// Transform: position, rotation (a quaternion) and scale relative to the
// parent. A half-turn about the vertical axis (rotation (0, 1, 0, 0)) mirrors
// the entity and all its children: child positions, sprites, collider offsets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/base/small_pool.h"

namespace leap {

class World;

// An entity's children and components: small lists made with every entity, so they come from the pool too.
using EntityList = std::vector<Entity*, PoolAllocator<Entity*>>;
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

class Entity {
 public:
  // Made by the hundreds per level start and freed together: entities come from a pool.
  LEAP_SMALL_POOL_ALLOCATED

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return *world_; }
  EntityHandle handle() const { return handle_; }

  // Active state. Inactive entities (or those under an inactive parent) get no
  // calls, have no live colliders and are not found by tag or name.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  bool destroyed() const { return destroyed_; }
  // True for the entities of the template library (never live in a scene).
  bool isTemplate() const { return template_; }

  // --- transform ---
  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) {
    localPos_ = p;
    touchTransform();
  }
  // A zero quaternion is read as no rotation.
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touchTransform();
  }
  // Changes whenever this entity's local transform or parent is set (to a value
  // newer than every stamp so far), so caches of world poses can tell when to
  // look again: the world transform is unchanged while worldTransformStamp() is.
  uint64_t transformStamp() const { return transformStamp_; }
  uint64_t worldTransformStamp() const {
    uint64_t s = transformStamp_;
    for (const Entity* e = parent_; e; e = e->parent_) s = e->transformStamp_ > s ? e->transformStamp_ : s;
    return s;
  }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 lossyScale() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Direction of the local x axis in the world, with scale.
  Vec3 transformVector(Vec3 local) const;
  // True when the world transform shows the entity mirrored left-right.
  bool mirroredX() const;
  // Rotation about the view axis in degrees, as drawn (mirroring taken out).
  float angle2D() const;

  // --- hierarchy ---
  Entity* parent() const { return parent_; }
  void setParent(Entity* p, bool worldPositionStays = true);
  const EntityList& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Entity* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Path lookup below this entity ("Panel/Text"); finds inactive children too.
  Entity* find(std::string_view path) const;
  Entity* root();
  bool isDescendantOf(const Entity* other) const;

  // --- components ---
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> r;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) r.push_back(t);
    return r;
  }
  // This entity first, then its children depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> r;
    collectInChildren<T>(r, includeInactive);
    return r;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_)
      if (auto* t = e->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* addComponent();
  Component* addComponent(const TypeInfo& type);
  const ComponentList& components() const { return components_; }
  Component* componentByType(const TypeInfo& type) const;

  // Calls the named operation on every component of this entity that has it.
  // Returns false when none has (the caller decides whether that is an error).
  bool sendMessage(std::string_view op, const OpArg& arg = {});
  bool hasOperation(std::string_view op) const;

 private:
  friend class World;
  friend class SceneLoader;
  template <class T>
  void collectInChildren(std::vector<T*>& r, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) r.push_back(t);
    for (auto* ch : children_) ch->collectInChildren<T>(r, includeInactive);
  }

  World* world_ = nullptr;
  EntityHandle handle_{};
  Entity* parent_ = nullptr;
  uint64_t transformStamp_ = 0;  // next to parent_ and layer: physics reads all three every step
  EntityList children_;
  ComponentList components_;
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_{1, 1, 1};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool template_ = false;
  bool persistent_ = false;  // survives scene loads
  uint64_t serial_ = 0;      // creation order, for stable searches
  static inline uint64_t transformClock_ = 0;  // the game runs on one thread
  void touchTransform() { transformStamp_ = ++transformClock_; }
};

template <class T>
T* Component::getComponent() const {
  return entity_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return entity_->getComponentInChildren<T>(includeInactive);
}

}  // namespace leap
