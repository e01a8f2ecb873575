// One scene of the game in the real window, for the window benchmark (scripts/bench/window.sh runs every scene
// under Xvfb with each renderer). The arguments after the benchmark's own are the game's: a scene or level, an
// input script played through a device (--input-via) and --frames, so every run steps the same frames.
//
//   bench_window_bench [--from SECONDS] [--label TEXT] GAME-ARGUMENTS...
//
// Frames before --from (game seconds; the script's own steps to reach the scene) are left out of the figures.
// Prints one line: the label, frames measured, the process's CPU per frame and as % of one core over the
// measured wall time (all threads: a GL driver's threads count too), the main thread's share, the frame time
// (the frame's own work, not the wait for its turn) at the median and the 99th percentile, and the peak and
// final resident memory. With --real-time among the game's arguments frames come at 60 a second, as a player
// sees them, so the CPU % compares with another game measured the same way. It reports; it never judges.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "harness/runner.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9; }

double processCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return seconds(t);
}

double threadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return seconds(t);
}

// Resident memory now, in MB (the second field of statm is in pages).
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

int usageError(const char* why) {
  std::fprintf(stderr, "bench_window_bench: %s\nusage: bench_window_bench [--from SECONDS] [--label TEXT] GAME-ARGUMENTS...\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  double from = 0;
  std::string label = "scene";
  while (!args.empty() && (args[0] == "--from" || args[0] == "--label")) {
    if (args.size() < 2) return usageError("--from and --label need a value");
    if (args[0] == "--from") {
      char* end = nullptr;
      from = std::strtod(args[1].c_str(), &end);
      if (end == args[1].c_str() || *end || from < 0) return usageError("--from: not a number of seconds");
    } else {
      label = args[1];
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  leap::Options o;
  std::string err;
  if (!leap::parseCommandLine(args, o, err)) {
    std::fprintf(stderr, "bench_window_bench: %s\n", err.c_str());
    return 2;
  }
  if (o.headless) return usageError("the window benchmark needs the window (leave out --headless)");
  if (!o.frames) return usageError("give the game --frames, so that every run steps the same frames");

  const int64_t firstMeasured = static_cast<int64_t>(from * 60.0 + 0.5);
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(std::max<int64_t>(*o.frames - firstMeasured, 0)));
  Clock::time_point frameStart, wallStart;
  double cpuStart = 0, mainCpuStart = 0;

  leap::Runner runner(o);
  runner.onFrameStart = [&](leap::Engine&, int64_t n) {
    frameStart = Clock::now();
    if (n == firstMeasured) {
      wallStart = frameStart;
      cpuStart = processCpu();
      mainCpuStart = threadCpu();
    }
  };
  runner.onFrame = [&](leap::Engine&, int64_t n) {
    if (n > firstMeasured) frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
  };
  leap::RunResult r = runner.run();
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  const double cpu = processCpu() - cpuStart, mainCpu = threadCpu() - mainCpuStart;
  if (r.exitCode == 2) {
    std::fprintf(stderr, "bench_window_bench: %s\n", r.error.c_str());
    return 2;
  }
  if (frameMs.empty()) return usageError("no frame was measured (is --from past --frames?)");

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double n = static_cast<double>(frameMs.size());
  std::printf("%s frames=%zu cpu_ms_per_frame=%.2f cpu_pct=%.1f main_pct=%.1f p50_ms=%.2f p99_ms=%.2f peak_rss_mb=%.1f end_rss_mb=%.1f\n",
              label.c_str(), frameMs.size(), cpu * 1000.0 / n, 100.0 * cpu / wall, 100.0 * mainCpu / wall,
              percentile(frameMs, 0.5), percentile(frameMs, 0.99), static_cast<double>(usage.ru_maxrss) / 1024.0,
              residentMb());
  return 0;
}
