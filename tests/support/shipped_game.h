// In-process headless runs of the shipped game data (the real scenes, templates and maps), as a fresh process
// would make them: the process-wide game state is reset before and after each run, and the runs save into a
// folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "config/static_strings.h"
#include "harness/runner.h"
#include "state/game_manager.h"
#include "support/test_world.h"

namespace leap::test {

// Base is ::testing::Test or a ::testing::TestWithParam<T>.
template <class Base = ::testing::Test>
class ShippedGameTest : public Base {
 protected:
  void SetUp() override { resetGameState(); }
  void TearDown() override {
    resetGameState();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
  }
  static void resetGameState() {
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
  }

  // A run with `args` after "--headless" and before "--save-dir saveDir"; `onFrame` sees every frame. A bad
  // command line fails the test and runs nothing (exit code 2).
  RunResult run(const std::vector<std::string>& args, std::function<void(Engine&, int64_t)> onFrame = {}) {
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--save-dir", saveDir});
    Options o;
    std::string err;
    if (!parseCommandLine(all, o, err)) {
      ADD_FAILURE() << err;
      RunResult bad;
      bad.exitCode = 2;
      bad.error = err;
      return bad;
    }
    Runner runner(o);
    runner.onFrame = std::move(onFrame);
    RunResult r = runner.run();
    resetGameState();
    return r;
  }
  // The route of a shipped level, tests/fixtures/levels/levelN.txt.
  static std::string route(int level) {
    return std::string(LEAPLING_TEST_FIXTURES) + "/levels/level" + std::to_string(level) + ".txt";
  }

  std::string saveDir = freshDir("shipped-save");
};

}  // namespace leap::test
