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
// step while overlapping) and exit, and solid collision enter and exit, to the
// components of the entity that owns each collider. Nothing of the game runs
// inside a Box2D callback.
//
// Kinematic bodies also report trigger contacts with static and kinematic
// colliders (Box2D alone only reports contacts that involve a dynamic body).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class b2World;
class b2Body;
class b2Fixture;

namespace leap {

class World;
class Entity;
class Rigidbody2D;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Collider2D : public Component {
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
  // World-space box around the collider as it is in Box2D now (empty when not live).
  Bounds bounds() const;
  bool live() const { return fixture_ != nullptr; }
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
  // offset included. Returns false for a shape that cannot be built.
  enum class ShapeKind { Polygon, Circle, Chain };
  struct LocalShape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;  // polygon / chain
    Vec2 center;               // circle
    float radius = 0;
    bool loop = true;          // chain
  };
  virtual bool localShape(LocalShape& out, std::string& why) const = 0;

 private:
  friend class Physics2D;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body made for a collider without a Rigidbody2D
  Rigidbody2D* body_ = nullptr;
  uint64_t id_ = 0;
  std::vector<float> signature_;
  bool reportedBad_ = false;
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
};

// A line through points; `loop` closes it (an outline of ground, any shape).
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
};

class Rigidbody2D final : public ComponentT<Rigidbody2D> {
 public:
  LEAP_TYPE(Rigidbody2D)
  // --- fields ---
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1.0f;
  float mass = 1.0f;
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool bullet = false;  // continuous collision against other moving bodies

  static void describe(TypeBuilder<Rigidbody2D>& t);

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
  Vec2 position() const;
  bool live() const { return body_ != nullptr; }
  // Where to draw the entity this frame: between the last two steps.
  Vec2 interpolatedOffset(float alpha) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics2D;
  friend class Collider2D;
  b2Body* body_ = nullptr;
  Vec2 synced_{};  // entity position when last matched with Box2D
  float syncedAngle_ = 0;
  Vec2 prev_{}, cur_{};
  bool hasPrev_ = false;
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // this entity's collider
  Entity* entity() const { return collider ? &collider->entity() : nullptr; }
  Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
  Vec2 normal;  // from this collider towards the other one
  Vec2 point;
  Vec2 relativeVelocity;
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

  void setGravity(Vec2 g);
  Vec2 gravity() const;
  // Layer pairs that never touch.
  void setCollisionMatrix(const std::vector<std::pair<int, int>>& ignorePairs);
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layersCollide(int a, int b) const;

  // One physics step: sync, b2World::Step, write-back, contact delivery.
  void step(float dt);
  // Frees what destroyed components left (called at the end of the frame).
  void flushDestroyed();

  // Queries (live colliders only; triggers included when `triggers`).
  RaycastHit2D raycast(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask = ~0u, bool triggers = false);
  std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, uint32_t layerMask = ~0u, bool triggers = true);
  Collider2D* overlapPoint(Vec2 p, uint32_t layerMask = ~0u, bool triggers = true);

  // Figures for tests and benchmarks.
  int bodyCount() const;
  int contactEventsLastStep() const { return eventsLastStep_; }
  b2World* box2d() { return world_.get(); }

  // Used by the components.
  void attach(Collider2D* c);
  void detach(Collider2D* c, bool forget);
  void createBody(Rigidbody2D* rb);
  void destroyBody(Rigidbody2D* rb);
  void applyMass(Rigidbody2D* rb);
  void reattachColliders(Entity* e);

  struct Listener;

 private:
  void syncBeforeStep();
  void writeBack();
  void kinematicOverlaps();
  void deliver();
  bool buildFixture(Collider2D* c);
  std::vector<float> signatureOf(Collider2D* c) const;
  uint16_t maskFor(int layer) const;

  struct PairKey {
    uint64_t a, b;  // collider ids, a < b
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>{}(k.a * 1000003u ^ k.b); }
  };
  struct PairState {
    int contacts = 0;  // Box2D contacts touching (a chain makes several)
    bool manual = false;
    bool manualTouch = false;
    bool trigger = false;
    bool entered = false;
  };
  struct Event {
    enum Kind { Begin, End } kind;
    uint64_t a, b;
    Vec2 normal, point;
    int points = 0;
    bool trigger;
  };

  World& owner_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Collider2D*> colliders_;
  std::unordered_map<uint64_t, Collider2D*> byId_;
  std::vector<Rigidbody2D*> bodies_;
  std::unordered_map<PairKey, PairState, PairHash> pairs_;
  std::vector<Event> events_;
  std::vector<b2Body*> doomedBodies_;
  uint16_t matrix_[16];
  uint64_t nextId_ = 1;
  int eventsLastStep_ = 0;
  bool stepping_ = false;
  friend struct Listener;
};

}  // namespace leap
