/*
 * Posts callables to the queue and drains them, checking their order, the thread they run on and
 * what is left when one throws. Work runs inside drain(), on the calling thread, and the return
 * value is how many ran. The containers filled by the posted lambdas are the record of what
 * happened.
 */
#include "platform/base/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace leap {
namespace {

TEST(MainThreadQueue, DrainRunsInOrderAndLeavesLaterPostsForNextDrain) {
  MainThreadQueue q;
  std::vector<int> ran;
  q.post([&] { ran.push_back(1); });
  q.post([&] {
    ran.push_back(2);
    // Posted from inside a drain, so it has to wait: the first drain returns 2 and leaves 1
    // pending.
    q.post([&] { ran.push_back(3); });
  });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(q.drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(q.pending(), 1u);
  EXPECT_EQ(q.drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(q.drain(), 0u);
}

TEST(MainThreadQueue, WorkFromManyThreadsRunsOnceOnTheDrainingThread) {
  MainThreadQueue q;
  constexpr int kThreads = 4, kPosts = 1000;
  std::vector<std::vector<int>> got(kThreads);
  const auto game = std::this_thread::get_id();
  bool offThread = false;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        q.post([&, t, i] {
          // No lock guards offThread or got, because posted work is expected to run on the
          // draining thread alone.
          offThread |= std::this_thread::get_id() != game;
          got[static_cast<size_t>(t)].push_back(i);
        });
      }
    });
  }
  // Drain while the workers are still posting, as the game loop would.
  size_t total = 0;
  while (total < kThreads * kPosts) {
    total += q.drain();
    std::this_thread::yield();
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(q.drain(), 0u);
  EXPECT_FALSE(offThread);
  for (const auto& seq : got) {
    ASSERT_EQ(seq.size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seq[static_cast<size_t>(i)], i);
  }
}

TEST(MainThreadQueue, ThrowingWorkKeepsTheRestQueuedInOrder) {
  MainThreadQueue q;
  std::vector<int> ran;
  q.post([&] { ran.push_back(1); });
  q.post([] { throw std::runtime_error("boom"); });
  q.post([&] { ran.push_back(3); });
  EXPECT_THROW(q.drain(), std::runtime_error);
  q.post([&] { ran.push_back(4); });
  // The item that threw is gone and not retried, so only 3 and 4 are left to run.
  EXPECT_EQ(q.drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

}  // namespace
}  // namespace leap
