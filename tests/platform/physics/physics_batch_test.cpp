// Building many colliders at once (a level): the build batch, boxes under every kind of transform, and the
// waking of sleepers by static shapes that appear on them.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

class PhysicsBatch : public ::testing::Test {
 protected:
  test::TestWorld tw;
  World& w() { return *tw.world; }
  Physics2D& p() { return w().physics(); }
  void steps(int n) { tw.frames(n, 0.02f); }

  // A body with a box, made the way a copy of a template is: active at once, its fields set afterwards.
  BoxCollider2D* bodyWithBox(const std::string& name, Vec2 pos) {
    Entity* e = w().create(name);
    e->setPosition({pos.x, pos.y, 0});
    e->addComponent<Rigidbody2D>();
    return e->addComponent<BoxCollider2D>();
  }
  static bool anyAwake(World& world) {
    for (b2Body* b = physicsWorldOf(world.physics()).box2d()->GetBodyList(); b; b = b->GetNext())
      if (b->GetType() == b2_dynamicBody && b->IsAwake()) return true;
    return false;
  }
};

TEST_F(PhysicsBatch, CollidersGetTheirFixturesWhenTheBatchClosesFromTheirFinalSizeAndPlace) {
  BoxCollider2D* box = nullptr;
  {
    Physics2D::Batch outer(p());
    {
      Physics2D::Batch inner(p());
      box = bodyWithBox("Enemy", {0, 0});
      EXPECT_FALSE(box->live()) << "nothing is built while a batch is open";
    }
    EXPECT_FALSE(box->live()) << "an inner batch closing builds nothing";
    box->size = {2, 0.5f};
    box->entity().setPosition({10, 3, 0});
  }
  ASSERT_TRUE(box->live());
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.min.x, 9.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 11.0f, 1e-4f);
  EXPECT_NEAR(b.min.y, 2.75f, 1e-4f);
  EXPECT_NEAR(b.max.y, 3.25f, 1e-4f);
  Rigidbody2D* rb = box->attachedRigidbody();
  ASSERT_NE(rb, nullptr);
  EXPECT_NEAR(rb->position().x, 10.0f, 1e-5f) << "the body went where its entity was placed";
  // Queries see it at once, before any step.
  EXPECT_EQ(p().overlapPoint({10.5f, 3}), box);
  steps(1);
  EXPECT_NEAR(box->entity().position().x, 10.0f, 1e-3f);
  EXPECT_TRUE(tw.log.lines().empty());
}

TEST_F(PhysicsBatch, CollidersThatGoAwayInsideTheBatchAreNeverBuilt) {
  BoxCollider2D* kept = nullptr;
  BoxCollider2D* disabled = nullptr;
  BoxCollider2D* reenabled = nullptr;
  {
    Physics2D::Batch batch(p());
    kept = bodyWithBox("Kept", {0, 0});
    BoxCollider2D* destroyed = bodyWithBox("Destroyed", {5, 0});
    w().destroy(&destroyed->entity());
    disabled = bodyWithBox("Disabled", {10, 0});
    disabled->setEnabled(false);
    reenabled = bodyWithBox("Reenabled", {15, 0});
    reenabled->entity().setActive(false);
    reenabled->entity().setActive(true);
  }
  EXPECT_TRUE(kept->live());
  EXPECT_FALSE(disabled->live());
  EXPECT_TRUE(reenabled->live());
  EXPECT_EQ(p().overlapPoint({5, 0}), nullptr);
  steps(2);  // the destroyed one is freed with the frame
  EXPECT_EQ(p().overlapPoint({5, 0}), nullptr);
  disabled->setEnabled(true);
  EXPECT_TRUE(disabled->live()) << "outside a batch a collider is built at once";
  EXPECT_TRUE(tw.log.lines().empty());
}

// A box under its entity's transform: the fixture covers the transformed corners exactly.
struct BoxTransformCase {
  const char* name;
  Vec3 parentScale;
  float parentDeg;
  Vec3 scale;
  float deg;
};

TEST_F(PhysicsBatch, BoxesCoverTheirTransformedCornersUnderEveryTransform) {
  const std::vector<BoxTransformCase> cases = {
      {"plain", {1, 1, 1}, 0, {1, 1, 1}, 0},
      {"quarter turn", {1, 1, 1}, 0, {1, 1, 1}, 90},
      {"turned", {1, 1, 1}, 0, {1, 1, 1}, 30},
      {"mirrored", {1, 1, 1}, 0, {-1, 1, 1}, 0},
      {"mirrored and turned", {1, 1, 1}, 0, {-1, 1, 1}, 120},
      {"stretched and turned", {1, 1, 1}, 0, {2, 0.5f, 1}, 30},
      {"sheared by a stretched parent", {2, 1, 1}, 0, {1, 1, 1}, 45},
      {"stretched turned parent", {3, 1, 1}, 20, {1, 0.5f, 1}, -35},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Entity* parent = w().create(std::string("Parent ") + k.name);
    parent->setPosition({4, 2, 0});
    parent->setLocalScale(k.parentScale);
    parent->setLocalRotation(Quat::euler(0, 0, k.parentDeg));
    Entity* e = w().create("Box", parent);
    e->setLocalPosition({1, 0.5f, 0});
    e->setLocalScale(k.scale);
    e->setLocalRotation(Quat::euler(0, 0, k.deg));
    auto* box = e->addComponent<BoxCollider2D>();
    box->size = {1.5f, 0.75f};
    box->offset = {0.25f, -0.5f};
    steps(1);  // size and offset were set after the collider was enabled
    ASSERT_TRUE(box->live());
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 c : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
      const Vec2 local = box->offset + Vec2{c.x * box->size.x, c.y * box->size.y} * 0.5f;
      const Vec2 world = e->transformPoint({local.x, local.y, 0}).xy();
      lo = {std::min(lo.x, world.x), std::min(lo.y, world.y)};
      hi = {std::max(hi.x, world.x), std::max(hi.y, world.y)};
    }
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.min.x, lo.x, 1e-4f);
    EXPECT_NEAR(b.min.y, lo.y, 1e-4f);
    EXPECT_NEAR(b.max.x, hi.x, 1e-4f);
    EXPECT_NEAR(b.max.y, hi.y, 1e-4f);
    const b2Fixture* f = physicsWorldOf(w().physics()).box2d()->GetBodyList()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->GetShape()->TestPoint(f->GetBody()->GetTransform(), {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}))
        << "the box is solid around its centre";
    w().destroy(parent);
    steps(1);
  }
  EXPECT_TRUE(tw.log.lines().empty());
}

// New static shapes only look for sleepers to wake while some body sleeps: one that slept while its body was
// disabled counts too once it is enabled again.
TEST_F(PhysicsBatch, AStaticBoxAppearingOnABodyThatSleptWhileDisabledWakesIt) {
  Entity* ground = w().create("Ground");
  ground->addComponent<BoxCollider2D>()->size = {20, 1};
  BoxCollider2D* box = bodyWithBox("Box", {0, 1});
  Rigidbody2D* rb = box->attachedRigidbody();
  ASSERT_NE(rb, nullptr);
  steps(150);
  ASSERT_FALSE(anyAwake(w()));
  rb->setEnabled(false);
  steps(1);  // no body left to walk: nothing seen asleep
  rb->setEnabled(true);
  Entity* lift = w().create("Lift");
  lift->setPosition({0, 1.2f, 0});
  lift->addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  EXPECT_TRUE(anyAwake(w())) << "woken as the static box appeared over it";
}

}  // namespace
}  // namespace leap
