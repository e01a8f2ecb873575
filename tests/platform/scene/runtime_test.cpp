// Scenario tests of the runtime: lifecycle order, copies, destruction,
// searches, the mirror flip and data files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

// Where trace() writes. Probes are made by the world from data files and copies, so they have no
// handle on the fixture and reach its list through this pointer. SetUp points it at the test's own
// calls and TearDown sets it back to null, after which trace() drops what it is given.
std::vector<std::string>* gTrace = nullptr;
void trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

// Records its lifecycle calls as "<label>:<call>".
class RtProbe final : public ComponentT<RtProbe> {
 public:
  LEAP_TYPE(RtProbe)
  std::string label = "p";
  int count = 0;
  Ref<Entity> other;
  // Written in data as an entity path, like other, but it resolves to the RtProbe on that entity.
  // Loading fails if the entity has none.
  Ref<RtProbe> peer;
  std::vector<int> numbers;
  int runtimeOnly = 0;  // not a data field: copies start from 0

  // The names given here are the ones data files use as attributes and sendMessage uses for
  // operations, so renaming one breaks the XML in the tests below. A field travels with a copy, a
  // state entry does not.
  static void describe(TypeBuilder<RtProbe>& t) {
    t.field("label", &RtProbe::label)
        .field("count", &RtProbe::count)
        .field("other", &RtProbe::other)
        .field("peer", &RtProbe::peer)
        .field("numbers", &RtProbe::numbers)
        .state("runtimeOnly", &RtProbe::runtimeOnly)
        .op("Bump", &RtProbe::Bump)
        .op("Add", &RtProbe::Add);
  }
  void Bump() { ++count; trace(label + ":Bump"); }
  // The amount is added to the trace without a separator, so Add(5) on a probe labelled "one"
  // records "one:Add5".
  void Add(int n) { count += n; trace(label + ":Add" + std::to_string(n)); }

  // Each callback reads the label at the moment it runs. A probe renamed between two calls
  // therefore shows up under both names, which the batch test relies on.
  void awake() override { trace(label + ":awake"); }
  void onEnable() override { trace(label + ":enable"); }
  void start() override { trace(label + ":start"); }
  void update() override { trace(label + ":update"); }
  void lateUpdate() override { trace(label + ":late"); }
  void fixedUpdate() override { trace(label + ":fixed"); }
  void onDisable() override { trace(label + ":disable"); }
  void onDestroy() override { trace(label + ":destroy"); }
};
LEAP_COMPONENT(RtProbe)

// Spawns copies of a template from its start; used to check batch ordering.
class RtSpawner final : public ComponentT<RtSpawner> {
 public:
  LEAP_TYPE(RtSpawner)
  Ref<Entity> prefab;
  int copies = 2;
  static void describe(TypeBuilder<RtSpawner>& t) {
    t.field("prefab", &RtSpawner::prefab).field("copies", &RtSpawner::copies);
  }
  void start() override {
    for (int i = 0; i < copies; ++i) {
      // The prefab must be set and its root must carry an RtProbe, since both pointers are used
      // unchecked.
      Entity* e = world().instantiate(*prefab.get());
      auto* p = e->getComponent<RtProbe>();
      p->label = "copy" + std::to_string(i);
      trace("spawned" + std::to_string(i));
    }
  }
};
LEAP_COMPONENT(RtSpawner)

class Runtime : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &calls; }
  // GoogleTest calls this before the fixture's members are destroyed, so anything probes trace
  // while the world is torn down is dropped.
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> calls;
  test::TestWorld tw;
  World& w() { return *tw.world; }
  // Picks the recorded calls that end in the suffix, in order. ":fixed" gathers that call from
  // every label, while "v:update" narrows it to labels ending in "v". The size test comes first
  // because the subtraction is unsigned and would wrap for an entry shorter than the suffix.
  std::vector<std::string> only(const std::string& suffix) const {
    std::vector<std::string> r;
    for (auto& c : calls)
      if (c.size() >= suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
        r.push_back(c);
    return r;
  }
};

