// Scenario tests of the physics layer on real Box2D: bodies and their entities,
// contact delivery (triggers, collisions, things going away), kinematic
// triggers, the mirror flip, layers, bad shapes and queries.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

// Records the contacts its entity hears, as "what:other".
class PhysProbe final : public ComponentT<PhysProbe> {
 public:
  LEAP_TYPE(PhysProbe)
  static void describe(TypeBuilder<PhysProbe>&) {}

  // One record for each callback heard. The step number lets a test line up events from both sides
  // of a contact, and the lock flag is read at the moment of the call, so it tells whether Box2D
  // was still stepping.
  struct Rec {
    std::string what, other;
    uint64_t step;
    Vec2 normal, relVel;
    bool insideBox2D;
  };
  std::vector<Rec> heard;
  std::function<void(PhysProbe&, Collider2D&)> onEnter;  // run on trigger and collision enter

  // An empty other matches any name. This counts calls, not distinct partners, so two stays from
  // the same collider count as two.
  int count(const std::string& what, const std::string& other = "") const {
    int n = 0;
    for (auto& r : heard)
      if (r.what == what && (other.empty() || r.other == other)) ++n;
    return n;
  }
  // The step numbers come in the order heard, with a number repeated if the same event arrives
  // more than once in a step. Tests compare neighbours in this list to prove that there are no
  // gaps.
  std::vector<uint64_t> steps(const std::string& what) const {
    std::vector<uint64_t> s;
    for (auto& r : heard)
      if (r.what == what) s.push_back(r.step);
    return s;
  }
  // The pointer goes into the heard vector, so it must not be held across another step: a new
  // record may reallocate the vector.
  const Rec* first(const std::string& what) const {
    for (auto& r : heard)
      if (r.what == what) return &r;
    return nullptr;
  }

  // The record is written before onEnter runs, so an event is still counted when the handler
  // deactivates or destroys something.
  void onTriggerEnter2D(Collider2D& o) override {
    rec("tenter", o, {});
    if (onEnter) onEnter(*this, o);
  }
  void onTriggerStay2D(Collider2D& o) override { rec("tstay", o, {}); }
  void onTriggerExit2D(Collider2D& o) override { rec("texit", o, {}); }
  void onCollisionEnter2D(const Collision2D& c) override {
    rec("center", *c.collider, c);
    if (onEnter) onEnter(*this, *c.collider);
  }
  void onCollisionExit2D(const Collision2D& c) override { rec("cexit", *c.collider, c); }

 private:
  // The other entity's name is copied into the record, so a test can still ask about a partner
  // after it has been destroyed. Trigger calls pass a default Collision2D because they have no
  // normal or relative velocity to report.
  void rec(const char* what, Collider2D& o, const Collision2D& c) {
    heard.push_back({what, o.entity().name, world().time().fixedStepCount, c.normal, c.relativeVelocity,
                     physicsWorldOf(world().physics()).box2d()->IsLocked()});
  }
};
LEAP_COMPONENT(PhysProbe)

class Physics : public ::testing::Test {
 protected:
  test::TestWorld tw;
  World& w() { return *tw.world; }

  // One physics step per 0.02 s frame.
  void steps(int n) { tw.frames(n, 0.02f); }

  // An entity configured while inactive, so it starts with its fields in place.
  template <class C = BoxCollider2D>
  C* collider(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false, Entity* parent = nullptr) {
    // With a parent given, pos is still a world position, since setPosition is used and not
    // setLocalPosition. A part created at {-3, 0} under a body at {-3, 0} therefore sits exactly
    // on it.
    Entity* e = w().create(name, parent);
    e->setActive(false);
    e->setPosition({pos.x, pos.y, 0});
    auto* c = e->addComponent<C>();
    // Only a box has a size to set. Another collider type ignores the argument and keeps its own
    // default dimensions, which is why the circle in the query test passes {}.
    if constexpr (std::is_same_v<C, BoxCollider2D>) c->size = size;
    c->isTrigger = trigger;
    e->addComponent<PhysProbe>();
    // Activation comes last so that the collider is first built with the size and trigger flag
    // above. Activating earlier would build it from defaults and leave the real values to a later
    // step.
    e->setActive(true);
    return c;
  }
  // Like collider(), but with a Rigidbody2D on the same entity, added and typed before the
  // collider, so that the box becomes a fixture of this body and not of a static body of its own.
  Rigidbody2D* body(const std::string& name, Vec2 pos, Vec2 size, BodyType type = BodyType::Dynamic,
                    bool trigger = false) {
    Entity* e = w().create(name);
    e->setActive(false);
    e->setPosition({pos.x, pos.y, 0});
    auto* rb = e->addComponent<Rigidbody2D>();
    rb->bodyType = type;
    auto* c = e->addComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    e->addComponent<PhysProbe>();
    e->setActive(true);
    return rb;
  }
  // The result is dereferenced unchecked, so the entity must carry a PhysProbe. The collider() and
  // body() helpers add one; entities built by hand in a test have to add their own.
  static PhysProbe& probe(Component* c) { return *c->entity().getComponent<PhysProbe>(); }
  // Only dynamic bodies are looked at, so a kinematic platform does not count as awake. The tests
  // use this to be sure that a body really sleeps before they check what wakes it.
  static bool anyAwake(World& world) {
    for (b2Body* b = physicsWorldOf(world.physics()).box2d()->GetBodyList(); b; b = b->GetNext())
      if (b->GetType() == b2_dynamicBody && b->IsAwake()) return true;
    return false;
  }
  // The ground covers x from -10 to 10 and its top is at y = 0.5. A box 1 high therefore rests
  // with its centre at y = 1, the number that many tests below expect.
  BoxCollider2D* ground() { return collider("Ground", {0, 0}, {20, 1}); }
};

// ---------------------------------------------------------------- bodies

// A world that goes leaves its bodies to Box2D to free with itself: taking thousands out one by one costs a scan
// of the broad phase each (a quit right after a big level's first frame took seconds). Before the teardown a
// destroyed collider does leave Box2D at once.
TEST_F(Physics, ATearDownLeavesTheBodiesToBox2DWhileADestroyOnlyRemovesItsOwn) {
  ground();
  body("Box", {0, 3}, {1, 1});
  BoxCollider2D* coin = collider("Coin", {4, 1}, {1, 1}, true);
  steps(1);
  b2World& box2d = *physicsWorldOf(w().physics()).box2d();
  const int bodies = box2d.GetBodyCount();
  // The ground and the coin have no Rigidbody2D and get a static body each; with the box's dynamic
  // body that makes three.
  ASSERT_EQ(bodies, 3);
  w().destroy(&coin->entity());
  steps(1);
  EXPECT_EQ(box2d.GetBodyCount(), bodies - 1);

  // This has to come before the entities are destroyed. From here on the body count stays at 2,
  // although the roots that own those bodies are destroyed and a frame passes.
  w().physics().beginTeardown();
  for (Entity* e : w().roots()) w().destroy(e);
  steps(1);
  EXPECT_EQ(box2d.GetBodyCount(), bodies - 1) << "nothing taken out one by one any more";
}

