// The menu's small screen helpers on a headless world: the decorative pictures that come alive one by one
// (MenuEffect, with the clouds' drift on the animator's clock) and the frame-rate read-out (FPSScript).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/render/animator.h"
#include "platform/ui/all.h"
#include "support/test_world.h"
#include "ui/fps_script.h"
#include "ui/menu_cloud_drift.h"
#include "ui/menu_effect.h"

namespace leap::test {
namespace {

// Builds small worlds by hand and steps them with known frame times, so that delays, drift and
// frame rates can be worked out beforehand. A picture is an Image and an Animator run by
// MenuEffect, which hides it, waits, then shows it and plays its state at a speed of its own.
// MenuCloudDrift takes its position from that animator's state time, so the animation's speed and
// start govern the drift as well. The FPSScript tests vary the frame time and the time scale.
struct Picture {
  Entity* e;
  Image* image;
  Animator* anim;
};

Picture addPicture(World& w, Entity* parent, const std::string& name) {
  Entity* e = w.create(name, parent);
  e->addComponent<RectTransform>();
  Image* img = e->addComponent<Image>();
  Animator* anim = e->addComponent<Animator>();
  // No state of this name is added, so nothing plays until MenuEffect or a test starts kState.
  anim->defaultState = "-";
  anim->setState(AnimState{MenuEffect::kState, {}, 12, true});
  e->addComponent<MenuEffect>();
  return {e, img, anim};
}

TEST(MenuEffect, PicturesHideAtFirstAndComeAliveWithinASecondEachAtItsOwnPace) {
  TestWorld tw;
  Entity* canvas = tw.world->create("Canvas");
  canvas->addComponent<Canvas>();
  std::vector<Picture> pics;
  for (int i = 0; i < 6; ++i) pics.push_back(addPicture(*tw.world, canvas, "Cloud" + std::to_string(i)));
  tw.frames(1);
  for (auto& p : pics) {
    EXPECT_FALSE(p.image->enabled()) << "hidden at the first frame";
  }
  // The extra 0.05 s is three frames, enough for a picture that drew the longest delay.
  tw.seconds(MenuEffect::kMaxDelay + 0.05);
  for (auto& p : pics) {
    SCOPED_TRACE(p.e->name);
    EXPECT_TRUE(p.image->enabled()) << "shown again within 1 s";
    EXPECT_EQ(p.anim->currentState(), MenuEffect::kState);
    EXPECT_TRUE(p.anim->isPlaying());
    EXPECT_GE(p.anim->speed, MenuEffect::kMinSpeed);
    EXPECT_LE(p.anim->speed, MenuEffect::kMaxSpeed);
  }
  std::set<float> speeds;
  for (auto& p : pics) speeds.insert(p.anim->speed);
  EXPECT_GT(speeds.size(), 1u) << "the pictures do not move in step";
}

TEST(MenuCloudDrift, AWrappedPictureComesBackInFromTheLeft) {
  struct Case {
    float start, travelled, width, margin, x;
  };
  // A cloud wraps after width + 2 * margin, here 1600. From 1200, travelling 239 gives 1439, just
  // short of the right edge at 1280 + 160; travelling 241 gives 1441, which becomes 1441 - 1600 =
  // -159. 4800 is three full rounds and ends where it began. With no width and no margin there is
  // nothing to wrap by, and the plain sum 10 is expected.
  for (Case c : {Case{100, 0, 1280, 160, 100}, Case{100, 500, 1280, 160, 600}, Case{1200, 239, 1280, 160, 1439},
                 Case{1200, 241, 1280, 160, -159}, Case{100, 1600 * 3, 1280, 160, 100}, Case{0, 10, 0, 0, 10}}) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.travelled));
    EXPECT_NEAR(MenuCloudDrift::wrappedX(c.start, c.travelled, c.width, c.margin), c.x, 1e-3);
  }
}

