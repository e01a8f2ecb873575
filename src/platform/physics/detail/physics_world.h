// PhysicsWorld: what stands behind Physics2D. The Box2D world, the colliders by id, the contact pairs and their
// delivery queues, the kinematic pass's memo of overlap tests and the build batch. The physics sources, and tests
// and benchmarks that look at Box2D itself, include this; everyone else goes through Physics2D (physics.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/detail/collider_ids.h"
#include "platform/physics/physics.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2Transform;

namespace leap {

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& w);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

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
  int contactEventsLastStep() const { return eventsLastStep_; }
  b2World* box2d() { return world_.get(); }

  // Used by the components.
  void attach(Collider2D* c);
  void detach(Collider2D* c, bool forget);
  void createBody(Rigidbody2D* rb);
  void enableBody(Rigidbody2D* rb, bool on);
  void destroyBody(Rigidbody2D* rb);
  void beginTeardown();
  void applyMass(Rigidbody2D* rb);
  void reattachColliders(Entity* e);
  // Wakes the bodies touching `b` (Box2D leaves them asleep when a static body moves).
  void wakeTouching(b2Body* b);

  // A build batch (a level being built): colliders enabled while one is open get their fixtures when the
  // outermost batch closes, once, from the sizes and positions code has set by then, instead of at once and
  // again at the next step. Bodies stay immediate. Open only around code that does not query physics nor read
  // colliders' bounds; batches nest. Physics2D::Batch opens and closes one.
  void beginBatch() { ++batchDepth_; }
  void endBatch();

  struct Listener;

 private:
  struct PairState;
  enum class Out { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter, TriggerStay };
  struct Delivery {
    uint8_t group;  // sending order, see collectDeliveries
    Out kind;
    PairState* pair;  // pairs are only erased after the deliveries are sent
  };

  void syncBodies();
  void syncColliders();
  void writeBack();
  void kinematicOverlaps();
  void collectDeliveries();
  void send(std::vector<Delivery>& out);
  void sendOne(const Delivery& d, bool sideA);
  // `report`: log what is wrong with the shape (false when code may still be setting it up).
  bool buildFixture(Collider2D* c, bool report);
  // The part of buildFixture after the old fixture is gone, for a live collider whose body is `rb` (bodyFor).
  bool buildOn(Collider2D* c, Rigidbody2D* rb, bool report);
  void dropOwnBody(Collider2D* c);
  static bool massCanWait(const b2Body* b);
  // Records the body's field values as what Box2D now has.
  static void noteApplied(Rigidbody2D* rb);
  void computeFrame(Collider2D* c, Collider2D::Frame& f, uint64_t& stamp);
  PairState* pairFor(uint64_t a, uint64_t b);  // a < b; null when either collider is unknown
  void markDirty(PairState* s);
  void refreshPose(Rigidbody2D* rb);
  uint16_t maskFor(int layer) const;
  void applyFilter(Collider2D* c);
  void report(Collider2D* c, const std::string& why);
  void wakeAround(b2Body* b);
  void wakeContactsOf(b2Fixture* f);
  void unpend(Collider2D* c);
  // Puts a body without fixtures where its entity now stands (as if it had been created there).
  void placeBare(Rigidbody2D* rb);

  struct PairKey {
    uint64_t a, b;  // collider ids, a < b
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>{}(k.a * 1000003u ^ k.b); }
  };
  struct PairState {
    Collider2D* a = nullptr;  // id a; valid while the pair exists
    Collider2D* b = nullptr;
    int contacts = 0;          // Box2D contacts touching (a chain makes several)
    bool manualTouch = false;  // found by the kinematic overlap pass this step
    bool entered = false;      // enter reported and no exit since
    bool trigger = false;      // kind of the reported contact
    bool heardA = false, heardB = false;  // each side heard the enter (so hears the exit)
    bool dirty = false;                   // in dirty_
    int stay = -1;                        // index in stays_
    bool dead = false;                    // in dead_
    // Since the last delivery:
    bool begun = false;
    bool beginTrigger = false;
    Vec2 normal, point, relVel;  // from a towards b
    int points = 0;
  };
  struct Event {
    bool begin;
    uint64_t a, b;
    bool trigger;
    Vec2 normal, point, relVel;  // from a towards b
    int points;
  };

  World& owner_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  // The step walks only what is enabled and active: these lists follow onEnable / onDisable.
  std::vector<Collider2D*> colliders_;
  ColliderIds byId_;  // every collider that has been attached, until it is freed
  std::vector<Collider2D*> doomed_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Rigidbody2D*> kinematic_;  // the kinematic ones among bodies_, gathered by each sync
  std::unordered_map<PairKey, PairState, PairHash> pairs_;
  std::vector<PairState*> dirty_;   // touched by events or the kinematic pass since the last delivery
  std::vector<PairState*> stays_;   // entered trigger pairs, in the order they entered
  std::vector<PairState*> manual_;  // touching by the kinematic pass at the last delivery
  std::vector<PairState*> dead_;    // over; erased after the deliveries
  std::vector<Event> events_;
  std::vector<Delivery> out_;
  std::vector<b2Fixture*> hits_;
  std::vector<b2Fixture*> chainsSeen_;  // the kinematic pass's chains already tested in this box
  // The kinematic pass's exact overlap tests of the last step: shapes never change in place, so a pair of
  // fixtures at the same transforms gives the same answer (most such triggers and what they touch stand still).
  struct OverlapMemo {
    const b2Fixture* f;
    const b2Fixture* g;
    int child;
    float xa[4], xb[4];  // the bodies' transforms: position, sine, cosine
    bool touch;
  };
  const OverlapMemo* findMemo(const b2Fixture* f, int child, const b2Fixture* g, const b2Transform& xa,
                              const b2Transform& xb);
  std::vector<OverlapMemo> memo_, memoNext_;
  size_t memoAt_ = 0;
  uint64_t fixtureEpoch_ = 0;  // counts fixture destructions (a new fixture may then reuse an address)
  uint64_t memoEpoch_ = 0;
  uint16_t matrix_[16];
  uint64_t nextId_ = 1;
  uint64_t stepCount_ = 0;
  int eventsLastStep_ = 0;
  int batchDepth_ = 0;
  std::vector<Collider2D*> pending_;  // enabled in the open batch, in the order they were
  // While the closing batch builds: dynamic bodies whose mass waits for their last fixture, and the densities
  // their new fixtures get back first.
  bool batching_ = false;
  bool tearingDown_ = false;  // the world is going: Box2D frees what is left with itself
  std::vector<Rigidbody2D*> massLater_;
  struct DensityLater {
    b2Fixture* fixture;
    float density;
  };
  std::vector<DensityLater> densityLater_;
  std::vector<Collider2D*> reattachScratch_;
  // Some non-static body slept after the last step (or was enabled asleep). While none does, a new static
  // fixture has no sleeper to wake.
  bool anyAsleep_ = false;
  friend struct Listener;
};

// The world behind a Physics2D (for the components, and for tests and benchmarks that read Box2D).
inline PhysicsWorld& physicsWorldOf(Physics2D& p) { return *p.impl_; }

}  // namespace leap