TEST_F(Physics, DynamicBoxFallsOntoStaticGroundAndRestsWithItsEntityFollowing) {
  BoxCollider2D* g = ground();
  Rigidbody2D* rb = body("Box", {0, 3}, {1, 1});
  EXPECT_EQ(g->attachedRigidbody(), nullptr) << "a collider without a body gets a static body of its own";
  EXPECT_TRUE(g->live());
  steps(10);
  float y = rb->entity().position().y;
  EXPECT_LT(y, 3.0f);
  // The comparison is exact to float precision because the entity takes its place from the body
  // after a step, with no interpolation mixed into the stored position.
  EXPECT_FLOAT_EQ(y, rb->position().y) << "the entity is where the body is after each step";
  EXPECT_LT(rb->velocity().y, -1.0f);
  steps(140);
  EXPECT_NEAR(rb->entity().position().y, 1.0f, 0.02f) << "resting on top of the ground";
  EXPECT_NEAR(rb->velocity().y, 0.0f, 0.01f);
  // A single enter on each side and no exit show that settling does not break and remake the
  // contact.
  EXPECT_EQ(probe(rb).count("center", "Ground"), 1);
  EXPECT_EQ(probe(g).count("center", "Box"), 1);
  EXPECT_EQ(probe(rb).count("cexit"), 0);
}

TEST_F(Physics, ACarriedBodyMovesAtOnceAndIsDrawnSlidingFromWhereItWasWhileAPlacedOneJumps) {
  ground();
  Rigidbody2D* carried = body("Carried", {-3, 1.0f}, {1, 1});
  Rigidbody2D* placed = body("Placed", {3, 1.0f}, {1, 1});
  // Both boxes start at y = 1, already their resting height, so these steps only let the contacts
  // settle before the positions are noted.
  steps(60);  // both at rest on the ground
  const Vec2 c0 = carried->position(), p0 = placed->position();
  carried->carry({0.25f, 0});
  placed->setPosition({p0.x + 0.25f, p0.y});
  for (Rigidbody2D* rb : {carried, placed}) {
    // No step has run since the move, so this proves that both calls change the body itself and
    // the entity with it. The two differ only in the drawing offset checked below.
    EXPECT_NEAR(rb->position().x, (rb == carried ? c0.x : p0.x) + 0.25f, 1e-5f);
    EXPECT_NEAR(rb->entity().position().x, rb->position().x, 1e-5f);
  }
  // Between the last step and the next, the carried body is drawn on its way from its old place.
  EXPECT_NEAR(carried->interpolatedOffset(0).x, -0.25f, 1e-4f);
  // The offset shrinks linearly over the step: -0.25 * (1 - 0.5) = -0.125 halfway, and 0 once the
  // next step is due.
  EXPECT_NEAR(carried->interpolatedOffset(0.5f).x, -0.125f, 1e-4f);
  EXPECT_NEAR(carried->interpolatedOffset(1).x, 0, 1e-5f);
  EXPECT_NEAR(placed->interpolatedOffset(0).x, 0, 1e-5f) << "a placed body is drawn where it was put";
  steps(1);
  EXPECT_NEAR(carried->position().x, c0.x + 0.25f, 1e-3f) << "the next step keeps the carried place";
}

TEST_F(Physics, CollisionEnterCarriesTheOtherColliderAndANormalTowardsIt) {
  BoxCollider2D* g = ground();
  Rigidbody2D* rb = body("Box", {0, 3}, {1, 1});
  steps(60);
  const auto* boxSide = probe(rb).first("center");
  const auto* groundSide = probe(g).first("center");
  ASSERT_TRUE(boxSide && groundSide);
  EXPECT_EQ(boxSide->other, "Ground");
  EXPECT_EQ(groundSide->other, "Box");
  EXPECT_NEAR(boxSide->normal.x, 0, 1e-4f);
  EXPECT_NEAR(boxSide->normal.y, -1, 1e-4f) << "from the box down towards the ground";
  EXPECT_NEAR(groundSide->normal.y, 1, 1e-4f);
  // The velocity is relative to the side that hears the call. With the ground at 0 and the box
  // falling at, say, -6, the box hears 0 - (-6) = +6, so the sign is positive here.
  EXPECT_GT(boxSide->relVel.y, 3.0f) << "the ground's velocity minus the falling box's, as they met";
  EXPECT_FALSE(boxSide->insideBox2D) << "delivered after the step, not from Box2D's callback";
}

// One way to change a body that sleeps. The start passed to check is the position noted just
// before change runs, so the checks measure only what the change caused.
struct BodyCase {
  const char* name;
  std::function<void(Rigidbody2D&)> change;
  std::function<void(Rigidbody2D&, Vec2 start)> check;
};