TEST_F(Runtime, CreationLogicRunsInsideTheCopyAndFirstFrameLogicAfterTheWholeBatch) {
  // The "@Walker" reference in the scene below is what loads this file, so it has to be written
  // before the scene is loaded.
  tw.write("templates/Walker.xml", R"(<template><entity name="Walker" position="3 4 0">
      <RtProbe label="w"/></entity></template>)");
  tw.write("scenes/Main.xml", R"(<scene><entity name="Builder">
      <RtSpawner prefab="@Walker" copies="2"/></entity></scene>)");
  std::string err;
  ASSERT_TRUE(w().loadSceneNow("Main", &err)) << err;
  tw.frames(1);
  // Each copy's awake happens inside instantiate (before "spawned"), as "w" because the
  // label is changed only afterwards; starts come after the whole batch.
  std::vector<std::string> expected = {"w:awake", "w:enable", "spawned0", "w:awake", "w:enable", "spawned1",
                                       "copy0:start", "copy1:start"};
  // Stops the test here if too few calls came in, because the head taken next would otherwise
  // reach past the end of the list. Only the first eight entries are compared, as fixed, update
  // and late calls of the same frame follow them.
  ASSERT_GE(calls.size(), expected.size()) << ::testing::PrintToString(calls);
  std::vector<std::string> head(calls.begin(), calls.begin() + static_cast<long>(expected.size()));
  EXPECT_EQ(head, expected);
  // Starts run before the first fixed step and update of the frame.
  auto firstUpdate = std::find(calls.begin(), calls.end(), "copy0:update");
  auto firstFixed = std::find(calls.begin(), calls.end(), "copy0:fixed");
  auto start = std::find(calls.begin(), calls.end(), "copy0:start");
  // A missing update would leave firstUpdate at end(), and the comparison below would then pass
  // without proving anything.
  ASSERT_NE(firstUpdate, calls.end());
  EXPECT_LT(start, firstUpdate);
  // A single default frame is shorter than a fixed step, so there may be no fixed call to compare
  // with.
  if (firstFixed != calls.end()) {
    EXPECT_LT(start, firstFixed);
  }
}

TEST_F(Runtime, FrameOrderIsFixedThenUpdateThenLate) {
  Entity* e = w().create("E");
  e->addComponent<RtProbe>()->label = "e";
  // Awake and enable already ran inside addComponent, under the default label "p". Clearing leaves
  // just the calls made by the frame itself.
  calls.clear();
  // 0.02 s frames: exactly one physics step each.
  tw.frames(1, 0.02f);
  std::vector<std::string> expected = {"e:start", "e:fixed", "e:update", "e:late"};
  EXPECT_EQ(calls, expected);
}

TEST_F(Runtime, FixedClockRunsFiveStepsPerSixFramesAndStopsAtTimeScaleZero) {
  Entity* e = w().create("E");
  e->addComponent<RtProbe>();
  tw.frames(60);
  // A fixed step is 0.02 s and a default frame 1/60 s, so 60 frames cover one second and 50 steps.
  EXPECT_EQ(only(":fixed").size(), 50u);
  EXPECT_EQ(only(":update").size(), 60u);
  calls.clear();
  w().setTimeScale(0);
  tw.frames(30);
  EXPECT_EQ(only(":fixed").size(), 0u);
  EXPECT_EQ(only(":update").size(), 30u) << "per-frame calls go on with a frame time of 0";
  EXPECT_EQ(w().time().deltaTime, 0.0f);
}

TEST_F(Runtime, DestroyedEntityIsAbsentAtOnceAndFreedAtFrameEnd) {
  Entity* a = w().create("A");
  Entity* child = w().create("Child", a);
  child->tag = "T";
  a->addComponent<RtProbe>()->label = "a";
  Ref<Entity> ref = a;
  Ref<Entity> childRef = child;
  tw.frames(1);
  EXPECT_EQ(w().findWithTag("T"), child);
  w().destroy(a);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_EQ(w().findWithTag("T"), nullptr);
  EXPECT_EQ(w().find("A"), nullptr);
  // No frame has run since destroy(), so onDestroy was called from within it. Only the freeing
  // waits for the end of the frame.
  EXPECT_EQ(only(":destroy").size(), 1u);
  // A new entity reusing the slot must not revive the old handle.
  tw.frames(1);
  Entity* b = w().create("B");
  (void)b;
  EXPECT_FALSE(ref);
}

