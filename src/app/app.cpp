/*
 * Turns the command line into one run and its exit code: 2 for arguments that do not parse, 0 for
 * help or version, otherwise the runner's own.
 */
#include "app/app.h"

#include <cstdio>

#include "app/command_line.h"
#include "harness/runner.h"
#include "platform/engine.h"

namespace leap {

int runApp(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options o;
  std::string err;
  if (!parseCommandLine(args, o, err)) {
    std::fprintf(stderr, "leapling: %s\n", err.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts("leapling 0.1");
    std::printf("data: %s\n", (o.dataDir.empty() ? Engine::findDataDir() : o.dataDir).c_str());
    return 0;
  }

  Runner runner(o);
  RunResult r = runner.run();
  // "-" sends the dump to standard output, while errors go to standard error and stay out of it.
  if (o.dump == "-" && !r.dump.empty()) {
    std::fwrite(r.dump.data(), 1, r.dump.size(), stdout);
    std::fflush(stdout);
  }
  if (!r.error.empty() && !r.errorLogged) std::fprintf(stderr, "leapling: %s\n", r.error.c_str());
  return r.exitCode;
}

}  // namespace leap
