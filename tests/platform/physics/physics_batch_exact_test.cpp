// The closing build batch takes short cuts (one mass sum per body, one walk up the tree per pose, boxes without
// a rotation): each must give Box2D exactly the numbers the plain way gives, to the bit, since the simulation
// replays from them.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/detail/physics_detail.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(b2Vec2 a, b2Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }
bool sameBits(Vec2 a, Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

TEST(PhysicsExact, UprightBoxesAreBox2DsOwnToTheBit) {
  struct Case {
    float hx, hy;
    b2Vec2 centre;
  };
  const std::vector<Case> cases = {
      {0.5f, 0.5f, {0, 0}},           {0.5f, 0.25f, {-0.0f, -0.0f}},  {3.7f, 0.01f, {123.456f, -7.25f}},
      {1e-3f, 2e3f, {-1e4f, 1e-7f}},  {0.3f, 0.7f, {0.1f, 0.2f}},     {12.34f, 5.6f, {-3.3f, 1e6f}},
      // A tiny (subnormal) half size, a centre whose sums round, a negative zero on one axis only.
      {1e-40f, 0.5f, {0, -0.0f}},     {0.3f, 0.7f, {1e7f + 1, -3e7f}}, {0.125f, 1e-3f, {-0.0f, 2.5f}},
  };
  for (const Case& k : cases) {
    b2PolygonShape box2d, ours;
    box2d.SetAsBox(k.hx, k.hy, k.centre, 0);
    physics_detail::setUprightBox(ours, k.hx, k.hy, k.centre);
    SCOPED_TRACE(std::to_string(k.hx) + " x " + std::to_string(k.hy));
    ASSERT_EQ(ours.m_count, box2d.m_count);
    EXPECT_TRUE(sameBits(ours.m_centroid, box2d.m_centroid));
    EXPECT_TRUE(sameBits(ours.m_radius, box2d.m_radius));
    for (int i = 0; i < box2d.m_count; ++i) {
      EXPECT_TRUE(sameBits(ours.m_vertices[i], box2d.m_vertices[i])) << "corner " << i;
      EXPECT_TRUE(sameBits(ours.m_normals[i], box2d.m_normals[i])) << "normal " << i;
    }
  }
}

TEST(PhysicsExact, PosesAreTheEntitysOwnTransformsToTheBit) {
  test::TestWorld tw;
  World& w = *tw.world;
  struct Level {
    Vec3 pos, scale;
    Quat rot;
  };
  const Quat mirror{0, 1, 0, 0};
  const std::vector<std::vector<Level>> chains = {
      {{{1.5f, -2.25f, 0.5f}, {1, 1, 1}, Quat::identity()}},
      {{{-0.0f, 0.0f, 0}, {1, 1, 1}, Quat::identity()}},
      {{{10, 5.5f, 0}, {1, 1, 1}, Quat::identity()}, {{0.3f, -0.7f, 0}, {2, 0.5f, 1}, Quat::euler(0, 0, 30)}},
      {{{100.1f, 3, 0}, {1, 1, 1}, mirror}, {{0.5f, 0.25f, 0.1f}, {-1, 1, 1}, Quat::euler(0, 0, 117)}},
      {{{-3, 4, 1}, {0.5f, 0.5f, 1}, Quat::euler(10, 20, 30)},
       {{1, 1, 0}, {3, 0.1f, 2}, mirror},
       {{0.125f, -9, 0}, {1.1f, 0.9f, 1}, Quat::euler(0, 0, -45)}},
      // Unrotated, unscaled levels, which the walk may pass over, around what must not be passed over:
      // negative zeros (adding a zero turns them positive), infinities and NaN (0 * inf), zero rotations
      // written as -0, a scale of -1, and a turned level in the middle.
      {{{4, 5, 6}, {1, 1, 1}, Quat::identity()}, {{-0.0f, 1, -0.0f}, {1, 1, 1}, Quat::identity()}},
      {{{-0.0f, -0.0f, -0.0f}, {1, 1, 1}, Quat::identity()}, {{-0.0f, -0.0f, -0.0f}, {1, 1, 1}, Quat::identity()}},
      {{{0, 0, 0}, {1, 1, 1}, mirror},
       {{0, 0, 0}, {1, 1, 1}, Quat::identity()},
       {{-0.0f, 0, -0.0f}, {1, 1, -1}, Quat::identity()}},
      {{{1, 2, 0}, {1, 1, 1}, Quat::identity()}, {{INFINITY, 1, 0}, {1, 1, 1}, Quat::identity()},
       {{0.5f, 0.5f, 0}, {1, 1, 1}, Quat::identity()}},
      {{{NAN, 1, 0}, {1, 1, 1}, Quat::identity()}, {{0.5f, -2, 0}, {1, 1, 1}, Quat::identity()}},
      {{{1, 1, 0}, {1, 1, 1}, Quat{-0.0f, 0, -0.0f, 1}}, {{2, -3, 0}, {1, 1, 1}, Quat{0, -0.0f, 0, 1}}},
      {{{7, 8, 0}, {1, 1, 1}, Quat::identity()},
       {{0.3f, 0.1f, 0}, {-1, 1, 1}, Quat::identity()},
       {{1, -1, 0}, {1, 1, 1}, Quat::euler(0, 0, 90)},
       {{0.25f, 0, 0}, {1, 1, 1}, Quat::identity()},
       {{1e-3f, 1e6f, 0}, {1, 1, 1}, Quat::identity()}},
      {{{1e30f, 0, 0}, {1, 1, 1}, Quat::identity()}, {{1e30f, 3e38f, 0}, {1, 1, 1}, Quat::identity()},
       {{1, 1, 0}, {2, 2, 1}, Quat::identity()}},
  };
  for (size_t n = 0; n < chains.size(); ++n) {
    Entity* e = nullptr;
    for (const Level& l : chains[n]) {
      Entity* child = w.create("Level" + std::to_string(n));
      if (e) child->setParent(e, false);
      child->setLocalPosition(l.pos);
      child->setLocalScale(l.scale);
      child->setLocalRotation(l.rot);
      e = child;
    }
    const physics_detail::Pose pose = physics_detail::poseOf(*e);
    SCOPED_TRACE("chain " + std::to_string(n));
    EXPECT_TRUE(sameBits(pose.p, e->position().xy()));
    EXPECT_TRUE(sameBits(pose.x, e->transformVector({1, 0, 0}).xy()));
    EXPECT_TRUE(sameBits(pose.y, e->transformVector({0, 1, 0}).xy()));
  }
}

// One body of several colliders (offsets, densities, a child entity), made inactive and switched on, inside a
// batch or not; the velocity and spin are set once the body exists (inside the batch, before it closes).
class PhysicsBatchMass : public ::testing::Test {
 protected:
  struct Built {
    float mass, inertia;
    b2Vec2 localCenter, worldCenter, velocity;
    int fixtures;
  };
  static Built build(bool batched, float spin, Vec2 velocity, bool fixedRotation) {
    test::TestWorld tw;
    World& w = *tw.world;
    std::optional<Physics2D::Batch> batch;
    if (batched) batch.emplace(w.physics());
    Entity* e = w.create("Body");
    e->setActive(false);
    e->setPosition({3.25f, -1.5f, 0});
    auto* rb = e->addComponent<Rigidbody2D>();
    rb->mass = 2.5f;
    rb->freezeRotation = fixedRotation;
    auto* a = e->addComponent<BoxCollider2D>();
    a->size = {1.3f, 0.7f};
    a->offset = {0.4f, -0.2f};
    auto* b = e->addComponent<CircleCollider2D>();
    b->radius = 0.35f;
    b->offset = {-0.6f, 0.3f};
    b->density = 3.0f;
    auto* c = e->addComponent<BoxCollider2D>();
    c->density = 0;  // weighs nothing
    c->size = {4, 4};
    Entity* arm = w.create("Arm");
    arm->setParent(e, false);
    arm->setLocalPosition({1.1f, 0.45f, 0});
    arm->setLocalRotation(Quat::euler(0, 0, 25));
    auto* d = arm->addComponent<PolygonCollider2D>();
    d->points = {{0, 0}, {0.8f, 0.1f}, {0.5f, 0.6f}};
    d->density = 0.5f;
    e->setActive(true);
    rb->setAngularVelocity(spin);
    rb->setVelocity(velocity);
    batch.reset();
    const b2Body* body = nullptr;
    for (const b2Body* x = physicsWorldOf(w.physics()).box2d()->GetBodyList(); x; x = x->GetNext())
      if (x->GetType() == b2_dynamicBody) body = x;
    EXPECT_NE(body, nullptr);
    if (!body) return {};
    int fixtures = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    EXPECT_TRUE(tw.log.lines().empty());
    return {body->GetMass(), body->GetInertia(), body->GetLocalCenter(), body->GetWorldCenter(),
            body->GetLinearVelocity(), fixtures};
  }
};

TEST_F(PhysicsBatchMass, ABodyBuiltInABatchHasExactlyTheMassBuiltOneByOneGives) {
  struct Case {
    const char* name;
    float spin;  // degrees per second
    Vec2 velocity;
    bool fixedRotation;
  };
  const std::vector<Case> cases = {
      {"at rest", 0, {0, 0}, false},
      {"moving", 0, {2.5f, -1}, false},
      {"negative zero velocity", 0, {-0.0f, -0.0f}, false},
      {"fixed rotation", 0, {1, 0}, true},
      {"spinning", 90, {1, 0.5f}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Built one = build(false, k.spin, k.velocity, k.fixedRotation);
    const Built all = build(true, k.spin, k.velocity, k.fixedRotation);
    EXPECT_EQ(all.fixtures, 4);
    EXPECT_EQ(one.fixtures, 4);
    EXPECT_GT(one.mass, 0.0f);
    EXPECT_TRUE(sameBits(all.mass, one.mass));
    EXPECT_TRUE(sameBits(all.inertia, one.inertia));
    EXPECT_TRUE(sameBits(all.localCenter, one.localCenter));
    EXPECT_TRUE(sameBits(all.worldCenter, one.worldCenter));
    // Without a turn (and a negative zero, which adding a zero turns positive), working the mass out moves
    // no velocity; with one, each move of the centre carries the velocity along, as it always did.
    if (k.spin == 0 && !std::signbit(k.velocity.x) && !std::signbit(k.velocity.y)) {
      EXPECT_TRUE(sameBits(all.velocity, toB2(k.velocity)));
      EXPECT_TRUE(sameBits(one.velocity, toB2(k.velocity)));
    } else {
      EXPECT_TRUE(std::isfinite(all.velocity.x) && std::isfinite(all.velocity.y));
    }
  }
}

}  // namespace
}  // namespace leap