// Destroys the other probe's entity while the world walks the update list.
class RtKiller final : public ComponentT<RtKiller> {
 public:
  LEAP_TYPE(RtKiller)
  Ref<Entity> victim;
  static void describe(TypeBuilder<RtKiller>& t) { t.field("victim", &RtKiller::victim); }
  // Destroys the victim first and then its own entity, from inside its own update. That works
  // because destroyed entities keep their memory until the frame ends.
  void update() override {
    if (victim) world().destroy(victim.get());
    world().destroy(&entity());
  }
};
LEAP_COMPONENT(RtKiller)

TEST_F(Runtime, DestroyDuringUpdateStopsLaterCallsThatFrame) {
  Entity* killer = w().create("Killer");
  Entity* victim = w().create("Victim");
  // The killer comes first in the update order.
  killer->addComponent<RtKiller>()->victim = victim;
  victim->addComponent<RtProbe>()->label = "v";
  tw.frames(1, 0.001f);
  EXPECT_EQ(only("v:update").size(), 0u);
  EXPECT_EQ(only("v:late").size(), 0u);
  EXPECT_EQ(only("v:destroy").size(), 1u);
  tw.frames(3);
  // Both entities are gone by now, the killer included, so the lists hold no leftovers from being
  // changed during the walk.
  EXPECT_EQ(w().entities().size(), 0u);
}

