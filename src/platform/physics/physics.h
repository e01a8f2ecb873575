// 2D physics on Box2D 2.4, behind our own components.
//
//   Rigidbody2D     a body on its entity: dynamic, kinematic or static.
//   BoxCollider2D, CircleCollider2D, PolygonCollider2D, ChainCollider2D
//                   shapes on an entity; they belong to the nearest body on the
//                   entity or above it, or get a static body of their own.
//
// The world steps physics on its fixed clock. Before a step, entities that code
// moved are moved in Box2D (and colliders whose size, offset, scale or mirror
// changed are rebuilt); after it, bodies write their positions back to their
// entities and the recorded contacts are delivered: trigger enter, stay (every
// step while overlapping, the entering step included) and exit, and solid
// collision enter and exit, to the components of the entity that owns each
// collider. Nothing of the game runs inside a Box2D callback.
//
// Delivery rules: each side of a contact hears its exit only if it heard the
// enter; nothing goes to an inactive entity, a disabled or destroyed collider.
// A collider that goes away while touching (disabled, its entity deactivated or
// destroyed) gives the other side its exit after the next step or, when the
// collider is destroyed, at the latest at the end of that frame (before its
// memory goes). A fixture rebuilt while touching (a mirror flip, a new size)
// reports nothing. Handlers may create, move, switch off and destroy objects;
// a collider made in a handler is in Box2D at once and touches from the next step.
//
// Kinematic bodies also report trigger contacts with static and kinematic
// colliders (Box2D alone only reports contacts that involve a dynamic body).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/detail/physics_links.h"
#include "platform/scene/component.h"
#include "platform/base/math.h"

namespace leap {

class World;
class Entity;
class Rigidbody2D;
class PhysicsWorld;

enum class BodyType : int { Dynamic = 0, Kinematic = 1, Static = 2 };

// A shape is built into Box2D when the collider is enabled; fields and the
// entity's transform set later are read by the next step (which rebuilds the
// fixture if they changed). A shape that cannot be built is left out with one
// error in the log; one squeezed to nothing by scale (hiding) is left out quietly.
class Collider2D : public Component, private physics_detail::ColliderLink {
 public:
  // Box2D would assert on smaller shapes; such sizes are rejected with an error.
  static constexpr float kMinSize = 0.01f;
  // --- fields ---
  bool isTrigger = false;
  Vec2 offset{0, 0};
  float friction = 0.4f;
  float bounciness = 0.0f;
  float density = 1.0f;

  void setTrigger(bool on) { isTrigger = on; }
  // The body this collider moves with (null for a collider with its own static body).
  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the collider as it is in Box2D now (empty when it has no fixture).
  Bounds bounds() const;
  // True while the collider takes part in the simulation (has a fixture on an enabled body).
  bool live() const;
  uint64_t id() const { return id_; }
  Entity* owner() const { return &entity(); }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  template <class D>
  static void describeBase(TypeBuilder<D>& t) {
    t.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness)
        .field("density", &Collider2D::density);
  }
  // Shape outline in the collider entity's local space (before its transform),
  // offset included. Returns false with the reason for a shape that cannot be built.
  enum class ShapeKind { Polygon, Circle, Chain };
  struct LocalShape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;  // polygon / chain
    Vec2 center;               // circle
    float radius = 0;
    bool loop = true;          // chain
  };
  virtual bool localShape(LocalShape& out, std::string& why) const = 0;
  // Whether the type's own shape fields differ from what the fixture was built
  // from; rememberShape() records them at a build. Called every step: keep cheap.
  virtual bool shapeChanged() const = 0;
  virtual void rememberShape() = 0;

 private:
  friend class PhysicsWorld;
};

class BoxCollider2D final : public ComponentT<BoxCollider2D, Collider2D> {
 public:
  LEAP_TYPE(BoxCollider2D)
  Vec2 size{1, 1};
  static void describe(TypeBuilder<BoxCollider2D>& t) {
    describeBase(t);
    t.field("size", &BoxCollider2D::size);
  }

 protected:
  bool localShape(LocalShape& out, std::string& why) const override;
  bool shapeChanged() const override { return !(size == builtSize_); }
  void rememberShape() override { builtSize_ = size; }

 private:
  Vec2 builtSize_{};
};

class CircleCollider2D final : public ComponentT<CircleCollider2D, Collider2D> {
 public:
  LEAP_TYPE(CircleCollider2D)
  float radius = 0.5f;
  static void describe(TypeBuilder<CircleCollider2D>& t) {
    describeBase(t);
    t.field("radius", &CircleCollider2D::radius);
  }

 protected:
  bool localShape(LocalShape& out, std::string& why) const override;
  bool shapeChanged() const override { return !(radius == builtRadius_); }
  void rememberShape() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = 0;
};

// One convex polygon of 3 to 8 points (counter-clockwise or clockwise).
class PolygonCollider2D final : public ComponentT<PolygonCollider2D, Collider2D> {
 public:
  LEAP_TYPE(PolygonCollider2D)
  std::vector<Vec2> points;
  static void describe(TypeBuilder<PolygonCollider2D>& t) {
    describeBase(t);
    t.field("points", &PolygonCollider2D::points);
  }

