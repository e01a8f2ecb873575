// Runner: one run of the game as the command line asks for it: the engine with its services, the first scene
// (the start-up scene, or the game scene for --level / --map), the input script or the recorder, the end
// conditions (--frames, --seconds, --until) and the state dump.
//
// Headless runs step frames of exactly 1/60 s, so the run's clock (script times, --seconds) is the frame count
// over 60, counted from the first scene's load, whatever the time scale: a paused game (time scale 0) still
// reaches the end of its run. Windowed runs count real frame times.
//
// Exit statuses: 0 the run reached its end (the limit, or the --until event), 1 --until was given and the run
// ended without it, 2 bad input (arguments, map, script, data), with one line naming the file or argument and
// the problem.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/command_line.h"

namespace leap {

class Engine;

struct RunResult {
  int exitCode = 0;
  std::string error;  // the one line for stderr (without "leapling: "), empty when there is none
  bool errorLogged = false;  // the log has already written `error` to stderr (a scene that failed to load)
  bool untilReached = false;
  int64_t frames = 0;  // frames stepped
  std::string dump;    // the state dump, when --dump was given
};

class Runner {
 public:
  // Frames of a headless run given no limit, and of one given only --until.
  static constexpr int64_t kDefaultFrames = 600;
  static constexpr int64_t kDefaultUntilFrames = 60 * 60 * 10;

  explicit Runner(Options options);

  // Called once the engine and the game's systems exist, before the first scene loads (tests add systems and
  // components here; the benchmark times the start-up).
  std::function<void(Engine&)> onSetup;
  // Called after every frame with the number of frames stepped so far.
  std::function<void(Engine&, int64_t)> onFrame;
  // Called just before each frame is stepped (after any wait for its time), with the frames stepped so far; the
  // window benchmark times each frame's own work from here to onFrame.
  std::function<void(Engine&, int64_t)> onFrameStart;

  // Everything, from the checks of the arguments to the dump. Does not print; the caller reports `error`.
  // The process-wide game state (GameManager, StaticStrings) is wired to this run's services while it runs and
  // unwired when it ends; it is not reset, just as in the game.
  RunResult run();

 private:
  bool check(RunResult& r);
  const Options o_;
};

}  // namespace leap
