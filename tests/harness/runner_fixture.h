// A data folder of the test's own and in-process runs of the runner over it, with the process-wide game state
// reset before and after, as a fresh process would have it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "config/static_strings.h"
#include "harness/runner.h"
#include "state/game_manager.h"
#include "support/test_world.h"

namespace leap::test {

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGameState(); }
  void TearDown() override {
    resetGameState();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove_all(scratch, ec);
  }
  static void resetGameState() {
    GameManager::ResetInstanceForTests();
    StaticStrings::ResetToDefaults();
  }

  void write(const std::string& relative, const std::string& text) {
    auto p = std::filesystem::path(data) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  void scene(const std::string& name, const std::string& entities) {
    write("scenes/" + name + ".xml", "<scene>" + entities + "</scene>");
  }
  // A scratch file outside the data folder (scripts, dumps).
  std::string file(const std::string& name, const std::string& text = {}) {
    std::string p = scratch + "/" + name;
    if (!text.empty()) std::ofstream(p) << text;
    return p;
  }

  // A headless run over this data folder with these extra arguments; `runner` hooks may be set by `prepare`.
  template <class Prepare>
  RunResult run(std::vector<std::string> args, Prepare&& prepare) {
    args.insert(args.begin(), {"--headless", "--data", data});
    Options o;
    std::string err;
    if (!parseCommandLine(args, o, err)) {
      ADD_FAILURE() << err;
      return {};
    }
    Runner runner(o);
    prepare(runner);
    RunResult r = runner.run();
    resetGameState();
    return r;
  }
  RunResult run(std::vector<std::string> args) {
    return run(std::move(args), [](Runner&) {});
  }

  std::string data = freshDir("runner-data");
  std::string scratch = freshDir("runner-scratch");
};

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace leap::test
