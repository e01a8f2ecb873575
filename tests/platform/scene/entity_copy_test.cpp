// Entity copies field by field: plain fields are taken over as runs of bytes, so the tests lay data fields,
// run-time state and undescribed members side by side and check that only the data fields travel. Also the
// byte-run copy itself, the rotation a copy is placed with, and the small-block pool every entity and
// component comes from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/small_pool.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

enum class CpMode { Walk, Swim, Fly };

// A shared base with a data field of its own, described by the concrete type.
class CpShared : public Component {
 public:
  int sharedState = 3;  // never described: a copy starts from 3
  float shared = 0;
};

class CpLayout final : public ComponentT<CpLayout, CpShared> {
 public:
  LEAP_TYPE(CpLayout)
  // Memory order on purpose: state and undescribed members sit between and after the data fields.
  float a = 1;
  int hidden = 5;  // run-time state between two plain data fields
  float b = 2;
  bool flag = false;
  CpMode mode = CpMode::Walk;
  std::string text = "x";
  Vec3 where{};
  int counter = 0;  // not described at all
  double big = 0;
  Ref<Entity> self;
  std::vector<int> list;
  int enables = 0;  // run-time state

  static void describe(TypeBuilder<CpLayout>& t) {
    // Declared out of memory order.
    t.field("big", &CpLayout::big)
        .field("self", &CpLayout::self)
        .field("where", &CpLayout::where)
        .field("b", &CpLayout::b)
        .state("hidden", &CpLayout::hidden)
        .field("a", &CpLayout::a)
        .field("flag", &CpLayout::flag)
        .field("mode", &CpLayout::mode)
        .field("text", &CpLayout::text)
        .field("list", &CpLayout::list)
        .field("shared", &CpShared::shared)
        .state("enables", &CpLayout::enables);
  }
  void onEnable() override { ++enables; }
};
LEAP_COMPONENT(CpLayout)

class EntityCopy : public ::testing::Test {
 protected:
  test::TestWorld tw;
  World& w() { return *tw.world; }

  // A live original with every member away from its initial value.
  CpLayout* original(Entity*& e) {
    e = w().create("Orig");
    auto* c = e->addComponent<CpLayout>();
    c->a = 10.5f;
    c->hidden = 99;
    c->b = -3.25f;
    c->flag = true;
    c->mode = CpMode::Fly;
    c->text = "a text long enough to live on the heap";
    c->where = {1, 2, 3};
    c->counter = 7;
    c->big = 1e100;
    c->self = e;
    c->list = {4, 5, 6};
    c->shared = 8.5f;
    c->sharedState = 11;
    return c;
  }
};

TEST_F(EntityCopy, DataFieldsTravelAndEverythingElseStartsAfresh) {
  Entity* e = nullptr;
  CpLayout* src = original(e);
  for (int round = 0; round < 2; ++round) {  // the second copy runs on the plan the first one made
    SCOPED_TRACE(round);
    Entity* copy = w().instantiate(*e);
    auto* c = copy->getComponent<CpLayout>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->a, 10.5f);
    EXPECT_EQ(c->b, -3.25f);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->mode, CpMode::Fly);
    EXPECT_EQ(c->text, src->text);
    EXPECT_EQ(c->where.x, 1);
    EXPECT_EQ(c->where.z, 3);
    EXPECT_EQ(c->big, 1e100);
    EXPECT_EQ(c->list, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(c->shared, 8.5f) << "a base class's data field";
    EXPECT_EQ(c->self.get(), copy) << "a reference into the copied tree points into the copy";
    EXPECT_EQ(c->hidden, 5) << "run-time state between two data fields is left alone";
    EXPECT_EQ(c->counter, 0) << "undescribed members are left alone";
    EXPECT_EQ(c->sharedState, 3);
    EXPECT_EQ(c->enables, 1);
    c->list.push_back(1);
    c->text += "!";
    EXPECT_EQ(src->list.size(), 3u) << "copies own their values";
    EXPECT_EQ(src->text, "a text long enough to live on the heap");
  }
}

