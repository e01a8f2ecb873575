// Reading input scripts: every form of line, the checks that catch a broken script with its file and line, and
// the written form the recorder uses reading back as the same events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/input_script.h"
#include "support/test_world.h"

namespace leap {
namespace {

TEST(InputScript, ReadsEveryKindOfLine) {
  InputScript s;
  std::string err;
  ASSERT_TRUE(InputScript::parse("\xEF\xBB\xBF# a whole comment line, after a byte-order mark\n"
                                 "\n"
                                 "0 down Right   # held from the start\n"
                                 "0.5\ttap Space\r\n"
                                 "1.25 up Right\n"
                                 "2 down @DPad 40 -10.5\n"
                                 "2.1 drag @DPad -40 0\n"
                                 "2.2 up @DPad\n"
                                 "3 tap @\"Play Button\" # quoted\n"
                                 "3 tap @Canvas/Menu/Play\n"
                                 "4 pause\n"
                                 "5 resume",
                                 "s.txt", s, err))
      << err;
  // Twelve lines give ten events, since the comment and the blank line yield none. The checks
  // below index into the list, so a wrong count has to stop the test.
  ASSERT_EQ(s.events.size(), 10u);
  const auto& e = s.events;
  EXPECT_EQ(e[0].action, ScriptEvent::Down);
  EXPECT_EQ(e[0].key, Key::Right);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].action, ScriptEvent::Tap);
  // This line has a tab between its fields and ends in a carriage return; neither may become part
  // of the key's name.
  EXPECT_EQ(e[1].key, Key::Space);
  EXPECT_DOUBLE_EQ(e[2].time, 1.25);
  EXPECT_EQ(e[3].element, "DPad");
  EXPECT_TRUE(e[3].hasPoint);
  EXPECT_EQ(e[3].point, (Vec2{40, -10.5f}));
  EXPECT_EQ(e[4].action, ScriptEvent::Drag);
  EXPECT_EQ(e[4].point, (Vec2{-40, 0}));
  // A point is optional when a pointer is lifted, and its absence is kept apart from a point at
  // (0, 0).
  EXPECT_FALSE(e[5].hasPoint);
  EXPECT_EQ(e[6].element, "Play Button");
  // Shares the time 3 with the tap before it: equal times are allowed, only going back is an
  // error.
  EXPECT_EQ(e[7].element, "Canvas/Menu/Play");
  EXPECT_EQ(e[8].action, ScriptEvent::Pause);
  EXPECT_EQ(e[9].action, ScriptEvent::Resume);
  // The last line has no line break and must still be read.
  EXPECT_EQ(e[9].line, 12);
}

TEST(InputScript, ReadsDelaysAndWaitsForTheHero) {
  InputScript s;
  std::string err;
  ASSERT_TRUE(InputScript::parse("2 down Right\n"
                                 "x>=35.5 down Space\n"
                                 "+0.12 up Space\n"
                                 "x<=-3 up Right\n"
                                 "y>=+1.5 tap X\n"
                                 "y<=-7.25 tap Z\n"
                                 "2.5 tap C # a clock time follows waits: it need only be after the last clock time\n",
                                 "w.txt", s, err))
      << err;
  ASSERT_EQ(s.events.size(), 7u);
  // The two tables run side by side over the first six events. The number lands in the same field
  // whichever form is used, so `when` decides whether it is a clock time, a delay or a coordinate.
  const ScriptEvent::When when[] = {ScriptEvent::At,       ScriptEvent::XAtLeast, ScriptEvent::After,
                                    ScriptEvent::XAtMost,  ScriptEvent::YAtLeast, ScriptEvent::YAtMost};
  const double value[] = {2, 35.5, 0.12, -3, 1.5, -7.25};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(s.events[i].when, when[i]) << i;
    EXPECT_DOUBLE_EQ(s.events[i].time, value[i]) << i;
  }
  // Only the coordinate forms wait for the hero; a clock time and a delay both pass without him.
  EXPECT_FALSE(s.events[0].waitsForHero());
  EXPECT_FALSE(s.events[2].waitsForHero());
  EXPECT_TRUE(s.events[3].waitsForHero());
}

