// The rising bubble: from wherever it is made it rises straight to the surface at y 15 at ten units a second
// and is gone when it gets there; it waits while the game is paused.
#include <gtest/gtest.h>

#include "objects/swim_bubble.h"
#include "platform/scene/ref.h"
#include "support/test_world.h"

namespace leap {
namespace {

struct BubbleWorld {
  test::TestWorld tw;
  Entity* tpl = nullptr;
  BubbleWorld() {
    tw.write("templates/Bubble.xml", R"(<template><entity name="Bubble"><SwimBubble/></entity></template>)");
    std::string err;
    tpl = tw.world->loadTemplate("Bubble", &err);
    EXPECT_NE(tpl, nullptr) << err;
  }
  Ref<Entity> make(Vec3 at) { return tw.world->instantiate(*tpl, at, Quat{}); }
};

TEST(SwimBubble, RisesToTheSurfaceAtTenUnitsASecondAndIsGoneThere) {
  struct Case {
    float startY;
    double seconds;  // to the surface
  };
  for (Case c : {Case{5, 1}, Case{-5, 2}, Case{14.5f, 0.05}}) {
    SCOPED_TRACE(c.startY);
    BubbleWorld w;
    ASSERT_NE(w.tpl, nullptr);
    Ref<Entity> b = w.make({3, c.startY, 0});
    w.tw.seconds(c.seconds / 2);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->position().y, c.startY + (15 - c.startY) / 2, 0.2);
    EXPECT_EQ(b->position().x, 3) << "straight up";
    w.tw.seconds(c.seconds / 2 - 0.04);
    ASSERT_TRUE(b) << "still rising just before the surface";
    w.tw.seconds(0.06);
    EXPECT_FALSE(b) << "burst at the surface";
  }
}

TEST(SwimBubble, MadeAtOrAboveTheSurfaceBurstsAtOnce) {
  for (float y : {15.0f, 22.0f}) {
    SCOPED_TRACE(y);
    BubbleWorld w;
    ASSERT_NE(w.tpl, nullptr);
    Ref<Entity> b = w.make({0, y, 0});
    w.tw.frames(2);
    EXPECT_FALSE(b);
  }
}

TEST(SwimBubble, WaitsWhileTheGameIsPaused) {
  BubbleWorld w;
  ASSERT_NE(w.tpl, nullptr);
  Ref<Entity> b = w.make({0, 10, 0});
  w.tw.frames(6);
  const float y = b->position().y;
  w.tw.world->setTimeScale(0);
  w.tw.frames(120);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->position().y, y);
  w.tw.world->setTimeScale(1);
  w.tw.seconds(0.6);
  EXPECT_FALSE(b);
}

}  // namespace
}  // namespace leap
