// The id table of a physics world: finds what was added and not erased, whatever the order of erasing, and
// keeps its memory in proportion to the live colliders when a few old ones outlive many new ones.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/physics/detail/collider_ids.h"

namespace leap {
namespace {

Collider2D* fake(uint64_t id) { return reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(id) * 16); }

// Checks the table against a plain map after every change.
class ColliderIdsTest : public ::testing::Test {
 protected:
  void add(uint64_t id) {
    ids.add(id, fake(id));
    want[id] = fake(id);
  }
  void erase(uint64_t id) {
    ids.erase(id);
    want.erase(id);
  }
  void expectSame(uint64_t upTo) const {
    ASSERT_EQ(ids.size(), want.size());
    for (uint64_t id = 0; id <= upTo + 2; ++id) {
      const auto it = want.find(id);
      ASSERT_EQ(ids.find(id), it == want.end() ? nullptr : it->second) << "id " << id;
    }
  }
  ColliderIds ids;
  std::map<uint64_t, Collider2D*> want;
};

TEST_F(ColliderIdsTest, FindsWhatIsLiveInAnyOrderOfErasing) {
  EXPECT_EQ(ids.find(1), nullptr);
  for (uint64_t id = 1; id <= 50; ++id) add(id);
  for (uint64_t id : {1, 2, 50, 25, 3, 49, 26}) erase(id);
  expectSame(50);
  erase(25);  // twice: nothing happens
  erase(999);
  expectSame(50);
  for (uint64_t id = 60; id <= 70; ++id) add(id);  // gaps between ids are fine
  expectSame(70);
  for (auto it = want.begin(); it != want.end();) {
    const uint64_t id = (it++)->first;
    erase(id);
  }
  expectSame(70);
  add(71);  // an emptied table starts again from the next id
  expectSame(71);
}

TEST_F(ColliderIdsTest, OldCollidersDoNotHoldAnEmptyWindowOpen) {
  // Three colliders live for the whole session while 100000 come and go in waves, as bullets and levels do.
  for (uint64_t id : {1, 2, 3}) add(id);
  std::mt19937 random(7);
  uint64_t next = 4;
  for (int wave = 0; wave < 200; ++wave) {
    std::vector<uint64_t> made;
    for (int i = 0; i < 500; ++i) {
      add(next);
      made.push_back(next++);
    }
    std::shuffle(made.begin(), made.end(), random);
    for (uint64_t id : made) erase(id);
    ASSERT_LE(ids.windowSlots(), 4096u + 4 * ids.size());
  }
  expectSame(next);
  EXPECT_EQ(ids.size(), 3u);
  for (uint64_t id : {2, 1, 3}) erase(id);
  expectSame(next);
}

}  // namespace
}  // namespace leap
