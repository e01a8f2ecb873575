// The map check: what the level builder would find wrong with a map, for map authors.
#include "level/map_check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "level/level_env.h"

namespace leap {
namespace {

// The check prefixes its messages with the path it was given, so tests build their expected texts
// from this same string.
std::string fixture(const std::string& name) { return test::levelFixtures() + "/maps/" + name; }

// The status is 0 when no map has an error, even with warnings, 1 when at least one has, and 2
// when no files are given.
struct CheckRun {
  int status;
  std::string out;
};
CheckRun check(std::vector<std::string> files) {
  std::ostringstream s;
  int status = runMapCheck(files, s);
  return {status, s.str()};
}
int count(const std::string& text, const std::string& needle) {
  int n = 0;
  // Restarts one character after each hit, so overlapping matches count too: "aa" occurs twice in
  // "aaa".
  for (auto p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
  return n;
}

TEST(MapCheck, AGoodMapPassesWithWarningsForWhatTheBuilderSkips) {
  CheckRun r = check({fixture("level_csv.tmx")});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count(r.out, "error: "), 0) << r.out;
  for (const char* w : {"\"dragon\"", "boss number (property \"2\") \"9\"", "\"xyz\"", "\"banana\"", "\"foo\""})
    EXPECT_NE(r.out.find(w), std::string::npos) << w << "\n" << r.out;
  // One warning for each of the five texts above; the exact count catches extra warnings that the
  // searches would miss.
  EXPECT_EQ(count(r.out, "warning: "), 5) << r.out;
  EXPECT_NE(r.out.find("1 map checked: 0 errors in 0 maps, 5 warnings"), std::string::npos) << r.out;
}

TEST(MapCheck, EveryProblemOfABadMapIsListed) {
  CheckRun r = check({fixture("bad_data.tmx"), fixture("no_player.tmx"), fixture("score.tmx")});
  EXPECT_EQ(r.status, 1);
  const std::string bad = fixture("bad_data.tmx") + ": ";
  for (const char* e : {"layer 'player': the layer holds no object",
                        "layer 'destroyable_blocks', object 2 at (6, 6): property \"1\" (the block's look) is \"abc\"",
                        "layer 'platform_horizontal', object 3 at (8, 5): property \"1\"", "layer 'trap', object 4"})
    EXPECT_NE(r.out.find("error: " + bad + e), std::string::npos) << e << "\n" << r.out;
  EXPECT_NE(r.out.find("error: " + fixture("no_player.tmx") + ": layer 'enemies': the map has no 'player' layer"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("no object of kind \"isHiddenBonus\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(fixture("score.tmx")), std::string::npos) << "a clean map prints nothing";
  // Four errors come from bad_data.tmx and one from no_player.tmx; score.tmx adds to the number of
  // maps checked but not to the errors.
  EXPECT_NE(r.out.find("3 maps checked: 5 errors in 2 maps, 1 warning"), std::string::npos) << r.out;
}

TEST(MapCheck, UnreadableMapsAndNoFiles) {
  CheckRun r = check({fixture("broken_truncated.tmx"), fixture("broken_tileset.tmx"), fixture("absent.tmx")});
  EXPECT_EQ(r.status, 1);
  // Each unreadable map counts as one error and does not stop the run, so the maps after it are
  // still tried.
  EXPECT_EQ(count(r.out, "error: "), 3) << r.out;
  EXPECT_NE(r.out.find("missing.tsx"), std::string::npos) << r.out;
  EXPECT_EQ(check({}).status, 2);
}

// The builder reports the same errors the check lists, naming the map as the game names it.
TEST(MapCheck, BuilderReportsWhatTheCheckFinds) {
  test::LevelEnv env;
  // Building runs the first frame, in which the builder reads the map and logs its errors; the log
  // has to be read after this.
  ASSERT_TRUE(env.build({"bad_data.tmx"}));
  const std::vector<std::string> logged = env.errors();
  int checked = 0;
  for (const MapProblem& p : checkMapFile(fixture("bad_data.tmx"))) {
    if (p.severity != MapProblem::Error) continue;
    ++checked;
    // The check names the map by its full path and the builder by "maps/bad_data.tmx", so the path
    // is cut off and only the rest is compared.
    std::string text = p.text.substr(fixture("bad_data.tmx").size());  // ": layer ..."
    bool found = false;
    for (auto& l : logged) found = found || l == "error: maps/bad_data.tmx" + text;
    EXPECT_TRUE(found) << text;
  }
  // Without this count the test would pass if the check found no errors at all, as the loop would
  // compare nothing.
  EXPECT_EQ(checked, 4);
}

TEST(MapList, NamesAndRanges) {
  MapList l;
  std::string err;
  ASSERT_TRUE(MapList::parse("level{1..3}.tmx; bonus/extra.tmx", l, err)) << err;
  EXPECT_EQ(l.files, (std::vector<std::string>{"level1.tmx", "level2.tmx", "level3.tmx", "bonus/extra.tmx"}));
  // Empty text is valid and gives an empty list; the four names parsed before must be gone from
  // the reused list.
  ASSERT_TRUE(MapList::parse("", l, err));
  EXPECT_EQ(l.size(), 0u);
  // Refused are paths that climb out of the folder, even after first going down into one, absolute
  // paths, and ranges that run backwards, lack an end or are too long.
  for (const char* bad : {"../secret.tmx", "/etc/passwd", "a/../../b.tmx", "level{3..1}.tmx", "level{1..}.tmx",
                          "level{1..99999}.tmx"})
    EXPECT_FALSE(MapList::parse(bad, l, err)) << bad;
}

TEST(MapList, ReadsOnlyInsideTheDataFolder) {
  MapList l;
  // Set directly, since parse refuses names that climb like the second one; this way read's own
  // check is tested.
  l.files = {"score.tmx", "../tilesets/ground.tsx"};
  std::string text, label, err;
  const std::string data = test::levelFixtures();
  ASSERT_TRUE(l.read(0, data, "maps", text, label, err)) << err;
  EXPECT_EQ(label, "maps/score.tmx");
  EXPECT_NE(text.find("<map"), std::string::npos);
  EXPECT_TRUE(l.read(1, data, "maps", text, label, err)) << "inside the data folder still";
  // The same entry fails once the root is the maps folder itself, because ".." then steps outside
  // it.
  EXPECT_FALSE(l.read(1, data + "/maps", "", text, label, err));
  EXPECT_NE(err.find("leaves"), std::string::npos) << err;
  // Entries are numbered from 0, so 2 is just past the end of this list of two.
  EXPECT_FALSE(l.read(2, data, "maps", text, label, err));
  EXPECT_NE(err.find("no map number 2"), std::string::npos) << err;
}

}  // namespace
}  // namespace leap
