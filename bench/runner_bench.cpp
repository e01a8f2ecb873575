// The headless runner's speed: game seconds simulated per wall second (the Demo scene; level 1 with its script
// once the game scene exists), and the time from the start of a run to its first frame, in process and as a
// fresh process of the built program.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "harness/runner.h"
#include "config/static_strings.h"
#include "platform/engine.h"
#include "state/game_manager.h"

extern char** environ;

namespace leap {
namespace {

using Clock = std::chrono::steady_clock;

Options options(std::vector<std::string> args) {
  Options o;
  std::string err;
  if (!parseCommandLine(args, o, err)) std::fprintf(stderr, "bench: %s\n", err.c_str());
  return o;
}

void freshGameState() {
  GameManager::ResetInstanceForTests();
  StaticStrings::ResetToDefaults();
}

// Frames after the first one, so the start-up is not part of the rate.
void simulate(benchmark::State& state, const std::vector<std::string>& args) {
  double gameSeconds = 0;
  for (auto _ : state) {
    freshGameState();
    Runner runner(options(args));
    Clock::time_point first, last;
    int64_t frames = 0;
    runner.onFrame = [&](Engine&, int64_t n) {
      last = Clock::now();
      if (n == 1) first = last;
      frames = n;
    };
    RunResult r = runner.run();
    if (r.exitCode != 0 || frames < 2) {
      state.SkipWithError(!r.error.empty() ? r.error.c_str()
                          : r.exitCode == 1 ? "the run ended without its --until event"
                                            : "the run stepped no frames");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(last - first).count());
    gameSeconds += static_cast<double>(frames - 1) / 60.0;
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_HeadlessDemo(benchmark::State& state) {
  simulate(state, {"--headless", "--scene", "Demo", "--frames", "1200"});
}
BENCHMARK(BM_HeadlessDemo)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeadlessLevel1(benchmark::State& state) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Engine::findDataDir() + "/scenes/GameScene.xml", ec)) {
    state.SkipWithError("no game scene in this build yet");
    return;
  }
  std::vector<std::string> args = {"--headless", "--level", "1", "--seconds", "60"};
  std::string script = std::string(LEAPLING_SOURCE_DATA_DIR) + "/../tests/fixtures/runner/scripts/level1.txt";
  if (std::filesystem::is_regular_file(script, ec)) args.insert(args.end(), {"--input", script});
  simulate(state, args);
}
BENCHMARK(BM_HeadlessLevel1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 1 played by the shipped route that the tests check, from the start to the flag (about 21 game seconds).
void BM_HeadlessLevel1ToTheFlag(benchmark::State& state) {
  std::error_code ec;
  const std::string script = std::string(LEAPLING_SOURCE_DATA_DIR) + "/../tests/fixtures/levels/level1.txt";
  if (!std::filesystem::is_regular_file(script, ec)) {
    state.SkipWithError("no route for level 1 in this tree");
    return;
  }
  simulate(state, {"--headless", "--level", "1", "--input", script, "--until", "flag"});
}
BENCHMARK(BM_HeadlessLevel1ToTheFlag)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the start of the run (arguments checked, engine and services made, first scene loaded) to the end of
// its first frame.
void BM_RunStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    freshGameState();
    Runner runner(options({"--headless", "--frames", "1"}));
    Clock::time_point begin = Clock::now(), first;
    runner.onFrame = [&](Engine&, int64_t) { first = Clock::now(); };
    RunResult r = runner.run();
    if (r.exitCode != 0) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(first - begin).count());
  }
}
BENCHMARK(BM_RunStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The built program started fresh for one headless frame, until it has exited: an upper bound of the time from
// process start to the first frame (it adds the dump-free shutdown).
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  std::error_code ec;
  std::string exe = (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "leapling").string();
  if (!std::filesystem::is_regular_file(exe, ec)) {
    state.SkipWithError("the leapling program is not beside the benchmark");
    return;
  }
  for (auto _ : state) {
    std::vector<std::string> args = {exe, "--headless", "--frames", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Clock::time_point begin = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    int st = 0;
    waitpid(pid, &st, 0);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace leap

BENCHMARK_MAIN();
