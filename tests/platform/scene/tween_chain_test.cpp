// Tweens that end on the frame their time is reached, so that a chain of tweens (each started by the previous
// one's completion) lasts the sum of its durations instead of drifting a frame per link.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

class ChainLink final : public ComponentT<ChainLink> {
 public:
  LEAP_TYPE(ChainLink)
  int links = 0;
  double endedAt = -1;
  static void describe(TypeBuilder<ChainLink>& t) { t.op("Next", &ChainLink::Next); }
  void Next(int i) {
    if (i == 16) {
      endedAt = world().time().time;
      return;
    }
    ++links;
    TweenParams p;
    p.time = 0.1f;
    p.onComplete = "Next";
    p.onCompleteParams = i + 1;
    world().tweens().moveX(&entity(), static_cast<float>(i), p);
  }
};

TEST(TweenChain, SixteenLinksOfATenthLastOnePointSixSeconds) {
  for (float dt : {0.02f, 1.0f / 60.0f}) {
    SCOPED_TRACE(dt);
    test::TestWorld tw;
    Entity* e = tw.world->create("Blinker");
    auto* c = e->addComponent<ChainLink>();
    c->Next(0);
    for (int i = 0; i < 200 && c->endedAt < 0; ++i) tw.world->frame(dt);
    EXPECT_EQ(c->links, 16);
    EXPECT_NEAR(c->endedAt, 1.6, dt * 1.01);
  }
}

}  // namespace
}  // namespace leap