TEST_F(EntityCopy, DisabledComponentStaysDisabledAndIsNotEnabled) {
  Entity* e = nullptr;
  CpLayout* src = original(e);
  src->setEnabled(false);
  Entity* copy = w().instantiate(*e, Vec3{4, 0, 0}, Quat::identity());
  auto* c = copy->getComponent<CpLayout>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(c->enables, 0);
  EXPECT_EQ(c->a, 10.5f);
  EXPECT_EQ(copy->name, "Orig(Clone)");
  c->setEnabled(true);
  EXPECT_EQ(c->enables, 1);
}

TEST_F(EntityCopy, LongAndShortNamesGetTheCloneSuffix) {
  for (const std::string name : {"", "A", "AVeryLongTemplateNameIndeed"}) {
    Entity* e = w().create(name);
    e->addComponent<CpLayout>();
    Entity* child = w().create("Child", e);
    Entity* copy = w().instantiate(*e);
    EXPECT_EQ(copy->name, name + "(Clone)");
    ASSERT_EQ(copy->childCount(), 1u);
    EXPECT_EQ(copy->child(0)->name, "Child") << "only the root is renamed";
    EXPECT_NE(copy->child(0), child);
  }
}

class CpTicker final : public ComponentT<CpTicker> {
 public:
  LEAP_TYPE(CpTicker)
  int id = 0;
  int updates = 0;  // run-time state
  static void describe(TypeBuilder<CpTicker>& t) { t.field("id", &CpTicker::id).state("updates", &CpTicker::updates); }
  void update() override { ++updates; }
};
LEAP_COMPONENT(CpTicker)

// A fresh world's lists start empty and grow while copies are made: every copy's components must be listed
// once, in creation order, across each growth, and again after destroyed copies are compacted away.
TEST_F(EntityCopy, ListsKeepEveryCopyOnceInOrderAcrossGrowthAndCompaction) {
  Entity* tmpl = w().create("Tmpl");
  tmpl->addComponent<CpTicker>()->id = -1;
  tmpl->addComponent<CpLayout>();
  Entity* kid = w().create("Kid", tmpl);
  kid->addComponent<CpTicker>()->id = -2;
  std::vector<Entity*> copies;
  std::vector<CpTicker*> expected{tmpl->getComponent<CpTicker>(), kid->getComponent<CpTicker>()};
  for (int i = 0; i < 70; ++i) {
    Entity* copy = w().instantiate(*tmpl);
    copies.push_back(copy);
    ASSERT_EQ(copy->components().size(), 2u);
    auto* root = dynamic_cast<CpTicker*>(copy->components()[0].get());
    ASSERT_NE(root, nullptr) << "components keep the original's order";
    EXPECT_NE(dynamic_cast<CpLayout*>(copy->components()[1].get()), nullptr);
    auto* inner = copy->child(0)->getComponent<CpTicker>();
    ASSERT_NE(inner, nullptr);
    root->id = i;
    expected.push_back(root);
    expected.push_back(inner);
    ASSERT_EQ(w().findObjectsOfType<CpTicker>(), expected) << "after copy " << i;
    ASSERT_EQ(w().findObjectsOfType<CpLayout>().size(), static_cast<size_t>(i) + 2);
  }
  for (size_t i = 0; i < copies.size(); i += 2) w().destroy(copies[i]);
  tw.frames(1);
  std::vector<CpTicker*> left{expected[0], expected[1]};
  for (size_t i = 1; i < copies.size(); i += 2) {
    left.push_back(copies[i]->getComponent<CpTicker>());
    left.push_back(copies[i]->child(0)->getComponent<CpTicker>());
  }
  EXPECT_EQ(w().findObjectsOfType<CpTicker>(), left);
  for (CpTicker* t : left) EXPECT_EQ(t->updates, 1) << "id " << t->id << " is on the update list once";
  tw.frames(1);
  for (CpTicker* t : left) EXPECT_EQ(t->updates, 2) << "id " << t->id << " after compaction";
}

