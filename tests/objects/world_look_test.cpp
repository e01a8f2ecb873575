// Platforms drawn in the look of their level's world.
#include "objects/world_look.h"

#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "platform_world.h"
#include "state/game_manager.h"

namespace leap {
namespace {

using test::PlatformWorld;

TEST(WorldLook, EachLevelTakesItsWorldsFramesAsTheBackgroundsSplitThem) {
  // The cases sit on both sides of each change: 19, 20 and 21 give three different prefixes. Level
  // 10 and the multiples of 20 up to 80 take "c_", while 0 and 81 fall back to the plain look.
  const struct {
    int level;
    const char* prefix;
  } cases[] = {{1, ""},     {9, ""},      {10, "c_"},   {19, ""},   {20, "c_"}, {21, "w2_"}, {39, "w2_"},
               {40, "c_"},  {41, "w3_"},  {60, "c_"},   {61, "w4_"}, {79, "w4_"}, {80, "c_"},  {81, ""},
               {0, ""}};
  for (const auto& c : cases) EXPECT_EQ(WorldLook::prefixFor(c.level), c.prefix) << "level " << c.level;
}

TEST(WorldLook, EveryPlatformShowsItsWorldsLookOnEachPicture) {
  const char* platforms[] = {"PlatformHorizontal", "PlatformVertical", "PlatformZigZag", "PlatformVerticalMultiple",
                             "PlatformQuad",       "PlatformJoint",    "PlatformGravity"};
  for (int level : {1, 21, 41, 61, 30}) {
    for (const char* p : platforms) {
      SCOPED_TRACE(std::string(p) + " on level " + std::to_string(level));
      PlatformWorld w;
      // Set before the spawn, so that the platform already finds the level when it is made.
      GameManager::Instance().CurrentLevel = level;
      Entity* e = w.spawn(p, 0, 0);
      ASSERT_NE(e, nullptr);
      w.steps(1);
      const std::string want = "blocks/" + std::string(WorldLook::prefixFor(level)) + "platform_";
      int pictures = 0;
      for (SpriteRenderer* r : e->getComponentsInChildren<SpriteRenderer>(true)) {
        ASSERT_NE(r->sprite, nullptr);
        // rfind from position 0 matches only at the start of the name. On level 1 the wanted start
        // is "blocks/platform_", so "blocks/w2_platform_" would fail.
        EXPECT_EQ(r->sprite->name.rfind(want, 0), 0u) << r->sprite->name;
        ++pictures;
      }
      // Without this a platform with no renderer would pass, as the loop would check nothing.
      EXPECT_GE(pictures, 1);
    }
  }
}

}  // namespace
}  // namespace leap