TEST_F(Physics, BodySettingsTakeEffectAlsoOnABodyAtRest) {
  const std::vector<BodyCase> cases = {
      {"velocity", [](Rigidbody2D& rb) { rb.setVelocity({4, 0}); },
       [](Rigidbody2D& rb, Vec2 s) { EXPECT_GT(rb.position().x - s.x, 1.0f); }},
      {"impulse", [](Rigidbody2D& rb) { rb.addImpulse({0, 8}); },
       [](Rigidbody2D& rb, Vec2 s) { EXPECT_GT(rb.position().y - s.y, 1.0f); }},
      {"gravityScale setter", [](Rigidbody2D& rb) { rb.setGravityScale(-1); },
       [](Rigidbody2D& rb, Vec2 s) { EXPECT_GT(rb.position().y - s.y, 1.0f); }},
      {"gravityScale field", [](Rigidbody2D& rb) { rb.gravityScale = -1; },
       [](Rigidbody2D& rb, Vec2 s) { EXPECT_GT(rb.position().y - s.y, 1.0f); }},
      {"kinematic keeps its velocity against the ground",
       [](Rigidbody2D& rb) {
         // At -1 for 25 steps of 0.02 s the body moves 0.5 down, straight into the ground. A
         // dynamic body would be stopped there.
         rb.setBodyType(BodyType::Kinematic);
         rb.setVelocity({0, -1});
       },
       [](Rigidbody2D& rb, Vec2 s) { EXPECT_NEAR(rb.position().y - s.y, -0.5f, 0.02f); }},
      {"static ignores velocity",
       [](Rigidbody2D& rb) {
         // The type is changed through the plain field, while the velocity goes through its setter
         // before any step has read that field. The body must still not move at all, hence the
         // exact comparison.
         rb.bodyType = BodyType::Static;
         rb.setVelocity({5, 5});
       },
       [](Rigidbody2D& rb, Vec2 s) { EXPECT_EQ(rb.position(), s); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each case, so that a body thrown about by one change cannot disturb or wake the
    // next case's body.
    test::TestWorld local;
    World& lw = *local.world;
    Entity* g = lw.create("Ground");
    g->addComponent<BoxCollider2D>()->size = {20, 1};
    Entity* e = lw.create("Box");
    e->setPosition({0, 1, 0});
    auto* rb = e->addComponent<Rigidbody2D>();
    e->addComponent<BoxCollider2D>();
    // Three seconds of simulation. Box2D puts a body to sleep only after it has been nearly still
    // for a while, and the cases mean nothing on a body that is still awake.
    local.frames(150, 0.02f);
    ASSERT_FALSE(anyAwake(lw)) << "settled and asleep, so each change has to wake it";
    Vec2 start = rb->position();
    c.change(*rb);
    local.frames(25, 0.02f);
    c.check(*rb, start);
    EXPECT_EQ(e->position().xy(), rb->position());
  }
}

TEST_F(Physics, LinearDragSlowsABody) {
  Rigidbody2D* free = body("Free", {0, 0}, {1, 1});
  Rigidbody2D* dragged = body("Dragged", {0, 5}, {1, 1});
  for (auto* rb : {free, dragged}) {
    rb->setGravityScale(0);
    rb->setVelocity({4, 0});
  }
  dragged->setLinearDrag(3);
  // Half a second passes. Box2D's damping divides the velocity by 1 + 0.02 * 3 = 1.06 in each
  // step, which leaves 4 / 1.06^25, about 0.93, well inside the two bounds below.
  steps(25);
  EXPECT_NEAR(free->velocity().x, 4.0f, 1e-3f);
  EXPECT_LT(dragged->velocity().x, 1.5f);
  EXPECT_GT(dragged->velocity().x, 0.0f);
}

TEST_F(Physics, MassFromTheSetterOrTheFieldScalesImpulses) {
  Rigidbody2D* bySetter = body("BySetter", {0, 0}, {1, 1});
  Rigidbody2D* byField = body("ByField", {5, 0}, {1, 1});
  Rigidbody2D* tiny = body("Tiny", {10, 0}, {0.02f, 2});  // far from square: inertia must stay valid
  for (auto* rb : {bySetter, byField, tiny}) rb->setGravityScale(0);
  bySetter->setMass(4);
  byField->mass = 2;  // read by the next step
  tiny->mass = 0.5f;
  // The masses written to fields reach Box2D only with this step. Impulses given before it would
  // act on the old mass and the expected velocities would be wrong.
  steps(1);
  bySetter->addImpulse({8, 0});
  byField->addImpulse({8, 0});
  tiny->addImpulse({8, 0});
  // The gain in velocity is the impulse divided by the mass: 8 / 4 = 2, 8 / 2 = 4 and 8 / 0.5 =
  // 16. Gravity is off, so nothing else adds to it.
  EXPECT_NEAR(bySetter->velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(byField->velocity().x, 4.0f, 1e-4f);
  EXPECT_NEAR(tiny->velocity().x, 16.0f, 1e-3f);
}

TEST_F(Physics, CodeThatMovesAnEntityMovesItsBody) {
  ground();
  Rigidbody2D* rb = body("Box", {0, 1}, {1, 1});
  steps(150);
  ASSERT_FALSE(anyAwake(w()));
  // Moving the entity is picked up by the body at the next step, unlike Rigidbody2D::setPosition
  // further down, which needs none. The new x of 5 is still above the ground, so the box can land
  // again.
  rb->entity().setPosition({5, 4, 0});
  steps(1);
  EXPECT_NEAR(rb->position().x, 5.0f, 1e-4f);
  EXPECT_LT(rb->position().y, 4.0f) << "woken where it was put: it falls from there";
  steps(100);
  EXPECT_NEAR(rb->position().y, 1.0f, 0.02f);

  rb->setPosition({-3, 6});
  EXPECT_EQ(rb->position(), (Vec2{-3, 6})) << "Rigidbody2D::setPosition moves the body at once";
  EXPECT_EQ(rb->entity().position().xy(), (Vec2{-3, 6}));
  steps(100);
  EXPECT_NEAR(rb->position().y, 1.0f, 0.02f);

  // A tween moves a kinematic body and, without any body, a plain collider.
  Rigidbody2D* platform = body("Platform", {0, 10}, {2, 0.5f}, BodyType::Kinematic);
  BoxCollider2D* wall = collider("Wall", {0, 20}, {1, 1});
  TweenParams p;
  p.time = 0.5f;
  w().tweens().moveX(&platform->entity(), 4, p);
  w().tweens().moveX(&wall->entity(), -4, p);
  // 40 steps are 0.8 s, longer than the 0.5 s tweens, so both have arrived and been followed by
  // further steps.
  steps(40);
  EXPECT_NEAR(platform->position().x, 4.0f, 1e-4f);
  // The query goes through Box2D, so it proves that the wall's fixture moved and not just its
  // entity. The next line checks that nothing is left at the old place.
  EXPECT_EQ(w().physics().overlapPoint({-4, 20}), wall);
  EXPECT_EQ(w().physics().overlapPoint({0, 20}), nullptr);
}

TEST_F(Physics, AStaticColliderMovedUnderASleepingBodyLetsItFall) {
  BoxCollider2D* g = ground();
  Rigidbody2D* rb = body("Box", {0, 1}, {1, 1});
  steps(150);
  ASSERT_FALSE(anyAwake(w()));
  // The ground now covers x from 20 to 40, so nothing is under the box. A sleeping body is not
  // simulated, so without being woken it would hang in the air and hear no exit.
  g->entity().setPosition({30, 0, 0});
  steps(30);
  EXPECT_LT(rb->position().y, 0.0f);
  EXPECT_EQ(probe(rb).count("cexit", "Ground"), 1);
}

// A level's tile collision is one static body of many chains: each chain added must still wake what it lands on.
TEST_F(Physics, AChainAddedToAStaticBodyOfManyWakesTheSleeperItAppearsOn) {
  ground();
  Rigidbody2D* rb = body("Box", {0, 1}, {1, 1});
  Entity* level = w().create("Level");
  level->addComponent<Rigidbody2D>()->bodyType = BodyType::Static;
  for (float x : {40.0f, 50.0f}) {
    // These two chains are far from the box and are built while it settles, so the later chain is
    // added to a body that already holds fixtures and is not its first shape.
    auto* far = level->addComponent<ChainCollider2D>();
    far->points = {{x, 0}, {x + 2, 0}, {x + 2, 1}};
  }
  steps(150);
  ASSERT_FALSE(anyAwake(w()));
  auto* zone = level->addComponent<ChainCollider2D>();
  zone->isTrigger = true;
  zone->loop = true;
  // A chain has no interior: only its edges can touch. The box spans y from 0.5 to 1.5, so the
  // edges at 0.8 and 1.2 cut it, while a loop drawn right round the box would not touch it.
  zone->points = {{-1, 0.8f}, {1, 0.8f}, {1, 1.2f}, {-1, 1.2f}};  // its edges cross the box
  steps(2);  // the points come after the component, so the next step builds the chain
  EXPECT_TRUE(anyAwake(w())) << "woken when the chain appeared over it";
  EXPECT_EQ(probe(rb).count("tenter", "Level"), 1);
}

// ---------------------------------------------------------------- triggers

TEST_F(Physics, TriggerEnterStayEveryStepAndExitReachTheOwnersOfBothColliders) {
  BoxCollider2D* zone = collider("Zone", {0, 0}, {2, 2}, true);
  Entity* holder = w().create("Holder");
  holder->addComponent<PhysProbe>();
  Rigidbody2D* rb = body("Mover", {-3, 0}, {0.5f, 0.5f});
  // The mover's collider sits on a child: its components hear, the body's entity does not.
  rb->entity().getComponent<BoxCollider2D>()->setEnabled(false);
  auto* childCol = collider("MoverPart", {-3, 0}, {0.5f, 0.5f}, false, &rb->entity());
  rb->setGravityScale(0);
  rb->setVelocity({5, 0});
  // The centres overlap from x = -1.25 to 1.25, the zone's half size of 1 plus the mover's 0.25.
  // That is 2.5 units or about 25 steps, which leaves some room above the 20 stays asked for
  // below.
  steps(60);  // crosses the 2-unit zone at 0.1 a step

  PhysProbe& z = probe(zone);
  PhysProbe& part = probe(childCol);
  EXPECT_EQ(z.count("tenter", "MoverPart"), 1);
  EXPECT_EQ(z.count("texit", "MoverPart"), 1);
  EXPECT_EQ(part.count("tenter", "Zone"), 1);
  EXPECT_EQ(part.count("texit", "Zone"), 1);
  EXPECT_TRUE(probe(rb).heard.empty()) << "the body's own entity owns no collider in this contact";
  EXPECT_TRUE(holder->getComponent<PhysProbe>()->heard.empty());

  // One stay per step, from the entering step until the step before the exit.
  auto stays = z.steps("tstay");
  ASSERT_GE(stays.size(), 20u);
  EXPECT_EQ(stays.front(), z.steps("tenter").front());
  EXPECT_EQ(stays.back() + 1, z.steps("texit").front());
  for (size_t i = 1; i < stays.size(); ++i) EXPECT_EQ(stays[i], stays[i - 1] + 1);
  // Both owners must hear their stays in exactly the same steps, so neither side may be skipped or
  // told a step late.
  EXPECT_EQ(part.steps("tstay"), stays);
  for (auto& r : z.heard) EXPECT_FALSE(r.insideBox2D);
}

// What happens to a contact when one side goes away while touching.
struct GoneCase {
  const char* name;
  bool trigger;
  // The goner passed in is the collider component. From it a case can reach the component itself,
  // its entity or its parent, so one signature serves all the ways of going away.
  std::function<void(World&, Component& goner)> goAway;
  bool lateInFrame;  // done after the frame's step: the exit comes with the frame's end
  // When set, the goner's collider and probe are freed by the end of the frame, so the test must
  // not read either pointer afterwards.
  bool destroys;
};

TEST_F(Physics, AColliderThatGoesAwayWhileTouchingGivesTheOtherSideItsExitOnly) {
  const std::vector<GoneCase> cases = {
      {"collider disabled", true, [](World&, Component& c) { c.setEnabled(false); }, false, false},
      {"entity deactivated", true, [](World&, Component& c) { c.entity().setActive(false); }, false, false},
      {"parent deactivated", true,
       [](World&, Component& c) {
         if (Entity* p = c.entity().parent()) p->setActive(false);
       },
       false, false},
      {"entity destroyed", true, [](World& w, Component& c) { w.destroy(&c.entity()); }, false, true},
      {"entity destroyed late in a frame", true, [](World& w, Component& c) { w.destroy(&c.entity()); }, true,
       true},
      {"parent destroyed late in a frame", true, [](World& w, Component& c) { w.destroy(c.entity().parent()); },
       true, true},
      {"collider destroyed late in a frame", true, [](World& w, Component& c) { w.destroyComponent(&c); }, true,
       true},
      {"solid: entity destroyed late in a frame", false, [](World& w, Component& c) { w.destroy(&c.entity()); },
       true, true},
      {"solid: collider disabled", false, [](World&, Component& c) { c.setEnabled(false); }, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld local;
    World& lw = *local.world;
    Entity* parent = lw.create("Parent");
    Entity* goner = lw.create("Goner", parent);
    auto* gc = goner->addComponent<BoxCollider2D>();
    gc->isTrigger = c.trigger;
    auto* gp = goner->addComponent<PhysProbe>();
    // A trigger overlaps the floating stayer; a solid goner carries it.
    Entity* stay = lw.create("Stayer");
    // The goner's unit box covers y from -0.5 to 0.5. At 0.5 the stayer overlaps the trigger by
    // half its height; at 1.0 it rests exactly on top of the solid one.
    stay->setPosition({0, c.trigger ? 0.5f : 1.0f, 0});
    auto* rb = stay->addComponent<Rigidbody2D>();
    rb->gravityScale = c.trigger ? 0.0f : 1.0f;
    stay->addComponent<BoxCollider2D>();
    auto* sp = stay->addComponent<PhysProbe>();
    local.frames(5, 0.02f);
    const char* enter = c.trigger ? "tenter" : "center";
    const char* exit = c.trigger ? "texit" : "cexit";
    ASSERT_EQ(sp->count(enter, "Goner"), 1);
    ASSERT_EQ(gp->count(enter, "Stayer"), 1);
    int goneHeard = static_cast<int>(gp->heard.size());

    if (c.lateInFrame) {
      // From a tween's per-value call: after the frame's step, before its end.
      bool done = false;
      // The tween lasts 0.001 s and so is over within the one frame that follows. The done flag
      // keeps goAway from running again if the callback is called more than once, because the
      // collider may already be marked for destruction by then.
      lw.tweens().valueTo(stay, 0, 1, TweenParams{.time = 0.001f, .onUpdateFn = [&](float) {
                                                     if (!done) c.goAway(lw, *gc);
                                                     done = true;
                                                   }});
      local.frames(1, 0.02f);
      EXPECT_EQ(sp->count(exit, "Goner"), 1) << "the exit comes before the collider's memory goes";
    } else {
      c.goAway(lw, *gc);
      // The disable only notes that the contact ended. The exit is delivered with the next frame,
      // so the caller's code is not re-entered by handlers halfway through.
      EXPECT_EQ(sp->count(exit), 0) << "nothing runs from inside the disable call";
      local.frames(1, 0.02f);
      EXPECT_EQ(sp->count(exit, "Goner"), 1);
    }
    // Despite the name this counts all events the stayer has heard, so the comparison below also
    // catches a late second enter or exit.
    size_t staysBefore = sp->heard.size();
    local.frames(5, 0.02f);
    EXPECT_EQ(sp->heard.size(), staysBefore) << "no stays or other events with the gone collider";
    // Only goners that still exist can be asked. For the destroying cases gp and gc point to freed
    // memory here.
    if (!c.destroys) {
      EXPECT_EQ(static_cast<int>(gp->heard.size()), goneHeard) << "the side that went away hears nothing";
      EXPECT_FALSE(gc->live());
    }
  }
}

TEST_F(Physics, AReenabledColliderStartsAFreshContact) {
  BoxCollider2D* zone = collider("Zone", {0, 0}, {2, 2}, true);
  Rigidbody2D* rb = body("Box", {0, 0}, {0.5f, 0.5f});
  rb->setGravityScale(0);
  steps(3);
  zone->setEnabled(false);
  steps(3);
  zone->setEnabled(true);
  steps(3);
  // The box hears enter, exit, enter, since it stayed active throughout. The zone hears two enters
  // with no exit between them, so code on a collider that is switched off must reset its own
  // state.
  EXPECT_EQ(probe(rb).count("tenter", "Zone"), 2);
  EXPECT_EQ(probe(rb).count("texit", "Zone"), 1);
  EXPECT_EQ(probe(zone).count("tenter"), 2);
  EXPECT_EQ(probe(zone).count("texit"), 0) << "the side that was switched off hears no exit";
}

TEST_F(Physics, InactiveEntitiesHearNothing) {
  BoxCollider2D* zone = collider("Zone", {0, 0}, {2, 2}, true);
  Rigidbody2D* rb = body("Box", {0, 0}, {0.5f, 0.5f});
  rb->setGravityScale(0);
  // The zone switches itself off in its enter: its second component and later steps hear nothing.
  auto* second = zone->entity().addComponent<PhysProbe>();
  probe(zone).onEnter = [](PhysProbe& self, Collider2D&) { self.entity().setActive(false); };
  steps(5);
  EXPECT_EQ(probe(zone).count("tenter"), 1);
  EXPECT_TRUE(second->heard.empty());
  // Not even the stay that normally comes in the same step as the enter is delivered, so activity
  // is checked again between the calls.
  EXPECT_EQ(probe(zone).heard.size(), 1u);
  EXPECT_EQ(probe(rb).count("tenter", "Zone"), 1);
  EXPECT_EQ(probe(rb).count("texit", "Zone"), 1);
}

TEST_F(Physics, KinematicTriggersSeeStaticAndKinematicColliders) {
  // Box2D makes no contact between non-dynamic bodies; our own pass reports these.
  Rigidbody2D* mover = body("Mover", {-4, 0}, {0.5f, 0.5f}, BodyType::Kinematic, true);
  BoxCollider2D* solid = collider("StaticSolid", {-1, 0}, {1, 1});
  BoxCollider2D* trig = collider("StaticTrigger", {1.5f, 0}, {1, 1}, true);
  Rigidbody2D* other = body("OtherKinematic", {4, 0}, {1, 1}, BodyType::Kinematic);
  Rigidbody2D* solidMover = body("SolidMover", {-4, 3}, {0.5f, 0.5f}, BodyType::Kinematic);
  BoxCollider2D* trig2 = collider("HighTrigger", {0, 3}, {1, 1}, true);
  mover->setVelocity({5, 0});
  solidMover->setVelocity({5, 0});
  // At 5 units a second the movers cover 0.1 a step, 11 units in all, from x = -4 to 7. The last
  // overlap ends at 4.75, and each one is 1.5 wide, about 15 steps, so more than 5 stays are
  // certain.
  steps(110);
  PhysProbe& m = probe(mover);
  for (const char* name : {"StaticSolid", "StaticTrigger", "OtherKinematic"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(m.count("tenter", name), 1);
    EXPECT_EQ(m.count("texit", name), 1);
    EXPECT_GT(m.count("tstay", name), 5);
  }
  EXPECT_EQ(probe(solid).count("tenter", "Mover"), 1);
  EXPECT_EQ(probe(trig).count("texit", "Mover"), 1);
  EXPECT_EQ(probe(other).count("tenter", "Mover"), 1);
  EXPECT_EQ(probe(trig2).count("tenter", "SolidMover"), 1) << "a solid kinematic body in a static trigger";
  EXPECT_EQ(probe(trig2).count("texit", "SolidMover"), 1);
  // Counted without a name: the solid mover's path at y = 3 meets HighTrigger and nothing else.
  EXPECT_EQ(probe(solidMover).count("tenter"), 1);
}

TEST_F(Physics, HandlersMayCopyAndDestroyObjects) {
  // A template-like original far away; the zone copies it onto the visitor.
  BoxCollider2D* original = collider("Marker", {100, 100}, {0.5f, 0.5f}, true);
  BoxCollider2D* zone = collider("Zone", {0, 0}, {2, 2}, true);
  BoxCollider2D* trap = collider("Trap", {0, 5}, {1, 1}, true);
  Rigidbody2D* visitor = body("Visitor", {0, 0}, {0.5f, 0.5f});
  visitor->setGravityScale(0);
  Rigidbody2D* victim = body("Victim", {0, 5}, {0.5f, 0.5f});
  victim->setGravityScale(0);
  Entity* copy = nullptr;
  // The copy is created while contacts are being delivered. The step is over by then, so Box2D is
  // unlocked and can accept the new fixture at once.
  probe(zone).onEnter = [&](PhysProbe& self, Collider2D& other) {
    copy = self.world().instantiate(original->entity(), other.entity().position(), Quat::identity());
  };
  probe(trap).onEnter = [](PhysProbe& self, Collider2D& other) { self.world().destroy(&other.entity()); };
  steps(1);
  ASSERT_NE(copy, nullptr);
  auto* copyCol = copy->getComponent<BoxCollider2D>();
  ASSERT_NE(copyCol, nullptr);
  EXPECT_TRUE(copyCol->live()) << "the copy's collider is in Box2D as soon as it exists";
  EXPECT_EQ(copy->name, "Marker(Clone)");
  EXPECT_TRUE(copy->getComponent<PhysProbe>()->heard.empty());
  steps(1);
  EXPECT_EQ(copy->getComponent<PhysProbe>()->count("tenter", "Visitor"), 1) << "touching from the next step";
  EXPECT_EQ(probe(visitor).count("tenter", "Marker(Clone)"), 1);
  EXPECT_EQ(probe(original).count("tenter"), 0);

  // Looked up by name because the victim pointer is no longer valid: its entity was freed at the
  // end of the frame in which the trap destroyed it.
  EXPECT_EQ(w().find("Victim"), nullptr);
  EXPECT_EQ(probe(trap).count("texit", "Victim"), 1) << "the destroyed visitor leaves";
  steps(3);
  // Exactly the enter and the exit. The victim was destroyed inside the enter, so no stay was
  // delivered for it, not even in that first step.
  EXPECT_EQ(probe(trap).heard.size(), 2u);
}

TEST_F(Physics, RebuildingATouchingFixtureReportsNothingButATriggerSwitchDoes) {
  ground();
  Rigidbody2D* rb = body("Box", {0, 1}, {1, 1});
  steps(50);
  auto* col = rb->entity().getComponent<BoxCollider2D>();
  PhysProbe& p = probe(rb);
  ASSERT_EQ(p.count("center"), 1);
  rb->entity().setRotation({0, 1, 0, 0});  // a mirror flip rebuilds the fixture
  steps(3);
  // Box2D cannot resize a fixture's shape in a way that keeps the contact, so this swaps the
  // fixture under a resting box. The old and new contact must be recognised as the same pair, or
  // the box would hear a false exit and enter.
  col->size = {1.2f, 1};
  steps(3);
  rb->entity().setRotation(Quat::identity());
  steps(3);
  EXPECT_EQ(p.count("center"), 1);
  EXPECT_EQ(p.count("cexit"), 0);
  EXPECT_EQ(p.count("tenter"), 0);

  // A solid contact and a trigger overlap are different kinds of event, so here the pair is
  // reported: the collision ends and a trigger contact begins.
  col->isTrigger = true;  // now it sinks through as a trigger
  steps(2);
  EXPECT_EQ(p.count("cexit", "Ground"), 1);
  EXPECT_EQ(p.count("tenter", "Ground"), 1);
}

// ---------------------------------------------------------------- mirror, layers

TEST_F(Physics, MirrorFlipMovesChildCollidersAndOffsetsAndFlippingBackRestores) {
  // The same flip runs once with colliders on static bodies of their own and once with the child's
  // collider belonging to the root's body, where it has to be placed relative to that body.
  for (bool withBody : {false, true}) {
    SCOPED_TRACE(withBody ? "on a kinematic body" : "static");
    test::TestWorld local;
    World& lw = *local.world;
    Entity* root = lw.create("Root");
    if (withBody) root->addComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
    auto* own = root->addComponent<BoxCollider2D>();
    own->size = {0.2f, 0.2f};
    own->offset = {0.5f, 0.25f};
    Entity* child = lw.create("Child", root);
    child->setLocalPosition({1, 0, 0});
    auto* cc = child->addComponent<BoxCollider2D>();
    cc->size = {0.5f, 0.5f};
    local.frames(1, 0.02f);
    EXPECT_NEAR(cc->bounds().center().x, 1.0f, 1e-4f);
    EXPECT_NEAR(own->bounds().center().x, 0.5f, 1e-4f);

    // This quaternion is a half turn about the y axis, which in the plane negates x. The child
    // goes from 1 to -1 and the offset from {0.5, 0.25} to {-0.5, 0.25}, with y untouched.
    root->setRotation({0, 1, 0, 0});
    local.frames(1, 0.02f);
    EXPECT_NEAR(child->position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(cc->bounds().center().x, -1.0f, 1e-4f);
    EXPECT_NEAR(own->bounds().center().x, -0.5f, 1e-4f);
    EXPECT_NEAR(own->bounds().center().y, 0.25f, 1e-4f);
    // Bounds alone could be worked out from the entity, so the queries check that the live shape
    // is at the new side and gone from the old one.
    EXPECT_EQ(lw.physics().overlapPoint({-1, 0}), cc);
    EXPECT_EQ(lw.physics().overlapPoint({1, 0}), nullptr);

    root->setRotation(Quat::identity());
    local.frames(1, 0.02f);
    EXPECT_NEAR(cc->bounds().center().x, 1.0f, 1e-4f);
    EXPECT_NEAR(own->bounds().center().x, 0.5f, 1e-4f);
    EXPECT_EQ(lw.physics().overlapPoint({1, 0}), cc);
    if (withBody) {
      EXPECT_EQ(cc->attachedRigidbody(), root->getComponent<Rigidbody2D>());
      EXPECT_FALSE(physicsWorldOf(lw.physics()).box2d()->IsLocked());
    }
  }
}

TEST_F(Physics, ChainsHoldABoxOnTheirSolidSideEvenMirrored) {
  struct ChainCase {
    const char* name;
    std::vector<Vec2> points;
    bool loop;
    bool mirrored;
    float gravity;
  };
  // Loops are solid on the left of their edges (counter-clockwise round a solid);
  // open lines are solid from both sides whichever way they run.
  const std::vector<ChainCase> cases = {
      {"loop", {{-5, -1}, {5, -1}, {5, 0}, {-5, 0}}, true, false, -9.81f},
      {"mirrored loop", {{-5, -1}, {5, -1}, {5, 0}, {-5, 0}}, true, true, -9.81f},
      {"open, left to right, from above", {{-5, 0}, {0, 0}, {5, 0}}, false, false, -9.81f},
      {"open, right to left, from above", {{5, 0}, {0, 0}, {-5, 0}}, false, false, -9.81f},
      {"open, from below", {{-5, 0}, {0, 0}, {5, 0}}, false, false, 9.81f},
      {"open, two points, mirrored", {{-5, 0}, {5, 0}}, false, true, -9.81f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld local;
    World& lw = *local.world;
    lw.physics().setGravity({0, c.gravity});
    Entity* g = lw.create("Chain");
    // Negating x turns a counter-clockwise loop into a clockwise one. Passed to Box2D unchanged,
    // its solid side would face inwards and the box would fall in from outside.
    if (c.mirrored) g->setRotation({0, 1, 0, 0});
    auto* ch = g->addComponent<ChainCollider2D>();
    ch->points = c.points;
    ch->loop = c.loop;
    // The box starts on the side that gravity pulls it away from: above the line when it falls,
    // below it when gravity points up. Its half height of 0.5 then gives the resting place, 0.5 or
    // -0.5.
    float side = c.gravity < 0 ? 1.0f : -1.0f;
    Entity* e = lw.create("Box");
    e->setPosition({1, 2 * side, 0});
    e->addComponent<Rigidbody2D>();
    e->addComponent<BoxCollider2D>();
    local.frames(100, 0.02f);
    EXPECT_NEAR(e->position().y, 0.5f * side, 0.03f);
    EXPECT_FALSE(local.logHas("error"));
  }
}

TEST_F(Physics, LayersThatIgnoreEachOtherNeverTouch) {
  w().physics().ignoreLayerCollision(8, 9);
  // The pair was given as 8 and 9 and is asked for as 9 and 8: the setting has no direction.
  EXPECT_FALSE(w().physics().layersCollide(9, 8));
  BoxCollider2D* g = ground();
  g->entity().layer = 9;
  Rigidbody2D* through = body("Through", {-3, 2}, {1, 1});
  through->entity().layer = 8;
  Rigidbody2D* rests = body("Rests", {3, 2}, {1, 1});
  rests->entity().layer = 7;
  // The zone lies below the ground on the falling box's path, so the box really passes through it.
  // Otherwise the empty record would prove nothing.
  BoxCollider2D* zone = collider("Zone", {-3, -3}, {2, 2}, true);
  zone->entity().layer = 9;
  steps(80);
  EXPECT_LT(through->position().y, -5.0f);
  EXPECT_NEAR(rests->position().y, 1.0f, 0.02f);
  EXPECT_TRUE(probe(through).heard.empty()) << "not even the trigger on the ignored layer";
  EXPECT_TRUE(probe(zone).heard.empty());

  // Switching the pair off while resting: the contact ends and the box falls.
  w().physics().setCollisionMatrix({{7, 9}});
  // The matrix lists the pairs that ignore each other, so the pair 7 and 9 takes the ground from
  // under the resting box. Its existing contact has to be ended too, not just new ones filtered.
  steps(30);
  EXPECT_EQ(probe(rests).count("cexit", "Ground"), 1);
  EXPECT_LT(rests->position().y, 0.0f);
  EXPECT_TRUE(w().physics().layersCollide(8, 9)) << "a new matrix replaces the old one";
}

// ---------------------------------------------------------------- bad shapes

struct BadShapeCase {
  const char* name;
  // The entity is already active when this runs, so the fields are set on an enabled collider and
  // the shape is judged with its final values at the next step.
  std::function<Collider2D*(Entity*)> make;
  const char* message;  // empty: no error expected
};

TEST_F(Physics, DegenerateShapesAreLeftOutWithAnErrorAndNeverReachBox2D) {
  const std::vector<BadShapeCase> cases = {
      {"box of size 0",
       [](Entity* e) {
         auto* c = e->addComponent<BoxCollider2D>();
         c->size = {0, 1};
         return c;
       },
       "box size 0 x 1"},
      {"box of NaN size",
       [](Entity* e) {
         auto* c = e->addComponent<BoxCollider2D>();
         // NaN fails every ordered comparison, so a check written only as size <= 0 would let it
         // through.
         c->size = {std::nanf(""), 1};
         return c;
       },
       "box size"},
      {"circle of radius 0",
       [](Entity* e) {
         auto* c = e->addComponent<CircleCollider2D>();
         c->radius = 0;
         return c;
       },
       "circle radius 0"},
      {"polygon of 2 points",
       [](Entity* e) {
         auto* c = e->addComponent<PolygonCollider2D>();
         c->points = {{0, 0}, {1, 0}};
         return c;
       },
       "needs 3 to 8 points, has 2"},
      {"polygon of 9 points",
       [](Entity* e) {
         auto* c = e->addComponent<PolygonCollider2D>();
         // Nine points 0.7 radians apart reach 5.6, less than a full circle, so they form a proper
         // convex outline. Only the number of points is wrong: Box2D polygons hold 8.
         for (int i = 0; i < 9; ++i) c->points.push_back({std::cos(i * 0.7f), std::sin(i * 0.7f)});
         return c;
       },
       "has 9"},
      {"non-convex polygon",
       [](Entity* e) {
         auto* c = e->addComponent<PolygonCollider2D>();
         // The third point lies inside the triangle of the other three. The outline turns right
         // there and left at the other corners.
         c->points = {{0, 0}, {2, 0}, {1, 0.3f}, {1, 2}};
         return c;
       },
       "not convex"},
      {"star polygon (winds twice)",
       [](Entity* e) {
         auto* c = e->addComponent<PolygonCollider2D>();
         // Steps of 144 degrees make a star that turns left at each corner, so a test of the turn
         // directions alone would accept it. Only the total turn of 720 degrees instead of 360
         // gives it away.
         for (int i = 0; i < 5; ++i) c->points.push_back({std::cos(i * 4 * kPi / 5), std::sin(i * 4 * kPi / 5)});
         return c;
       },
       "not convex"},
      {"polygon with coincident points",
       [](Entity* e) {
         auto* c = e->addComponent<PolygonCollider2D>();
         // The middle two points are 0.001 apart, not equal. That is below Box2D's linear slop of
         // 0.005, so an exact comparison would not be enough.
         c->points = {{0, 0}, {1, 0}, {1, 0.001f}, {0, 1}};
         return c;
       },
       "coincide"},
      {"polygon in a line",
       [](Entity* e) {
         auto* c = e->addComponent<PolygonCollider2D>();
         c->points = {{0, 0}, {1, 0}, {2, 0}};
         return c;
       },
       "no area"},
      {"chain with coincident points",
       [](Entity* e) {
         auto* c = e->addComponent<ChainCollider2D>();
         c->points = {{0, 0}, {1, 0}, {1, 0}, {2, 1}};
         c->loop = false;
         return c;
       },
       "chain points 1 and 2 coincide"},
      {"loop closing on its start",
       [](Entity* e) {
         auto* c = e->addComponent<ChainCollider2D>();
         // In a loop the last point is joined to the first, so repeating the start makes a closing
         // edge of length 0. The loop flag is left at its default here.
         c->points = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
         return c;
       },
       "chain points 3 and 0 coincide"},
      {"chain of 1 point",
       [](Entity* e) {
         auto* c = e->addComponent<ChainCollider2D>();
         c->points = {{0, 0}};
         c->loop = false;
         return c;
       },
       "needs at least 2 points"},
      {"hidden by scale 0",
       [](Entity* e) {
         // Scaling to nothing is a normal way to hide an object, so the collider drops out of
         // Box2D without an error.
         e->setLocalScale({0, 0, 0});
         return e->addComponent<BoxCollider2D>();
       },
       ""},
      {"polygon squashed flat by scale",
       [](Entity* e) {
         // The points form a valid triangle and only the scale flattens it, so this is treated
         // like the hidden box and not like the polygon in a line above.
         e->setLocalScale({1, 0, 1});
         auto* c = e->addComponent<PolygonCollider2D>();
         c->points = {{0, 0}, {1, 0}, {0, 1}};
         return c;
       },
       ""},
  };
  for (auto& c : cases) {
    for (bool onBody : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (onBody ? " on a dynamic body" : " static"));
      test::TestWorld local;
      World& lw = *local.world;
      Entity* e = lw.create("Thing");
      if (onBody) e->addComponent<Rigidbody2D>();
      Collider2D* col = c.make(e);
      // Three frames, so that an error reported on each step would show up as three lines instead
      // of one.
      local.frames(3, 0.02f);
      EXPECT_FALSE(col->live());
      if (*c.message) {
        EXPECT_TRUE(local.logHas(col->type().name + " on \"Thing\": ")) << ::testing::PrintToString(local.log.lines());
        EXPECT_TRUE(local.logHas(c.message)) << ::testing::PrintToString(local.log.lines());
        EXPECT_EQ(local.log.lines().size(), 1u) << "reported once, not every step";
      } else {
        EXPECT_TRUE(local.log.lines().empty()) << ::testing::PrintToString(local.log.lines());
      }
      // Even an unfiltered query over the whole area must find nothing, so no part of the bad
      // shape got into Box2D.
      EXPECT_EQ(lw.physics().overlapBox({0, 0}, {10, 10}).size(), 0u);
    }
  }
}

TEST_F(Physics, AFixedShapeOrRestoredScaleBuildsAtTheNextStep) {
  auto* box = collider("Box", {0, 0}, {0, 0});
  steps(2);
  EXPECT_FALSE(box->live());
  // Nothing is called to announce the change. The step notices that the field differs from what
  // was last tried, so a refused shape is not given up for good.
  box->size = {1, 1};
  steps(1);
  EXPECT_TRUE(box->live());
  EXPECT_EQ(w().physics().overlapPoint({0.4f, 0.4f}), box);

  box->entity().setLocalScale({0, 0, 0});
  steps(1);
  EXPECT_FALSE(box->live());
  // The scale comes back as 2, not 1, so the rebuilt box must be 2 wide. A shape remembered from
  // before the hiding would be 1.
  box->entity().setLocalScale({2, 2, 1});
  steps(1);
  EXPECT_TRUE(box->live());
  EXPECT_NEAR(box->bounds().size().x, 2.0f, 1e-4f);
}

TEST_F(Physics, BadNumbersForABodyAreRefused) {
  Rigidbody2D* rb = body("Box", {0, 0}, {1, 1});
  rb->setVelocity({std::nanf(""), 0});
  rb->addImpulse({INFINITY, 0});
  rb->linearDrag = -3;  // Box2D asserts on negative damping
  rb->entity().setPosition({NAN, 0, 0});
  // Gravity still moves the body along y, so the check below is only on x, the axis that was given
  // bad numbers.
  steps(2);
  EXPECT_TRUE(std::isfinite(rb->position().x));
  EXPECT_TRUE(tw.logHas("velocity (nan, 0) is not a number"));
  EXPECT_TRUE(tw.logHas("position is not a number"));
  // A zero direction has no unit vector, so normalising it would divide by 0. The result is simply
  // no hit.
  EXPECT_FALSE(w().physics().raycast({0, 0}, {0, 0}, 5));
  EXPECT_FALSE(w().physics().raycast({0, 0}, {1, 0}, 1e-30f)) << "an empty ray would assert in Box2D";
}

// ---------------------------------------------------------------- queries

TEST_F(Physics, QueriesReturnTheRightColliders) {
  BoxCollider2D* g = ground();
  BoxCollider2D* low = collider("Low", {0, 1}, {1, 1});
  BoxCollider2D* high = collider("High", {0, 3}, {1, 1});
  BoxCollider2D* zone = collider("Zone", {0, 5}, {1, 1}, true);
  BoxCollider2D* far = collider("Far", {6, 1}, {1, 1});
  // The ring keeps its default radius, and the point tests below fit one of 0.5. The size argument
  // is unused for a circle.
  auto* ring = collider<CircleCollider2D>("Ring", {-6, 1}, {});
  high->entity().layer = 3;  // fields set by code take effect with the next step
  steps(1);
  auto& ph = w().physics();

  // The ray starts at y = 10 and High's top is at 3.5, hence the distance of 6.5. Zone, between
  // 4.5 and 5.5, is crossed on the way and not reported.
  RaycastHit2D hit = ph.raycast({0, 10}, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, high) << "the nearest solid; triggers are skipped by default";
  EXPECT_NEAR(hit.point.y, 3.5f, 0.02f);
  EXPECT_NEAR(hit.distance, 6.5f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // The direction need not have length 1. The last argument lets triggers in, so the zone is now
  // the first thing hit.
  EXPECT_EQ(ph.raycast({0, 10}, {0, -3}, 20, ~0u, true).collider, zone);
  EXPECT_EQ(ph.raycast({0, 10}, {0, -1}, 20, ~(1u << 3)).collider, low) << "masked-out layer";
  // The ray ends at y = 6, short even of the zone's top at 5.5.
  EXPECT_FALSE(ph.raycast({0, 10}, {0, -1}, 4)) << "too short";
  EXPECT_FALSE(ph.raycast({3, 10}, {0, -1}, 9)) << "misses everything above the ground";
  EXPECT_EQ(ph.raycast({3, 10}, {0, -1}, 20).collider, g);

  // The second argument is the full size, not half of it: the box covers y from 0.6 to 3.4 and so
  // clears the ground's top at 0.5. The vectors are compared in order, with the collider created
  // first in front.
  EXPECT_EQ(ph.overlapBox({0, 2}, {0.5f, 2.8f}), (std::vector<Collider2D*>{low, high}));
  // Here triggers are included by default, the opposite of raycast. The next line has to pass
  // false to leave the zone out.
  EXPECT_EQ(ph.overlapBox({0, 4}, {3, 3}), (std::vector<Collider2D*>{high, zone}));
  EXPECT_EQ(ph.overlapBox({0, 4}, {3, 3}, ~0u, false), (std::vector<Collider2D*>{high}));
  EXPECT_EQ(ph.overlapBox({0, 0}, {40, 40}, 1u << 3), (std::vector<Collider2D*>{high}));
  EXPECT_TRUE(ph.overlapBox({3, 3}, {1, 1}).empty());
  EXPECT_EQ(ph.overlapBox({0, 0}, {40, 40}).size(), 6u);

  EXPECT_EQ(ph.overlapPoint({0.45f, 1.45f}), low);
  EXPECT_EQ(ph.overlapPoint({0, 2}), nullptr);
  EXPECT_EQ(ph.overlapPoint({0, 0.5f}), g) << "on the shared edge the oldest wins";
  EXPECT_EQ(ph.overlapPoint({0.6f, 1}), nullptr);
  EXPECT_EQ(ph.overlapPoint({-6, 1.45f}), ring);
  // The point is 0.4 away from the centre on both axes, a distance of about 0.57, more than the
  // radius of 0.5.
  EXPECT_EQ(ph.overlapPoint({-6.4f, 1.4f}), nullptr) << "outside the circle, inside its box";
  EXPECT_EQ(ph.overlapPoint({0, 5}, ~0u, false), nullptr);
  EXPECT_EQ(ph.overlapPoint({6, 1}), far);

  Bounds b = low->bounds();
  EXPECT_NEAR(b.min.x, -0.5f, 1e-5f);
  EXPECT_NEAR(b.max.y, 1.5f, 1e-5f);
  // No step follows: deactivating takes the collider out of queries at once, whereas a change to a
  // field such as layer waits for the next step.
  low->entity().setActive(false);
  EXPECT_EQ(ph.overlapPoint({0, 1}), nullptr) << "inactive entities have no live colliders";
  EXPECT_FALSE(low->live());
}

}  // namespace
}  // namespace leap