TEST(MenuCloudDrift, TheCloudFollowsItsAnimatorsClockAndStandsStillBeforeIt) {
  TestWorld tw;
  Entity* canvas = tw.world->create("Canvas");
  canvas->addComponent<Canvas>();
  auto* rt = canvas->addComponent<RectTransform>();
  rt->sizeDelta = {1280, 740};
  Picture p = addPicture(*tw.world, canvas, "Cloud");
  p.e->setLocalPosition({200, 0, 0});
  auto* drift = p.e->addComponent<MenuCloudDrift>();
  drift->unitsPerSecond = 100;
  drift->margin = 50;
  // Must happen before the first frame, or MenuEffect would start the animation after its delay
  // and set a speed of its own.
  p.e->getComponent<MenuEffect>()->setEnabled(false);  // the test starts the animation itself
  tw.frames(30);
  EXPECT_EQ(p.e->localPosition().x, 200.0f) << "no drift before the animation runs";
  p.anim->speed = 0.5f;
  p.anim->play(MenuEffect::kState);
  tw.seconds(2);
  EXPECT_NEAR(p.anim->stateTime(), 1.0f, 0.02f);
  // Two seconds at speed 0.5 are about 1 s of state time, so the cloud goes from 200 to about 300,
  // far from any wrap. The expected place uses the measured state time, so frame rounding does not
  // loosen this check.
  EXPECT_NEAR(p.e->localPosition().x, 200 + 100 * p.anim->stateTime(), 0.01f) << "2 s at speed 0.5";
}

// ---- FPSScript

TEST(FPSScript, WithoutATextItSaysWhyAndSwitchesOff) {
  TestWorld tw;
  Entity* e = tw.world->create("Fps");
  auto* fps = e->addComponent<FPSScript>();
  tw.frames(2);
  EXPECT_FALSE(fps->enabled());
  EXPECT_TRUE(tw.logHas("UtilityFramesPerSecond needs a GUIText component!"));
}

TEST(FPSScript, ShowsTheIntervalsAverageInItsColour) {
  struct Case {
    float dt;
    const char* text;
    Color color;
  };
  for (Case c : {Case{1.0f / 60, "60.00 FPS", {0, 1, 0, 1}}, Case{0.04f, "25.00 FPS", {1, 0.92f, 0.016f, 1}},
                 Case{0.2f, "5.00 FPS", {1, 0, 0, 1}}}) {
    SCOPED_TRACE(c.text);
    TestWorld tw;
    Entity* e = tw.world->create("Fps");
    e->addComponent<RectTransform>();
    auto* text = e->addComponent<Text>();
    e->addComponent<FPSScript>();
    tw.frames(1, c.dt);
    EXPECT_EQ(text->text, "") << "nothing before the first interval has passed";
    // Enough frames to pass half a second, plus one: at 0.04 s that is 13 + 1, at 0.2 s it is 3 +
    // 1.
    tw.frames(static_cast<int>(std::ceil(0.5f / c.dt)) + 1, c.dt);
    EXPECT_EQ(text->text, c.text);
    EXPECT_EQ(text->color, c.color);
  }
}

TEST(FPSScript, FramesWithTheTimeStoppedNeitherCountNorSpoilTheAverage) {
  TestWorld tw;
  Entity* e = tw.world->create("Fps");
  e->addComponent<RectTransform>();
  auto* text = e->addComponent<Text>();
  e->addComponent<FPSScript>();
  // 20 frames are 0.33 s, short of an interval, and the 20 after the pause bring it to 0.67 s. If
  // the 120 stopped frames were counted, they would add frames but no time and push the average
  // far above 60.
  tw.frames(20);
  tw.world->setTimeScale(0);
  tw.frames(120);
  EXPECT_EQ(text->text, "") << "the read-out holds while the time stands still";
  tw.world->setTimeScale(1);
  tw.frames(20);
  EXPECT_EQ(text->text, "60.00 FPS");
}

}  // namespace
}  // namespace leap::test
