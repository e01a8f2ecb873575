// The weapon counters' effects in the game's HUD: "WeaponseNotEnoughEffects" flashes a counter red while it
// shakes, "WeaponseEncreaseEffects" pulses it green; both run about half a second and leave the counter as it
// was, so a counter pressed again and again never stays tinted, moved or swollen.
#include <gtest/gtest.h>

#include "hud_env.h"
#include "platform/render/animator.h"
#include "platform/ui/all.h"

namespace leap::test {
namespace {

TEST(WeaponCounterEffects, EachCounterFlashesAndComesBackAsItWas) {
  struct Case {
    const char* state;
    bool red;       // else green
    double peak;    // seconds in, when the tint is strongest
  };
  for (Case c : {Case{"WeaponseNotEnoughEffects", true, 0.125}, Case{"WeaponseEncreaseEffects", false, 0.3}}) {
    for (const char* tag : {"FlameVal", "LeaserVal", "BombVal", "BulletVal"}) {
      SCOPED_TRACE(std::string(c.state) + " on " + tag);
      HudEnv env;
      ASSERT_TRUE(env.load()) << env.setupError;
      env.tw.frames(1);
      Entity* value = env.world().findWithTag(tag);
      ASSERT_NE(value, nullptr);
      Entity* counter = value->parent();
      auto* anim = counter->getComponent<Animator>();
      auto* img = counter->getComponent<Image>();
      auto* txt = value->getComponent<Text>();
      ASSERT_TRUE(anim && img && txt);
      const Color img0 = img->color, txt0 = txt->color;
      const Vec3 pos0 = counter->localPosition(), scale0 = counter->localScale();

      anim->playFromStart(c.state);
      env.tw.seconds(c.peak);
      const Color mid = txt->color;
      if (c.red) {
        EXPECT_LT(mid.g, 0.6f * txt0.g);
        EXPECT_GT(mid.r, 0.9f * txt0.r);
      } else {
        EXPECT_LT(mid.r, 0.6f * txt0.r);
        EXPECT_GT(mid.g, 0.9f * txt0.g);
      }
      EXPECT_GT(counter->localScale().x, scale0.x) << "swells";

      env.tw.seconds(0.7 - c.peak);
      EXPECT_TRUE(anim->finished());
      EXPECT_EQ(img->color, img0);
      EXPECT_EQ(txt->color, txt0);
      EXPECT_NEAR(counter->localPosition().x, pos0.x, 1e-4);
      EXPECT_NEAR(counter->localPosition().y, pos0.y, 1e-4);
      EXPECT_NEAR(counter->localScale().x, scale0.x, 1e-4);
    }
  }
}

}  // namespace
}  // namespace leap::test
