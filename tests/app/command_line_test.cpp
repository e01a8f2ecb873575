// The command line: the runner's contract forms parse into their options, and every bad form is refused with
// one line naming the argument.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace leap {
namespace {

// Parses into a fresh Options each time, so nothing carries over from an earlier call. The check
// is non-fatal: when the result differs from ok, the test fails with the parser's message but the
// options are still returned.
Options parse(std::vector<std::string> args, bool ok = true) {
  Options o;
  std::string err;
  EXPECT_EQ(parseCommandLine(args, o, err), ok) << err;
  return o;
}

TEST(CommandLine, ReadsTheRunnerForms) {
  Options o = parse({"--headless", "--level", "12", "--input", "s.txt", "--seed", "7", "--save-dir", "/tmp/x",
                     "--seconds", "2.5", "--until", "scene:MenuScene", "--dump", "-"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.level, 12);
  EXPECT_EQ(o.input, "s.txt");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.saveDir, "/tmp/x");
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.until, "scene:MenuScene");
  EXPECT_EQ(o.dump, "-");

  // Recording is accepted here because --headless is absent; the table of bad forms below has the
  // same option refused once the two are combined.
  o = parse({"--map", "maps/a.tmx", "--record", "out.txt"});
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.map, "maps/a.tmx");
  EXPECT_EQ(o.record, "out.txt");

  // Zero is a valid frame count, whereas -1 is refused below. A frame limit and --until may also
  // stand together, unlike --frames with --seconds.
  o = parse({"--headless", "--frames", "0", "--until", "death"});
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.until, "death");
}

TEST(CommandLine, BadFormsNameTheArgument) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is the start of the expected error, not all of it. The level rows sit just
  // outside the accepted range: 0 and 81 fail, while 12 parses above. The row with control bytes
  // expects them spelled out as visible text, \x1B and \x07, and the ten-million-character
  // argument must be echoed only in part.
  const Case cases[] = {
      {{"--level", "0"}, "--level 0: not a level number"},
      {{"--level", "81"}, "--level 81: not a level number"},
      {{"--level"}, "--level: a value is missing"},
      {{"--level", "--headless"}, "--level: a value is missing"},
      {{"--level", "1", "--map", "a.tmx"}, "--level and --map: give one of them"},
      {{"--map", "a.tmx", "--scene", "Demo"}, "--map and --scene: give one of them"},
      {{"--frames", "-1"}, "--frames -1: not a number of frames"},
      {{"--frames", "1", "--seconds", "1"}, "--frames and --seconds: give one of them"},
      {{"--seconds", "inf"}, "--seconds inf: not a number of seconds"},
      {{"--seed", "x"}, "--seed x: not a whole number"},
      {{"--until", "win"}, "--until win: expected flag, death or scene:NAME"},
      {{"--until", "scene:"}, "--until scene: needs a scene name"},
      {{"--headless", "--record", "r.txt"}, "--record: recording needs the window"},
      {{"--record", "r.txt", "--input", "s.txt"}, "--record and --input: give one of them"},
      {{"--input", "s.txt", "--input-via", "joystick"}, "--input-via joystick: not a device (keyboard, gamepad or touch)"},
      {{"--input-via", "touch"}, "--input-via touch: give the script to play with --input"},
      {{"--headless", "--input", "s.txt", "--input-via", "gamepad"}, "--input-via gamepad: devices need the window"},
      {{"--bogus"}, "--bogus: unknown option"},
      {{"--seconds", "1e300"}, "--seconds 1e300: not a number of seconds"},
      {{"--seconds", "31622401"}, "--seconds 31622401: not a number of seconds"},
      {{"--save-dir", ""}, "--save-dir: the value is empty"},
      {{"--scene", ""}, "--scene: the value is empty"},
      {{"--level", "\x1b]0;x\x07"}, "--level \\x1B]0;x\\x07: not a level number"},
      {{std::string(10'000'000, 'k')}, "kkkk"},
  };
  for (const auto& c : cases) {
    Options o;
    std::string err;
    EXPECT_FALSE(parseCommandLine(c.args, o, err)) << c.message;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and the error may go on after the expected text.
    EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    // The limit matters for the ten-million-character row, whose argument would otherwise be
    // repeated whole in the error.
    EXPECT_LT(err.size(), 300u) << "outside text is shortened";
  }
}

}  // namespace
}  // namespace leap
