// Timed calls, step-wise routines and tweens under time scale 0 and 1.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

// Steps a small world by hand and checks when its timed calls, coroutine routines and tweens run.
// TmCounter records what reaches it: timers and tweens call the methods registered in describe by
// name, and the routines append a string to steps as they pass each stage. A test puts the
// component on a fresh entity, schedules work, advances the world through TestWorld, then reads
// the recorded fields. GoogleTest builds a new fixture for each test, so no pending work carries
// over.
class TmCounter final : public ComponentT<TmCounter> {
 public:
  LEAP_TYPE(TmCounter)
  int ticks = 0;
  int last = -1;
  // The value tween below runs from 1 to 0, so -1 can only mean that no update has come yet.
  float value = -1;
  std::vector<double> when;
  std::vector<std::string> steps;
  static void describe(TypeBuilder<TmCounter>& t) {
    t.op("Tick", &TmCounter::Tick).op("Got", &TmCounter::Got).op("Value", &TmCounter::Value);
  }
  void Tick() {
    ++ticks;
    when.push_back(world().time().time);
  }
  void Got(int n) { last = n; }
  void Value(float v) { value = v; }

  // "a" is pushed before any wait, "b" after the timed one and "c" a frame later. With real set,
  // WaitSeconds(0) must still finish while game time stands still, or the time scale 0 test would
  // never see "b".
  Routine Steps(double wait, bool real) {
    steps.push_back("a");
    // Two awaits in one if/else crash clang 14's coroutine splitting; one wait of each kind, the other of none,
    // does the same.
    co_await WaitRealSeconds(real ? wait : 0);
    co_await WaitSeconds(real ? 0 : wait);
    steps.push_back("b");
    co_await NextFrame{};
    steps.push_back("c");
  }
  Routine SelfDestroy() {
    steps.push_back("x");
    co_await NextFrame{};
    // The next line still writes to this component, so destroy must leave it alive until the step
    // suspends.
    world().destroy(&entity());
    steps.push_back("y");  // the rest of this step still runs; no further step does
    co_await NextFrame{};
    steps.push_back("never");
  }
};
LEAP_COMPONENT(TmCounter)

class Timing : public ::testing::Test {
 protected:
  test::TestWorld tw;
  World& w() { return *tw.world; }
  TmCounter* make() { return w().create("C")->addComponent<TmCounter>(); }
};

TEST_F(Timing, TimedCallWaitsGameTimeAndStandsStillAtTimeScaleZero) {
  auto* c = make();
  c->invoke("Tick", 1.0f);
  tw.seconds(0.5);
  w().setTimeScale(0);
  tw.frames(240);
  EXPECT_EQ(c->ticks, 0);
  w().setTimeScale(1);
  tw.seconds(0.45);
  EXPECT_EQ(c->ticks, 0);
  // Game time goes from 0.95 s to 1.05 s here, past the due time; the 240 frozen frames added
  // nothing.
  tw.seconds(0.1);
  EXPECT_EQ(c->ticks, 1);
  ASSERT_EQ(c->when.size(), 1u);
  EXPECT_NEAR(c->when[0], 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(Timing, RepeatingCallCancelledByNameAndOnDestroy) {
  auto* c = make();
  c->invokeRepeating("Tick", 0.5f, 0.25f);
  tw.seconds(1.01);  // 0.5, 0.75, 1.0
  EXPECT_EQ(c->ticks, 3);
  EXPECT_TRUE(c->isInvoking("Tick"));
  c->cancelInvoke("Tick");
  EXPECT_FALSE(c->isInvoking("Tick"));
  // A repeat still alive would tick four more times here, at 1.25, 1.5, 1.75 and 2.0.
  tw.seconds(1);
  EXPECT_EQ(c->ticks, 3);

  auto* d = make();
  d->invoke("Tick", 0.1f);
  // A count of 1 also shows that the cancelled repeat has left the queue.
  EXPECT_EQ(w().timers().pending(), 1u);
  w().destroy(&d->entity());
  EXPECT_EQ(w().timers().pending(), 0u) << "timed calls end with their owner";
  tw.seconds(0.5);
}

TEST_F(Timing, TimedCallCarriesItsParameter) {
  auto* c = make();
  c->invoke("Got", 0.1f, 17);
  tw.seconds(0.2);
  EXPECT_EQ(c->last, 17);
}

TEST_F(Timing, RoutineGameWaitStopsAtTimeScaleZeroRealWaitGoesOn) {
  auto* g = make();
  auto* r = make();
  g->startRoutine(g->Steps(0.5, false));
  r->startRoutine(r->Steps(0.5, true));
  EXPECT_EQ(g->steps, (std::vector<std::string>{"a"})) << "runs at once up to its first wait";
  w().setTimeScale(0);
  tw.frames(60);
  EXPECT_EQ(g->steps.size(), 1u);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"a", "b", "c"}));
  w().setTimeScale(1);
  tw.seconds(0.6);
  EXPECT_EQ(g->steps, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Timing, RoutineEndsWithItsEntity) {
  auto* c = make();
  Ref<Entity> ref = &c->entity();
  c->startRoutine(c->SelfDestroy());
  tw.frames(1);
  // The component went with its entity, so from here on only the Ref and the world may be asked,
  // not c.
  EXPECT_FALSE(ref);
  tw.frames(3);
  EXPECT_EQ(w().routines().active(), 0u);
}