struct BadCase {
  const char* text;
  int line;
  const char* problem;  // part of the message
};

TEST(InputScript, BadLinesNameTheFileTheLineAndTheProblem) {
  // The cases go from broken times and targets to events that are wrong only in their order, such
  // as an `up` with nothing down. 31622401 is one second more than 366 days (366 * 86400 =
  // 31622400). A control character in a bad key has to appear in the message as a readable escape.
  const BadCase cases[] = {
      {"x down Left", 1, "not a time"},
      {"-1 down Left", 1, "not a time"},
      {"nan down Left", 1, "not a time"},
      {"1", 1, "action is missing"},
      {"1 press Left", 1, "unknown action 'press'"},
      {"1 down", 1, "target is missing"},
      {"1 down Lft", 1, "unknown key 'Lft'"},
      {"1 down Left Right", 1, "unexpected 'Right'"},
      {"1 drag Left", 1, "needs a UI element"},
      {"1 down @", 1, "needs an element name"},
      {"1 down @\"Play", 1, "not closed"},
      {"1 down @Pad 3", 1, "local point X Y or nothing"},
      {"1 down @Pad a b", 1, "is not a point"},
      {"1 down Left\n\n2 down Left", 3, "already down"},
      {"1 up Left", 1, "not down"},
      {"1 down @Pad\n2 drag @Pad", 2, "point X Y is missing"},
      {"1 drag @Pad 1 2", 1, "no pointer is down"},
      {"1 up @Pad", 1, "no pointer is down"},
      {"1 tap @Pad\n1 up @Pad", 2, "no pointer is down"},
      {"1 down @Pad\n2 tap @Pad", 2, "already down"},
      {"2 tap Space\n1 tap Space", 2, "before the previous event"},
      {"1 resume", 1, "not paused"},
      {"1 pause\n2 pause", 2, "already paused"},
      {"1 pause now", 1, "takes no target"},
      {"31622401 tap Space", 1, "not a time"},  // past a year: it could not be written back as it was read
      {"1e300 tap Space", 1, "not a time"},
      {"1 tap @Pad 1e300 0", 1, "is not a point"},  // beyond a float it would become infinite
      {"1 down \x1b[2J", 1, "unknown key '\\x1B[2J'"},
      {"x>= down Left", 1, "expected a coordinate after x>="},
      {"y<=up down Left", 1, "expected a coordinate after y<="},
      {"x>=1e300 down Left", 1, "expected a coordinate"},
      {"x=>3 down Left", 1, "not a time"},
      {"z>=3 down Left", 1, "not a time"},
      {"+ down Left", 1, "not a delay"},
      {"+-1 down Left", 1, "not a delay"},
      {"++1 down Left", 1, "not a delay"},
      {"+31622401 down Left", 1, "not a delay"},
      {"3 tap Space\nx>=1 tap Space\n2 tap Space", 3, "before the previous event"},
  };
  for (const auto& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(InputScript::parse(c.text, "bad.txt", s, err)) << c.text;
    std::string where = "bad.txt:" + std::to_string(c.line) + ": ";
    // rfind from position 0 asks whether the message starts with the place, for example
    // "bad.txt:3: ", and not merely whether it contains it.
    EXPECT_EQ(err.rfind(where, 0), 0u) << c.text << " -> " << err;
    EXPECT_NE(err.find(c.problem), std::string::npos) << c.text << " -> " << err;
  }
}

