// The animator's end-of-state bindings: run once when a state that does not loop reaches its end (on game time,
// or real time when the animator says so), again only when a state is played anew, never for a looping state;
// and a binding to an operation the target lacks fails the load with the file.
#include <gtest/gtest.h>

#include <string>

#include "render_fixture.h"

namespace leap {
namespace {

using test::RenderWorld;

class FinishCounter final : public ComponentT<FinishCounter> {
 public:
  LEAP_TYPE(FinishCounter)
  int count = 0;
  static void describe(TypeBuilder<FinishCounter>& t) { t.op("Count", &FinishCounter::Count); }
  void Count() { ++count; }
};
LEAP_COMPONENT(FinishCounter)

struct FinishScene {
  RenderWorld rw;
  Animator* anim = nullptr;
  FinishCounter* counter = nullptr;
  std::string err;
  explicit FinishScene(const char* animatorAttributes) {
    rw.write("templates/Pop.xml", std::string(R"(<template><entity name="Pop"><FinishCounter/>
      <entity name="Picture"><SpriteRenderer sprite="actors/box"/><Animator onFinished="Pop:Count" )") +
                                      animatorAttributes + R"(/></entity></entity></template>)");
    Entity* t = rw.world->loadTemplate("Pop", &err);
    if (!t) return;
    Entity* e = rw.world->instantiate(*t);
    counter = e->getComponent<FinishCounter>();
    anim = e->find("Picture")->getComponent<Animator>();
  }
};

TEST(AnimatorFinish, RunsOnceAtTheEndOfAStateThatDoesNotLoop) {
  FinishScene s(R"(states="Grow: for 0.5 scale 1>2; Spin: for 0.25 scale 1>3 loop")");
  ASSERT_NE(s.anim, nullptr) << s.err;
  s.rw.frames(29);  // just short of 0.5 s
  EXPECT_EQ(s.counter->count, 0);
  s.rw.frames(2);
  EXPECT_EQ(s.counter->count, 1);
  s.rw.frames(60);
  EXPECT_EQ(s.counter->count, 1) << "ran again while holding its last keys";
  s.anim->play("Grow");  // finished: starts over, and ends once more
  s.rw.frames(40);
  EXPECT_EQ(s.counter->count, 2);
  s.anim->play("Spin");
  s.rw.frames(120);
  EXPECT_EQ(s.counter->count, 2) << "a looping state never ends";
}

TEST(AnimatorFinish, RealTimeStatesEndWhileTimeStandsStill) {
  for (bool unscaled : {false, true}) {
    FinishScene s(unscaled ? R"(unscaledTime="true" states="Grow: for 0.5 scale 1>2")"
                           : R"(states="Grow: for 0.5 scale 1>2")");
    ASSERT_NE(s.anim, nullptr) << s.err;
    s.rw.world->setTimeScale(0);
    s.rw.frames(60);
    EXPECT_EQ(s.counter->count, unscaled ? 1 : 0) << unscaled;
  }
}

TEST(AnimatorFinish, ABindingToAMissingOperationFailsTheLoad) {
  RenderWorld rw;
  rw.write("templates/Bad.xml", R"(<template><entity name="Bad">
    <Animator onFinished="Bad:Vanish" states="Grow: for 0.5 scale 1>2"/></entity></template>)");
  std::string err;
  EXPECT_EQ(rw.world->loadTemplate("Bad", &err), nullptr);
  EXPECT_NE(err.find("Vanish"), std::string::npos) << err;
  EXPECT_NE(err.find("Bad.xml"), std::string::npos) << err;
}

}  // namespace
}  // namespace leap