// Blocks of every size class, live at once, filled with their own pattern: none may share memory with
// another, also after half of them went back to the pool and were handed out again.
TEST(SmallPool, LiveBlocksNeverOverlapAcrossReuse) {
  struct Block {
    unsigned char* p;
    size_t size;
    unsigned char mark;
  };
  std::vector<Block> live;
  auto take = [&](size_t size, unsigned char mark) {
    auto* p = static_cast<unsigned char*>(SmallPool::allocate(size));
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
    std::memset(p, mark, size);
    live.push_back({p, size, mark});
  };
  auto intact = [](const Block& b) {
    for (size_t i = 0; i < b.size; ++i)
      if (b.p[i] != b.mark) return false;
    return true;
  };
  const std::vector<size_t> sizes = {0, 1, 8, 15, 16, 17, 100, 1023, 1024, 1025, 5000};
  for (int round = 0; round < 3; ++round)
    for (size_t s : sizes) take(s, static_cast<unsigned char>(live.size() + 1));
  for (size_t i = 0; i < live.size(); i += 2) SmallPool::release(live[i].p, live[i].size);
  std::vector<Block> kept;
  for (size_t i = 1; i < live.size(); i += 2) kept.push_back(live[i]);
  live = kept;
  for (size_t s : sizes) take(s, 0xEE);
  for (const Block& b : live) EXPECT_TRUE(intact(b)) << "block of " << b.size << " bytes was overwritten";
  for (const Block& b : live) SmallPool::release(b.p, b.size);
  SmallPool::release(nullptr, 16);  // ignored
}

// Copies are placed with "no rotation" again and again; that value and its neighbours must come out as the
// general rule has it: a zero quaternion means no rotation, others are normalised, a parent's turn is taken out.
TEST(EntityRotation, SetValuesComeOutNormalised) {
  struct Case {
    const char* what;
    Quat in;
    Quat want;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {"no rotation", {0, 0, 0, 1}, {0, 0, 0, 1}},
      {"zero", {0, 0, 0, 0}, {0, 0, 0, 1}},
      {"no rotation, too long", {0, 0, 0, 2}, {0, 0, 0, 1}},
      {"the other no rotation", {0, 0, 0, -1}, {0, 0, 0, -1}},
      {"mirror", {0, 1, 0, 0}, {0, 1, 0, 0}},
      {"quarter turn, unnormalised", {0, 0, 3, 3}, {0, 0, h, h}},
  };
  test::TestWorld tw;
  Entity* parent = tw.world->create("Parent");
  parent->setLocalRotation({0, 0, 1, 0});  // half a turn about the view axis
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entity* e = tw.world->create("E");
    e->setLocalRotation(c.in);
    const Quat local = e->localRotation();
    EXPECT_NEAR(local.x, c.want.x, 1e-6f);
    EXPECT_NEAR(local.y, c.want.y, 1e-6f);
    EXPECT_NEAR(local.z, c.want.z, 1e-6f);
    EXPECT_NEAR(local.w, c.want.w, 1e-6f);
    Entity* top = tw.world->create("Top");
    top->setRotation(c.in);
    const Quat r = top->rotation();
    EXPECT_TRUE(r.x == local.x && r.y == local.y && r.z == local.z && r.w == local.w)
        << "without a parent, the world rotation is the local one";
    Entity* child = tw.world->create("Child", parent);
    child->setRotation(c.in);
    const Quat w = child->rotation();
    const float sign = w.w * c.want.w + w.x * c.want.x + w.y * c.want.y + w.z * c.want.z < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(sign * w.x, c.want.x, 1e-5f);
    EXPECT_NEAR(sign * w.y, c.want.y, 1e-5f);
    EXPECT_NEAR(sign * w.z, c.want.z, 1e-5f);
    EXPECT_NEAR(sign * w.w, c.want.w, 1e-5f);
  }
}

// Blocks handed to another thread and freed there are kept by that thread and go back to the heap when it
// ends; blocks of this thread stay intact through that.
TEST(SmallPool, BlocksFreedOnAnEndingThreadLeaveOthersIntact) {
  std::vector<unsigned char*> mine, theirs;
  for (int i = 0; i < 200; ++i) {
    for (auto* list : {&mine, &theirs}) {
      auto* p = static_cast<unsigned char*>(SmallPool::allocate(48));
      std::memset(p, list == &mine ? 0x5A : 0xC3, 48);
      list->push_back(p);
    }
  }
  std::thread([&theirs] {
    for (unsigned char* p : theirs) SmallPool::release(p, 48);
    void* again = SmallPool::allocate(48);  // from the blocks this thread now keeps
    SmallPool::release(again, 48);
  }).join();
  for (unsigned char* p : mine)
    for (int i = 0; i < 48; ++i) ASSERT_EQ(p[i], 0x5A);
  for (unsigned char* p : mine) SmallPool::release(p, 48);
}

}  // namespace
}  // namespace leap
