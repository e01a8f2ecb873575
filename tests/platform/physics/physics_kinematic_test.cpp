// The kinematic overlap pass against long chains and shapes that stand still: what touches is found on the
// whole chain and only there, and a still pair notices a shape rebuilt or replaced in place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

// Counts the trigger calls its entity hears, by the other entity's name.
class KinProbe final : public ComponentT<KinProbe> {
 public:
  LEAP_TYPE(KinProbe)
  static void describe(TypeBuilder<KinProbe>&) {}
  std::vector<std::string> heard;  // "enter:Name", "stay:Name", "exit:Name"
  int count(const std::string& what) const {
    int n = 0;
    for (auto& h : heard) n += h == what;
    return n;
  }
  void onTriggerEnter2D(Collider2D& o) override { heard.push_back("enter:" + o.entity().name); }
  void onTriggerStay2D(Collider2D& o) override { heard.push_back("stay:" + o.entity().name); }
  void onTriggerExit2D(Collider2D& o) override { heard.push_back("exit:" + o.entity().name); }
};
LEAP_COMPONENT(KinProbe)

class KinematicPass : public ::testing::Test {
 public:  // the cases below call these through the fixture
  std::unique_ptr<test::TestWorld> tw = std::make_unique<test::TestWorld>();
  World& w() { return *tw->world; }
  void steps(int n) { tw->frames(n, 0.02f); }
  void freshWorld() { tw = std::make_unique<test::TestWorld>(); }

  // A standing kinematic trigger box, like the enemies' turn markers.
  KinProbe& marker(Vec2 pos, Vec2 size = {0.5f, 0.5f}) {
    Entity* e = w().create("Marker");
    e->setActive(false);
    e->setPosition({pos.x, pos.y, 0});
    auto* rb = e->addComponent<Rigidbody2D>();
    rb->bodyType = BodyType::Kinematic;
    rb->gravityScale = 0;
    auto* c = e->addComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = true;
    auto* p = e->addComponent<KinProbe>();
    e->setActive(true);
    return *p;
  }
  BoxCollider2D* box(const std::string& name, Vec2 pos, Vec2 size) {
    Entity* e = w().create(name);
    e->setActive(false);
    e->setPosition({pos.x, pos.y, 0});
    auto* c = e->addComponent<BoxCollider2D>();
    c->size = size;
    e->setActive(true);
    return c;
  }
  // A ground line of many short edges from x = 0 to x = 100 at height 0, with a pit [40, 60] 5 deep.
  ChainCollider2D* ground() {
    std::vector<Vec2> pts;
    for (int x = 0; x <= 40; ++x) pts.push_back({static_cast<float>(x), 0});
    pts.push_back({40, -5});
    pts.push_back({60, -5});
    for (int x = 60; x <= 100; ++x) pts.push_back({static_cast<float>(x), 0});
    Entity* e = w().create("Ground");
    auto* ch = e->addComponent<ChainCollider2D>();
    ch->points = pts;
    ch->loop = false;
    return ch;
  }
};

TEST_F(KinematicPass, MarkersAlongALongChainTouchItWhereItsEdgesAre) {
  ground();
  struct Case {
    const char* name;
    Vec2 pos;
    bool touches;
  };
  const Case cases[] = {
      {"on the first edges", {0.5f, 0}, true},
      {"on the last edges", {99.5f, 0.1f}, true},
      {"on the pit's floor", {50, -5}, true},
      {"against the pit's wall", {40.2f, -2}, true},
      {"in the pit, clear of floor and walls", {50, -2}, false},
      {"above the ground", {20, 1}, false},
  };
  std::vector<KinProbe*> probes;
  for (const Case& c : cases) probes.push_back(&marker(c.pos));
  steps(5);
  for (size_t i = 0; i < probes.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(probes[i]->count("enter:Ground"), cases[i].touches ? 1 : 0);
    EXPECT_EQ(probes[i]->count("stay:Ground"), cases[i].touches ? 5 : 0) << "a stay every step, once";
    EXPECT_EQ(probes[i]->count("exit:Ground"), 0);
  }
}

TEST_F(KinematicPass, AStandingMarkerNoticesWhatChangesInPlace) {
  // Nothing moves in these cases: the marker and the box stand still while the shapes are remade. The
  // shrunk shapes end up a few hundredths apart, close enough for their boxes in Box2D's tree to still meet.
  struct Case {
    const char* name;
    std::function<void(KinematicPass&, BoxCollider2D*&, Entity* marker)> change;
    const char* expectAfter;  // what the marker hears in the step after the change
  };
  const Case cases[] = {
      {"the box shrinks away", [](KinematicPass&, BoxCollider2D*& b, Entity*) { b->size = {1.68f, 2}; },
       "exit:Box"},
      {"the box is destroyed and a box elsewhere made in the same frame",
       [](KinematicPass& t, BoxCollider2D*& b, Entity*) {
         t.w().destroy(&b->entity());
         b = t.box("Far", {30, 0}, {2, 2});
       },
       "exit:Box"},
      {"the box is destroyed and an equal box made in its place",
       [](KinematicPass& t, BoxCollider2D*& b, Entity*) {
         t.w().destroy(&b->entity());
         b = t.box("Twin", {1.4f, 0}, {2, 2});
       },
       "enter:Twin"},
      {"the marker shrinks away", [](KinematicPass&, BoxCollider2D*&, Entity* m) {
         m->getComponent<BoxCollider2D>()->size = {0.7f, 0.7f};
       },
       "exit:Box"},
      {"the box is switched off", [](KinematicPass&, BoxCollider2D*& b, Entity*) { b->entity().setActive(false); },
       "exit:Box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshWorld();
    KinProbe& m = marker({0, 0}, {1, 1});
    BoxCollider2D* b = box("Box", {1.4f, 0}, {2, 2});  // overlaps the marker by 0.1
    steps(3);
    ASSERT_EQ(m.count("enter:Box"), 1);
    ASSERT_EQ(m.count("stay:Box"), 3);
    c.change(*this, b, &m.entity());
    m.heard.clear();
    steps(2);
    EXPECT_EQ(m.count(c.expectAfter), 1);
    EXPECT_EQ(m.count("stay:Box"), 0) << "nothing more from the old box";
    if (std::string(c.expectAfter) == "enter:Twin") {
      EXPECT_EQ(m.count("exit:Box"), 1);
      EXPECT_EQ(m.count("stay:Twin"), 2);
    }
  }
}

}  // namespace
}  // namespace leap