 protected:
  bool localShape(LocalShape& out, std::string& why) const override;
  bool shapeChanged() const override { return points != builtPoints_; }
  void rememberShape() override { builtPoints_ = points; }

 private:
  std::vector<Vec2> builtPoints_;
};

// A line through points (at least 2 apart by kMinSize).
//   loop:  a closed outline, solid on the left of each edge (counter-clockwise
//          around a solid area, clockwise around a hole), as Box2D's one-sided
//          chains want; mirroring keeps the solid side.
//   open:  a line that is solid from both sides.
class ChainCollider2D final : public ComponentT<ChainCollider2D, Collider2D> {
 public:
  LEAP_TYPE(ChainCollider2D)
  std::vector<Vec2> points;
  bool loop = true;
  static void describe(TypeBuilder<ChainCollider2D>& t) {
    describeBase(t);
    t.field("points", &ChainCollider2D::points).field("loop", &ChainCollider2D::loop);
  }

 protected:
  bool localShape(LocalShape& out, std::string& why) const override;
  bool shapeChanged() const override { return loop != builtLoop_ || points != builtPoints_; }
  void rememberShape() override {
    builtPoints_ = points;
    builtLoop_ = loop;
  }

 private:
  std::vector<Vec2> builtPoints_;
  bool builtLoop_ = true;
};

class Rigidbody2D final : public ComponentT<Rigidbody2D>, private physics_detail::BodyLink {
 public:
  LEAP_TYPE(Rigidbody2D)
  // --- fields (read by the next step when set directly) ---
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1.0f;
  float mass = 1.0f;
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool bullet = false;  // continuous collision against other moving bodies

  static void describe(TypeBuilder<Rigidbody2D>& t);

  // Velocities, impulses and forces act on the body at once (no-ops while it has
  // none); non-finite values are refused with an error.
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degPerSec);
  void addImpulse(Vec2 impulse);
  void addForce(Vec2 force);
  void setGravityScale(float g);
  void setLinearDrag(float d);
  void setBodyType(BodyType t);
  bool isKinematic() const { return bodyType == BodyType::Kinematic; }
  void setKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }
  void setMass(float m);
  // Moves the body (and its entity) at once.
  void setPosition(Vec2 p);
  // Moves the body by `d` as something carrying it would (a moving platform): at once, like setPosition, but
  // the move counts as part of the last step, so the drawing between steps slides along instead of jumping.
  void carry(Vec2 d);
  Vec2 position() const;
  bool live() const { return body_ != nullptr; }
  // Where to draw the entity this frame: between the last two steps.
  Vec2 interpolatedOffset(float alpha) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // this entity's collider
  Entity* entity() const { return collider ? &collider->entity() : nullptr; }
  Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
  Vec2 normal;            // unit, from this collider towards the other one (zero on exit)
  Vec2 point;             // a world point of the first contact
  Vec2 relativeVelocity;  // the other body's velocity minus this one's, as they met
  int contactCount = 0;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point, normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  explicit Physics2D(World& w);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  void setGravity(Vec2 g);
  Vec2 gravity() const;
  // Layer pairs that never touch (layers 0..15). Existing colliders take the
  // new filter at once; contacts it ends go with the next step, as exits.
  void setCollisionMatrix(const std::vector<std::pair<int, int>>& ignorePairs);
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layersCollide(int a, int b) const;

  // One physics step: sync, b2World::Step, write-back, contact delivery.
  void step(float dt);
  // Called at the end of the frame, before destroyed objects are freed:
  // delivers the exits of destroyed colliders and forgets them.
  void flushDestroyed();
  // Called once by the world as it goes, before its entities are destroyed: from then on colliders and bodies
  // are not taken out of Box2D one by one (each removal scans the broad phase's list of moved proxies, which
  // is quadratic over a level built in the same frame); Box2D frees them all with itself. Queries still work
  // until the world is gone; nothing is delivered any more.
  void beginTeardown();

  // Queries see Box2D as the last step (or a collider's enabling) left it:
  // live colliders only, triggers when `triggers`, a mask bit per layer. An
  // empty or non-finite query finds nothing.
  RaycastHit2D raycast(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask = ~0u, bool triggers = false);
  // Colliders overlapping the box (or within Box2D's skin of 0.01), in creation order.
  std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, uint32_t layerMask = ~0u, bool triggers = true);
  // The oldest collider whose area holds the point (chains have no area).
  Collider2D* overlapPoint(Vec2 p, uint32_t layerMask = ~0u, bool triggers = true);

  // Figures for tests and benchmarks.
  int bodyCount() const;
  int contactEventsLastStep() const;

  // A build batch (a level being built): colliders enabled while one is open get their fixtures when the
  // outermost batch closes, once, from the sizes and positions code has set by then, instead of at once and
  // again at the next step. Bodies stay immediate. Open only around code that does not query physics nor read
  // colliders' bounds; batches nest. Physics2D::Batch opens and closes one.
  void beginBatch();
  void endBatch();
  class Batch {
   public:
    explicit Batch(Physics2D& p) : p_(p) { p_.beginBatch(); }
    ~Batch() { p_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Physics2D& p_;
  };

 private:
  friend PhysicsWorld& physicsWorldOf(Physics2D& p);
  std::unique_ptr<PhysicsWorld> impl_;  // detail/physics_world.h
};

}  // namespace leap
