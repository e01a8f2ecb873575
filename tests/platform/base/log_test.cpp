/*
 * Writes lines and errors to a log and reads them back through lines() and dropped(), covering
 * order, the capacity bound, the stderr echo and concurrent writers. Each test builds its own Log,
 * so nothing carries over from one to the next.
 */
#include "platform/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace leap {
namespace {

TEST(Log, KeepsLinesInOrderAndMarksErrors) {
  Log log;
  log.line("StartGame...");
  log.error("map level3.tmx: layer \"Enemies\" missing");
  log.line("");
  std::vector<std::string> expected = {"StartGame...", "error: map level3.tmx: layer \"Enemies\" missing", ""};
  EXPECT_EQ(log.lines(), expected);
  log.clear();
  EXPECT_TRUE(log.lines().empty());
}

TEST(Log, DropsOldestLinesPastCapacity) {
  // The second argument is the capacity: of "0" to "4" the newest three stay and the two older
  // ones are counted as dropped.
  Log log(false, 3);
  for (int i = 0; i < 5; ++i) log.line(std::to_string(i));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"2", "3", "4"}));
  EXPECT_EQ(log.dropped(), 2u);
  log.clear();
  EXPECT_EQ(log.dropped(), 0u);
}

TEST(Log, ErrorsAlwaysReachStderrPlainLinesOnlyWithEcho) {
  Log log;
  testing::internal::CaptureStderr();
  log.line("quiet");
  log.error("loud");
  log.setEcho(true);
  log.line("echoed");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "error: loud\nechoed\n");
}

TEST(Log, LinesFromManyThreadsAllArriveWhole) {
  Log log;
  constexpr int kThreads = 4, kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&log, t] {
      for (int i = 0; i < kLines; ++i) log.line("t" + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (auto& th : threads) th.join();
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  // Per thread, lines keep their order.
  std::vector<int> next(kThreads, 0);
  for (const auto& l : lines) {
    // The character after "t" is the thread number. Reading one digit works only while kThreads is
    // at most 10.
    int t = l[1] - '0';
    EXPECT_EQ(l, "t" + std::to_string(t) + " line " + std::to_string(next[t]));
    ++next[t];
  }
}

}  // namespace
}  // namespace leap
