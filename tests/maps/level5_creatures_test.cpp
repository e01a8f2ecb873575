// Level 5 is where every creature of the game shows itself: each kind's template is built into the level, the
// water kinds in its grotto (right of the bonus marker) and the others on the course, and the ghost waits above
// the view.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "support/shipped_game.h"

namespace leap::test {
namespace {

class Level5Creatures : public ShippedGameTest<::testing::Test> {};

TEST_F(Level5Creatures, EveryKindIsBuiltWhereItLives) {
  struct Seen {
    int count = 0;
    bool inGrotto = false, onCourse = false;
    float highest = -1e9f;
  };
  std::map<std::string, Seen> seen;
  float bonusX = 0;
  // The level as it stands after its second frame.
  auto watch = [&](Engine& engine, int64_t) {
    seen.clear();
    bonusX = GameManager::Instance().bonusMapPosition;
    for (Entity* e : engine.world().findAllWithTag("Enemy")) {
      std::string name = e->name;
      if (const auto cut = name.find("(Clone)"); cut != std::string::npos) name.resize(cut);
      Seen& s = seen[name];
      s.count++;
      (e->position().x > bonusX ? s.inGrotto : s.onCourse) = true;
      s.highest = std::max(s.highest, e->position().y);
    }
  };
  RunResult r = run({"--level", "5", "--frames", "2"}, watch);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  ASSERT_GT(bonusX, 0) << "level 5 has a bonus area";
  for (const char* land : {"Bee", "Bird", "VerticalBird", "Frog", "Cactus", "Spider", "FlyingFish", "Ghost"}) {
    SCOPED_TRACE(land);
    EXPECT_GE(seen[land].count, 1);
    EXPECT_FALSE(seen[land].inGrotto);
  }
  for (const char* water : {"Octopus", "SeaBomb", "SeaFish"}) {
    SCOPED_TRACE(water);
    EXPECT_GE(seen[water].count, 1);
    EXPECT_FALSE(seen[water].onCourse) << "water kinds live in the water area";
  }
  // The ghost waits above the top of the view (y 2.5).
  EXPECT_GT(seen["Ghost"].highest, 2.5f);
}

}  // namespace
}  // namespace leap::test
