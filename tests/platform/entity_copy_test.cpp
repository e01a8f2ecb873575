// Entity copies field by field: plain fields are taken over as runs of bytes, so the tests lay data fields,
// run-time state and undescribed members side by side and check that only the data fields travel. Also the
// small-block pool every entity and component comes from.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/small_pool.h"
#include "platform/world.h"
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

}  // namespace
}  // namespace leap
