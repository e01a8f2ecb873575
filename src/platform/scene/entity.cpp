/*
 * Implements the scene node: its transform, its place in the tree and the lookup of its
 * components. Only the local position, rotation and scale are stored; world values are worked out
 * by walking the parent chain at each call, and world setters convert back to local ones.
 * Transform changes end in touchTransform, which lets caches notice them. Changes of parent or
 * active state go on to the world.
 */
#include "platform/scene/entity.h"

#include <cmath>

#include "platform/scene/world.h"

namespace leap {

void Entity::setActive(bool on) {
  if (activeSelf_ == on || destroyed_) return;
  activeSelf_ = on;
  world_->onActiveChanged(this);
}

void Entity::setLocalRotation(Quat q) {
  // No rotation, the usual value, has length exactly 1: taken as it is, like any normalised quaternion.
  if (!(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1)) {
    if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) q = Quat::identity();
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Lengths within 0.00001 of 1 are left alone; otherwise (0, 0, 0, 2) becomes (0, 0, 0, 1).
    if (n > 0 && std::fabs(n - 1.0f) > 1e-5f) q = {q.x / n, q.y / n, q.z / n, q.w / n};
  }
  localRot_ = q;
  touchTransform();
}

Vec3 Entity::transformPoint(Vec3 local) const {
  const Entity* e = this;
  Vec3 p = local;
  while (e) {
    p = e->localRot_.rotate(scale(p, e->localScale_)) + e->localPos_;
    e = e->parent_;
  }
  return p;
}

Vec3 Entity::transformVector(Vec3 local) const {
  const Entity* e = this;
  Vec3 v = local;
  while (e) {
    v = e->localRot_.rotate(scale(v, e->localScale_));
    e = e->parent_;
  }
  return v;
}

Vec3 Entity::position() const { return parent_ ? parent_->transformPoint(localPos_) : localPos_; }

Vec3 Entity::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  // The parents are undone first, then this entity's position, rotation and scale, the reverse of
  // transformPoint. With position x 2 and scale 2, world x 6 gives (6 - 2) / 2 = 2. An axis scaled
  // to 0 gives 0 instead of a division by zero.
  p = localRot_.inverse().rotate(p - localPos_);
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Entity::setPosition(Vec3 p) {
  localPos_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  touchTransform();
}

Quat Entity::rotation() const { return parent_ ? parent_->rotation() * localRot_ : localRot_; }

void Entity::setRotation(Quat q) {
  if (!parent_) return setLocalRotation(q);  // which reads a zero quaternion as no rotation too
  // Replaced before the product: a zero one would reach setLocalRotation as "no local rotation"
  // and leave the parent's rotation showing.
  if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) q = Quat::identity();
  setLocalRotation(parent_->rotation().inverse() * q);
}

Vec3 Entity::lossyScale() const {
  Vec3 s = localScale_;
  for (const Entity* e = parent_; e; e = e->parent_) s = scale(s, e->localScale_);
  return s;
}

bool Entity::mirroredX() const {
  Vec3 ax = transformVector({1, 0, 0});
  Vec3 ay = transformVector({0, 1, 0});
  // The sign of the 2D cross product tells the handedness. A half-turn about y sends x to (-1, 0)
  // and keeps y at (0, 1), giving -1: mirrored.
  return ax.x * ay.y - ax.y * ay.x < 0;
}

float Entity::angle2D() const {
  Vec3 ax = transformVector({1, 0, 0});
  if (mirroredX()) ax = -ax;
  return std::atan2(ax.y, ax.x) * kRad2Deg;
}

void Entity::setParent(Entity* p, bool worldPositionStays) {
  // A parent from below this entity would close a loop, and the walks up the parent chain would
  // never end.
  if (p == parent_ || p == this || (p && p->isDescendantOf(this))) return;
  // The world pose must be read before the parent changes, as it is derived from the chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  world_->setParentInternal(this, p);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = p ? p->lossyScale() : Vec3::one();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    // World scale 6 under a parent of scale 2 gives 3; under a parent scale of 0 the 6 is kept.
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    touchTransform();
  }
  // The new parent may be active where the old one was not, or the reverse.
  world_->onActiveChanged(this);
}

// An empty path gives this entity itself, and ".." above a root gives null. Among children of the
// same name the first live one is taken, with no return to try the others.
Entity* Entity::find(std::string_view path) const {
  const Entity* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Entity* next = nullptr;
    if (part == ".")
      next = cur;
    else if (part == "..")
      next = cur->parent_;
    else
      for (auto* ch : cur->children_)
        if (!ch->destroyed_ && ch->name == part) {
          next = ch;
          break;
        }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Entity*>(cur);
}

Entity* Entity::root() {
  Entity* e = this;
  while (e->parent_) e = e->parent_;
  return e;
}

bool Entity::isDescendantOf(const Entity* other) const {
  for (const Entity* e = parent_; e; e = e->parent_)
    if (e == other) return true;
  return false;
}

Component* Entity::addComponent(const TypeInfo& type) { return world_->addComponent(this, type.create()); }

// Compares type descriptions by address, so it matches the exact type only, while getComponent
// also accepts derived ones.
Component* Entity::componentByType(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->destroyed_ && &c->type() == &type) return c.get();
  return nullptr;
}

bool Entity::sendMessage(std::string_view op, const OpArg& arg) {
  bool any = false;
  // Goes by index and reads the size again each time, because an operation may add components and
  // move the list's storage.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (const OpInfo* info = c->type().op(op)) {
      any = true;
      info->call(*c, arg);
    }
  }
  return any;
}

bool Entity::hasOperation(std::string_view op) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->type().op(op)) return true;
  return false;
}

namespace detail {
Entity* resolveEntity(World* w, EntityHandle h) { return w ? w->get(h) : nullptr; }
std::string refDumpName(World* w, EntityHandle h) {
  Entity* e = w ? w->get(h) : nullptr;
  return e ? e->name : std::string();
}
std::string entityLabel(const Entity& e) { return "\"" + e.name + "\""; }
}  // namespace detail

}  // namespace leap