TEST(InputScript, WrittenEventsReadBackTheSame) {
  std::vector<ScriptEvent> events(6);
  // The fields are filled in the order time, action, key; the others keep their defaults.
  events[0] = {0.0166667, ScriptEvent::Down, Key::Left};
  events[1] = {0.5, ScriptEvent::Tap, Key::Escape};
  events[2].time = 1;
  events[2].element = "Play Button";
  events[2].action = ScriptEvent::Down;
  events[2].hasPoint = true;
  events[2].point = {-12.25f, 3};
  // The copy keeps the element, as a drag and the lift after it must name the pointer pressed
  // before, or the parser refuses them.
  events[3] = events[2];
  events[3].action = ScriptEvent::Drag;
  events[3].point = {100, 0.5f};
  events[4] = events[2];
  events[4].action = ScriptEvent::Up;
  // The copied point stays in the struct but no longer counts, so points are compared below only
  // where the event read back has one.
  events[4].hasPoint = false;
  events[5].time = 2;
  events[5].action = ScriptEvent::Pause;
  ScriptEvent after = events[1];
  // As a clock time 0.25 would be refused after the pause at 2; as a delay it is valid.
  after.time = 0.25;
  after.when = ScriptEvent::After;
  ScriptEvent wait = events[1];
  wait.time = -35.5;
  wait.when = ScriptEvent::XAtMost;
  events.push_back(after);
  events.push_back(wait);
  std::string text;
  // Every event becomes one line, so the events read back can be matched by index.
  for (auto& e : events) text += formatScriptEvent(e) + "\n";
  InputScript s;
  std::string err;
  ASSERT_TRUE(InputScript::parse(text, "rec.txt", s, err)) << err << "\n" << text;
  ASSERT_EQ(s.events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    // Times are written as decimal text, so one like 0.0166667 need only come back to within a
    // tenth of a millisecond.
    EXPECT_NEAR(s.events[i].time, events[i].time, 1e-4) << text;
    EXPECT_EQ(s.events[i].when, events[i].when) << text;
    EXPECT_EQ(s.events[i].action, events[i].action);
    EXPECT_EQ(s.events[i].key, events[i].key);
    EXPECT_EQ(s.events[i].element, events[i].element);
    // A drag is expected to have a point whatever its flag said, because the script form demands
    // one.
    EXPECT_EQ(s.events[i].hasPoint, events[i].hasPoint || events[i].action == ScriptEvent::Drag);
    if (s.events[i].hasPoint) {
      EXPECT_EQ(s.events[i].point, events[i].point);
    }
  }
  // A whole number is written without a decimal point, and a tiny negative one is rounded to plain
  // 0, without a minus sign.
  EXPECT_EQ(formatScriptNumber(2.0), "2");
  EXPECT_EQ(formatScriptNumber(-0.00001), "0");
}

TEST(InputScript, FilesThatCannotBeReadAreNamed) {
  InputScript s;
  std::string err;
  EXPECT_FALSE(InputScript::load("/nonexistent/leapling/script.txt", s, err));
  EXPECT_EQ(err, "/nonexistent/leapling/script.txt: no such script file");
  std::string dir = test::freshDir("script");
  // A folder exists but is no script, so loading it has to fail as well.
  EXPECT_FALSE(InputScript::load(dir, s, err));
  std::string path = dir + "/ok.txt";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // load() reads it.
  std::ofstream(path) << "0.5 tap Space\n1 pause\n";
  ASSERT_TRUE(InputScript::load(path, s, err)) << err;
  EXPECT_EQ(s.events.size(), 2u);
  // The place is the path as given to load() and the event's line, in the form the error messages
  // use.
  EXPECT_EQ(s.where(s.events[1]), path + ":2");
  std::filesystem::remove_all(dir);
  // The scripts other tests and the benchmark play.
  for (const char* name : {"walk.txt", "level1.txt"}) {
    // Loading checks the scripts in full, so a mistake in a shared script shows up here with its
    // line and not as an odd failure in the tests that play it.
    EXPECT_TRUE(InputScript::load(std::string(LEAPLING_TEST_FIXTURES) + "/runner/scripts/" + name, s, err)) << err;
    EXPECT_FALSE(s.events.empty()) << name;
  }
}

}  // namespace
}  // namespace leap
