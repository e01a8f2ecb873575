// The built program as scripts and tests call it: exit statuses, the one error line on stderr, and dumps that
// are the same byte for byte when the arguments and the seed are.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/device/prefs.h"
#include "support/test_world.h"

extern char** environ;

namespace leap::test {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class RunnerBinary : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Runs the program with these arguments (without a shell) and waits for it.
  Outcome run(std::vector<std::string> args, char** env = environ) {
    args.insert(args.begin(), LEAPLING_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string outPath = dir + "/stdout", errPath = dir + "/stderr";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome o;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return o;
    }
    int st = 0;
    waitpid(pid, &st, 0);
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    o.out = slurp(outPath);
    o.err = slurp(errPath);
    return o;
  }
  // A data folder with one plain scene, "Start".
  std::string data() {
    std::string d = dir + "/data";
    std::filesystem::create_directories(d + "/scenes");
    std::ofstream(d + "/scenes/Start.xml")
        << "<scene><entity name=\"Ground\" tag=\"Physics\" position=\"0 -2 0\"><BoxCollider2D size=\"20 1\"/>"
           "</entity><entity name=\"Crate\" position=\"0 3 0\"><Rigidbody2D/><BoxCollider2D/></entity></scene>";
    return d;
  }

  std::string dir = freshDir("runner-bin");
  std::string fixtures = LEAPLING_TEST_FIXTURES;
};

TEST_F(RunnerBinary, ExitStatusesAndTheirErrorLine) {
  std::string d = data();
  std::string bad = fixtures + "/runner/scripts/bad_line3.txt";
  std::string waits = d + "/waits.txt";
  std::ofstream(waits) << "0 tap Space\nx>=3 tap Space\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // all of stderr
  };
  const Case cases[] = {
      {{"--scene", "Start", "--frames", "5"}, 0, ""},
      {{"--scene", "Start", "--frames", "5", "--until", "flag"}, 1, ""},
      {{"--scene", "Start", "--frames", "5", "--until", "scene:Start"}, 1, ""},
      {{"--scene", "Start", "--input", bad},
       2,
       "leapling: " + bad + ":3: unknown key 'Jump' (keys: Left, Right, Down, Space, X, Z, C, V, B, Escape...)\n"},
      // A route that waits for a hero that never comes says which line it was waiting at.
      {{"--scene", "Start", "--frames", "5", "--until", "flag", "--input", waits},
       1,
       "leapling: --until flag not reached; " + waits + ":2: waiting for 'x>=3' (there is no hero)\n"},
      {{"--frames", "x"}, 2, "leapling: --frames x: not a number of frames\n"},
      {{"--level", "1"}, 2, "leapling: --level 1: this build has no game scene yet (no scenes/GameScene.xml in " + d +
                                 ")\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--data", d};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome o = run(args);
    EXPECT_EQ(o.status, c.status) << c.args.back() << " " << o.err;
    EXPECT_EQ(o.err, c.err);
  }
  // A scene that does not load: its error, once.
  std::ofstream(d + "/scenes/Broken.xml") << "<scene><entity name=\"A\"><NoSuchComponent/></entity></scene>";
  Outcome o = run({"--headless", "--data", d, "--scene", "Broken"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("Broken.xml"), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

// Failures of the machine around the game: each is exit 2 with one line that says what is wrong.
TEST_F(RunnerBinary, NoDisplayABusySaveFolderAndABadSaveFolderAreOneLineEach) {
  std::string d = data();
  // A window run with no display at all (and no video driver asked for by name).
  std::vector<std::string> kept;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0)
      kept.push_back(v);
  }
  std::vector<char*> env;
  for (auto& v : kept) env.push_back(v.data());
  env.push_back(nullptr);
  Outcome o = run({"--data", d, "--scene", "Start", "--seconds", "1", "--save-dir", dir + "/save"}, env.data());
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("no display to open the window on"), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;

  // A save folder that is a file: said once, not once by the store and again by the program.
  std::ofstream(dir + "/plain") << "x";
  o = run({"--headless", "--data", d, "--scene", "Start", "--frames", "1", "--save-dir", dir + "/plain"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find(dir + "/plain"), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;

  // A save folder another copy has open: refused, and what that copy saved is untouched.
  std::string save = dir + "/shared";
  std::string err;
  {
    auto other = Prefs::open(save, nullptr, &err);
    ASSERT_TRUE(other) << err;
    other->setInt("COINS", 42);
    o = run({"--headless", "--data", d, "--scene", "Start", "--frames", "1", "--save-dir", save});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("another copy of the game is using the save folder"), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  auto again = Prefs::open(save, nullptr, &err);
  ASSERT_TRUE(again) << err;
  EXPECT_EQ(again->getInt("COINS"), 42);
}

TEST_F(RunnerBinary, TheSameArgumentsGiveTheSameDumpByteForByte) {
  std::string d = data();
  std::vector<std::string> args = {"--headless", "--data", d, "--scene", "Start", "--seed", "3", "--input",
                                   fixtures + "/runner/scripts/walk.txt", "--seconds", "4", "--dump", "-"};
  Outcome a = run(args), b = run(args);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.out.rfind("{\"scene\":\"Start\",\"frame\":240,", 0), 0u) << a.out.substr(0, 100);
  // The crate fell onto the ground (its top at -1.5): the dump shows the stepped physics.
  EXPECT_NE(a.out.find("{\"name\":\"Crate\",\"tag\":\"Untagged\",\"x\":0,\"y\":-0.98"), std::string::npos);
  args.back() = dir + "/dump.json";
  Outcome c = run(args);
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(slurp(dir + "/dump.json"), a.out);
}

TEST_F(RunnerBinary, TheGamesOwnStartRepeatsExactly) {
  std::vector<std::string> args = {"--headless", "--seconds", "2", "--dump", "-"};
  Outcome a = run(args), b = run(args);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out.rfind("{\"scene\":", 0), 0u);
  EXPECT_EQ(a.out, b.out);
}

}  // namespace
}  // namespace leap::test