TEST_F(Runtime, DelayedDestroyUsesGameTime) {
  Entity* e = w().create("E");
  Ref<Entity> ref = e;
  w().destroy(e, 0.5f);
  tw.seconds(0.4);
  EXPECT_TRUE(ref);
  w().setTimeScale(0);
  // These 120 frames are two seconds of real time. Were the delay counted on that clock, the
  // entity would be long gone.
  tw.frames(120);
  EXPECT_TRUE(ref) << "game time stands still";
  w().setTimeScale(1);
  // Game time is now about 0.4 + 0.2 = 0.6 s, past the delay of 0.5 s.
  tw.seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(Runtime, InactiveEntitiesGetNoCallsAndAreNotFoundButPathLookupFindsThem) {
  Entity* root = w().create("Canvas");
  Entity* panel = w().create("Panel", root);
  Entity* text = w().create("Text", panel);
  text->tag = "Label";
  text->addComponent<RtProbe>()->label = "t";
  // Switching off the panel silences the text below it too, although the text's own active flag is
  // untouched. The clear that follows removes the calls made up to here.
  panel->setActive(false);
  calls.clear();
  tw.frames(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(w().findWithTag("Label"), nullptr);
  EXPECT_EQ(w().find("Text"), nullptr);
  // A path is looked up from the entity it is called on and passes through inactive ones, unlike
  // the world's searches by name and tag above.
  EXPECT_EQ(root->find("Panel/Text"), text);
  panel->setActive(true);
  EXPECT_EQ(w().findWithTag("Label"), text);
  EXPECT_EQ(w().find("Canvas/Panel/Text"), text);
  tw.frames(1);
  // The probe was inactive in both earlier frames, so its start was held back until this first
  // active one.
  EXPECT_EQ(only("t:start").size(), 1u);
  EXPECT_EQ(only("t:update").size(), 1u);
}

TEST_F(Runtime, CopyIsDeepIndependentAndRemapsInnerReferences) {
  // The same text "Eye" fills both other and peer. The type of the field decides whether it
  // becomes the entity or its RtProbe.
  tw.write("templates/Thing.xml", R"(<template><entity name="Thing" tag="Thing">
      <RtProbe label="root" count="7" other="Eye" peer="Eye" numbers="1;2;3"/>
      <entity name="Eye" position="0.5 0 0"><RtProbe label="eye"/></entity>
    </entity></template>)");
  Entity* outside = w().create("Outside");
  std::string err;
  Entity* tmpl = w().loadTemplate("Thing", &err);
  ASSERT_TRUE(tmpl) << err;
  EXPECT_TRUE(tmpl->isTemplate());
  EXPECT_EQ(w().findWithTag("Thing"), nullptr) << "templates are not part of the scene";

  Entity* a = w().instantiate(*tmpl);
  auto* pa = a->getComponent<RtProbe>();
  pa->runtimeOnly = 42;
  pa->count = 9;
  // Copies the changed copy, not the template, so a count of 9 instead of 7 shows where the values
  // came from.
  Entity* b = w().instantiate(*a);
  auto* pb = b->getComponent<RtProbe>();

  EXPECT_EQ(a->name, "Thing(Clone)");
  EXPECT_EQ(b->name, "Thing(Clone)(Clone)");
  EXPECT_EQ(pb->count, 9) << "data fields are copied from the live original";
  EXPECT_EQ(pb->runtimeOnly, 0) << "run-time state starts afresh";
  EXPECT_EQ(pb->numbers, (std::vector<int>{1, 2, 3}));
  // References inside the copied tree point into the copy.
  ASSERT_TRUE(pb->other);
  EXPECT_EQ(pb->other.get(), b->find("Eye"));
  EXPECT_EQ(pb->peer.get(), b->find("Eye")->getComponent<RtProbe>());
  EXPECT_NE(pb->other.get(), a->find("Eye"));
  // References outside stay as they are.
  pa->other = outside;
  Entity* c = w().instantiate(*a);
  EXPECT_EQ(c->getComponent<RtProbe>()->other.get(), outside);
  // Changing a copy leaves the template alone.
  pb->numbers.push_back(4);
  EXPECT_EQ(tmpl->getComponent<RtProbe>()->numbers.size(), 3u);
  EXPECT_EQ(tmpl->getComponent<RtProbe>()->count, 7);
}

TEST_F(Runtime, HalfTurnMirrorsChildrenAndIdentityComesBackFromZeroQuaternion) {
  Entity* root = w().create("Root");
  root->setPosition({10, 2, 0});
  Entity* spawn = w().create("Spawn", root);
  spawn->setLocalPosition({1.5f, 0.25f, 0});
  EXPECT_FLOAT_EQ(spawn->position().x, 11.5f);
  root->setLocalRotation({0, 1, 0, 0});
  // This quaternion is half a turn about the y axis, which negates the local x offset: 10 - 1.5 =
  // 8.5. The y offset is unaffected, 2 + 0.25 = 2.25.
  EXPECT_NEAR(spawn->position().x, 8.5f, 1e-5);
  EXPECT_NEAR(spawn->position().y, 2.25f, 1e-5);
  EXPECT_TRUE(spawn->mirroredX());
  // The flip is reported by mirroredX alone and does not show up as a turn of 180 degrees.
  EXPECT_NEAR(spawn->angle2D(), 0.0f, 1e-4);
  root->setLocalRotation({0, 0, 0, 0});  // what the game writes for "not flipped"
  EXPECT_FALSE(spawn->mirroredX());
  EXPECT_NEAR(spawn->position().x, 11.5f, 1e-5);
  // World position set under a mirrored parent lands where asked.
  root->setLocalRotation({0, 1, 0, 0});
  spawn->setPosition({4, 4, 0});
  EXPECT_NEAR(spawn->position().x, 4, 1e-5);
  // Under the mirror, world x is 10 minus local x, so landing at 4 takes a local x of 6.
  EXPECT_NEAR(spawn->localPosition().x, 6, 1e-5);
}

TEST_F(Runtime, DataFileErrorsNameTheFileLineAndProblem) {
  struct Case {
    const char* what;
    const char* xml;
    // A part of the message that must appear. The file name is checked separately, so even the
    // missing template's error has to name the scene that asked for it.
    const char* expect;
  } cases[] = {
      {"unknown component", R"(<scene><entity name="A"><Nope/></entity></scene>)", "unknown component \"Nope\""},
      {"unknown field", "<scene>\n<entity name=\"A\">\n<RtProbe lable=\"x\"/></entity></scene>",
       ":3: RtProbe has no field \"lable\""},
      {"bad number", R"(<scene><entity name="A"><RtProbe count="many"/></entity></scene>)", "expected a whole number"},
      {"dangling reference", R"(<scene><entity name="A"><RtProbe other="B/C"/></entity></scene>)",
       "reference \"B/C\" names no entity"},
      {"wrong component at reference",
       R"(<scene><entity name="A"><RtProbe peer="B"/></entity><entity name="B"/></scene>)", "has no RtProbe"},
      {"missing template", R"(<scene><entity name="A"><RtSpawner prefab="@Ghost"/></entity></scene>)",
       "templates/Ghost.xml: cannot open"},
      {"malformed xml", R"(<scene><entity name="A"></scene>)", "malformed XML"},
      {"unknown attribute", R"(<scene><entity nmae="A"/></scene>)", "unknown entity attribute \"nmae\""},
      {"wrong top element", R"(<level/>)", "top element must be <scene>"},
  };
  // All cases share one world and one file name, so each load also shows that the failure before
  // it did no lasting harm.
  for (auto& c : cases) {
    tw.write("scenes/Bad.xml", c.xml);
    std::string err;
    EXPECT_FALSE(w().loadSceneNow("Bad", &err)) << c.what;
    EXPECT_NE(err.find("scenes/Bad.xml"), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": " << err;
  }
  EXPECT_TRUE(w().entities().empty()) << "nothing of a bad scene is left behind";
}

TEST_F(Runtime, BadSceneKeepsTheCurrentOneAndSceneLoadReplacesAllButPersistentEntities) {
  tw.write("scenes/One.xml", R"(<scene><entity name="Keep" tag="K"/><entity name="Drop" tag="D"/></scene>)");
  tw.write("scenes/Two.xml", R"(<scene><entity name="New" tag="N"/></scene>)");
  tw.write("scenes/Broken.xml", R"(<scene><entity name="X"><Nope/></entity></scene>)");
  std::string err;
  ASSERT_TRUE(w().loadSceneNow("One", &err)) << err;
  w().dontDestroyOnLoad(w().find("Keep"));
  w().loadScene("Broken");
  // loadScene gives no result to check. The failure happens when the frame ends and shows just in
  // what is still there afterwards.
  tw.frames(1);
  EXPECT_TRUE(w().findWithTag("D")) << "a broken scene does not unload the current one";
  EXPECT_EQ(w().sceneName(), "One");
  std::string loaded;
  // Set after the broken load, so the name it stores can come only from the second one.
  w().onSceneLoaded = [&](const std::string& n) { loaded = n; };
  w().loadScene("Two");
  EXPECT_TRUE(w().findWithTag("D")) << "the load waits for the end of the frame";
  tw.frames(1);
  EXPECT_EQ(loaded, "Two");
  EXPECT_TRUE(w().findWithTag("K"));
  EXPECT_FALSE(w().findWithTag("D"));
  EXPECT_TRUE(w().findWithTag("N"));
}

TEST_F(Runtime, SendMessageCallsEveryComponentThatHasTheOperation) {
  Entity* e = w().create("E");
  e->addComponent<RtProbe>()->label = "one";
  e->addComponent<RtProbe>()->label = "two";
  // The result is true once some component has the operation. Both probes must receive the 5, so
  // delivery may not stop at the first match.
  EXPECT_TRUE(e->sendMessage("Add", 5));
  EXPECT_FALSE(e->sendMessage("Missing"));
  EXPECT_EQ(e->getComponents<RtProbe>()[0]->count, 5);
  EXPECT_EQ(e->getComponents<RtProbe>()[1]->count, 5);
}

}  // namespace
}  // namespace leap
