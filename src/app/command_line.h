// The program's command line. Every option has a clear error for a bad value;
// an unknown option is an error too (exit status 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace leap {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool dev = false;  // developer switches (never on in normal play)
  std::string scene;  // first scene; empty = the game's start-up scene
  std::optional<int> level;
  std::string map;
  std::string input;   // input script
  std::string inputVia;  // "" straight into the game's input, or "keyboard", "gamepad", "touch" (window only)
  std::string record;  // record the played input into this script
  std::optional<uint64_t> seed;
  std::string saveDir;
  std::string dataDir;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::string until;
  std::string dump;
  std::string screenshot;  // PNG of the window when the run ends
  bool fullscreen = false;
  int windowWidth = 1280, windowHeight = 740;
  bool windowGiven = false;  // --window was given
  bool verbose = false;
  bool realTime = false;  // --input-via frames paced at 60 a second of the wall clock
};

// Fills `out`; on a bad command line returns false with one line in `err`
// naming the argument and the problem.
bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& err);
std::string usage();

}  // namespace leap
