// The game's own parts of the state dump, on level 1 of the real data: the hero's shown sprite as
// "frameSet:index" and the HUD's bars and open panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/shipped_game.h"

namespace leap::test {
namespace {

class GameDumpSections : public ShippedGameTest<> {
 protected:
  // Level 1 with the runner fixtures' walk script (walk, two jumps, Escape at 2 s, Escape again at 3.2 s).
  std::string dumpAt(double seconds) {
    RunResult r = run({"--level", "1", "--input", std::string(LEAPLING_TEST_FIXTURES) + "/runner/scripts/walk.txt",
                       "--seconds", std::to_string(seconds), "--dump", "-"});
    EXPECT_EQ(r.exitCode, 0) << r.error;
    return r.dump;
  }
  // The value of the first member `key` after the member `after` (a section's name), as JSON text.
  static std::string member(const std::string& dump, const std::string& key, const std::string& after = "") {
    size_t at = dump.find("\"" + key + "\":", after.empty() ? 0 : dump.find("\"" + after + "\":"));
    if (at == std::string::npos) return {};
    at += key.size() + 3;
    size_t end = dump.find_first_of(",}]", dump[at] == '"' ? dump.find('"', at + 1) : at);
    return dump.substr(at, end - at);
  }
};

TEST_F(GameDumpSections, TheHeroShowsAFrameSetAndIndex) {
  // At 0.3 s he walks on the ground; at 0.7 s he is in the air from the jump at 0.5 s.
  const std::string walking = member(dumpAt(0.3), "sprite", "player"),
                    jumping = member(dumpAt(0.7), "sprite", "player");
  EXPECT_EQ(walking.rfind("\"walkFrames:", 0), 0u) << walking;
  EXPECT_EQ(jumping, "\"jumpFrames:0\"");
}

TEST_F(GameDumpSections, TheHudShowsItsBarsAndTheOpenPanels) {
  const std::string playing = dumpAt(1.5), paused = dumpAt(2.5), resumed = dumpAt(3.5);
  // Nothing is open while playing; Escape opens the pause panel and Escape again closes it.
  EXPECT_NE(playing.find("\"openPanels\":[]"), std::string::npos);
  EXPECT_NE(paused.find("\"openPanels\":[\"PauseGUI\"]"), std::string::npos) << paused.substr(0, 400);
  EXPECT_NE(resumed.find("\"openPanels\":[]"), std::string::npos);
  // The time bar runs down from full; the score bar grows from nothing.
  const float time = std::stof(member(playing, "time", "hud"));
  EXPECT_GT(time, 0.9f);
  EXPECT_LT(time, 1.0f);
  EXPECT_GE(std::stof(member(playing, "score", "hud")), 0.0f);
  EXPECT_EQ(member(playing, "hudShown", "hud"), "true");
}

}  // namespace
}  // namespace leap::test