TEST_F(Timing, RoutineStopsWhenEntityIsDeactivated) {
  auto* c = make();
  c->startRoutine(c->Steps(0.1, false));
  c->entity().setActive(false);
  EXPECT_EQ(w().routines().active(), 0u);
  c->entity().setActive(true);
  // Well past the 0.1 s wait: reactivating does not resume a routine that deactivation ended.
  tw.seconds(0.5);
  EXPECT_EQ(c->steps.size(), 1u);
}

TEST_F(Timing, TweenMovesAndCallsCompletionWithItsParameter) {
  auto* c = make();
  Entity& e = c->entity();
  e.setPosition({0, 0, 0});
  TweenParams p;
  p.time = 1.0f;
  p.onComplete = "Got";
  p.onCompleteParams = 3;
  w().tweens().moveY(&e, 4, p);
  tw.seconds(0.5);
  // One 1/60 s frame moves y by about 0.067, so the tolerance allows one frame of difference but
  // not two.
  EXPECT_NEAR(e.position().y, 2.0f, 0.1f);
  EXPECT_EQ(c->last, -1);
  tw.seconds(0.55);
  EXPECT_FLOAT_EQ(e.position().y, 4.0f);
  EXPECT_EQ(c->last, 3);
}

TEST_F(Timing, TweenStandsStillAtTimeScaleZeroAndStopAllSkipsCompletion) {
  auto* c = make();
  Entity& e = c->entity();
  TweenParams p;
  p.time = 1.0f;
  p.onComplete = "Tick";
  w().tweens().moveX(&e, 10, p);
  tw.seconds(0.3);
  float x = e.position().x;
  w().setTimeScale(0);
  tw.frames(60);
  EXPECT_FLOAT_EQ(e.position().x, x);
  w().setTimeScale(1);
  w().tweens().stopAll(&e);
  // Time runs again and the tween had only 0.7 s left, so standing still can only come from
  // stopAll.
  tw.seconds(1.5);
  EXPECT_FLOAT_EQ(e.position().x, x);
  EXPECT_EQ(c->ticks, 0);
}

TEST_F(Timing, ValueTweenDelayAndPathLoop) {
  auto* c = make();
  Entity& e = c->entity();
  TweenParams p;
  p.time = 0.3f;
  p.delay = 1.0f;
  p.onUpdate = "Value";
  w().tweens().valueTo(&e, 1, 0, p);
  tw.seconds(0.9);
  EXPECT_EQ(c->value, -1) << "nothing before the delay";
  // Reaches 1.4 s, past the 1.0 s delay plus the 0.3 s duration.
  tw.seconds(0.5);
  EXPECT_FLOAT_EQ(c->value, 0);

  // A two-point loop restarts at the first point.
  Entity* d = w().create("D");
  d->setPosition({0, 1, 0});
  TweenParams lp;
  lp.time = 1.0f;
  lp.loop = LoopType::Loop;
  w().tweens().movePath(d, {{0, 0.65f, 0}, {0, 1, 0}}, lp);
  // Two full passes and a quarter of the third; passes that added up would carry y above 1.
  tw.seconds(2.25);
  EXPECT_EQ(w().tweens().count(d), 1);
  float y = d->position().y;
  EXPECT_GE(y, 0.64f);
  EXPECT_LE(y, 1.001f);
}

}  // namespace
}  // namespace leap

namespace leap {
namespace {

// Five 0.02 s frames sum to a hair under 0.1 s in floats; a 0.1 s call still comes on the fifth frame.
TEST_F(Timing, TimedCallDueAfterFiveFixedFramesComesOnTheFifth) {
  auto* c = make();
  c->invoke("Tick", 0.1f);
  // Four frames reach 0.08 s, so any rounding slack in the timer must stay below a whole frame.
  tw.frames(4, 0.02f);
  EXPECT_EQ(c->ticks, 0);
  tw.frames(1, 0.02f);
  EXPECT_EQ(c->ticks, 1);
}

}  // namespace
}  // namespace leap
