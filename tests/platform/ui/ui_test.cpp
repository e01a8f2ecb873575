// Scenario tests of the screen-space UI: layout, canvas scaling, screen-to-local conversion, raycasts,
// pointer events with several pointers, buttons and their bindings, and what the renderer draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/gfx_null.h"
#include "platform/device/input.h"
#include "platform/base/log.h"
#include "platform/ui/all.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace leap {
namespace {

// Runs the UI without a real window: a null graphics device records draw calls, injected pointer
// and key events stand in for the user, and a World holds the entities. Tests build a canvas with
// elements, or load one from XML, then either read the layout directly, call step() to pass input
// through the event system, or call drawn() to collect what the renderer issued. Probe components
// append the hooks they receive to the list that gEvents points at, which the fixture sets and
// clears around each test. Expected numbers assume the 1280 x 740 window unless a test resizes it.
std::vector<std::string>* gEvents = nullptr;

// Records the pointer hooks it gets as "<label>:<hook>:<pointer>", and counts bound calls.
class UiTestProbe final : public ComponentT<UiTestProbe> {
 public:
  LEAP_TYPE(UiTestProbe)
  std::string label = "p";
  // Hit adds one and Add adds its parameter, so a single total shows which bound calls ran.
  int hits = 0;
  Vec2 lastLocal;  // the pointer in this entity's local space at the last down or drag

  // The names given here are what scene XML and button bindings use: label as an attribute, Hit
  // and Add as the operation after the colon in an onClick path.
  static void describe(TypeBuilder<UiTestProbe>& t) {
    t.field("label", &UiTestProbe::label).op("Hit", &UiTestProbe::Hit).op("Add", &UiTestProbe::Add);
  }
  void Hit() { ++hits; }
  void Add(int n) { hits += n; }

  // The position is converted on down and drag but not on up, enter, exit or click, so after a
  // press ends lastLocal still holds the last point that was dragged to.
  void onPointerDown(const PointerEventData& d) override { local(d), rec("down", d); }
  void onPointerUp(const PointerEventData& d) override { rec("up", d); }
  void onPointerEnter(const PointerEventData& d) override { rec("enter", d); }
  void onPointerExit(const PointerEventData& d) override { rec("exit", d); }
  void onDrag(const PointerEventData& d) override { local(d), rec("drag", d); }
  void onPointerClick(const PointerEventData& d) override { rec("click", d); }

 private:
  // Without a RectTransform on the entity, lastLocal keeps its previous value.
  void local(const PointerEventData& d) {
    if (auto* rt = getComponent<RectTransform>()) rt->screenToLocal(d.position, lastLocal);
  }
  // The null check lets a probe exist while no test is listening, for instance during teardown
  // after gEvents has been cleared.
  void rec(const char* what, const PointerEventData& d) {
    if (gEvents) gEvents->push_back(label + ":" + what + ":" + std::to_string(d.pointerId));
  }
};
LEAP_COMPONENT(UiTestProbe)

struct Layout {
  // Tests fill this with positional braces, so the order of the fields matters: anchors, pivot,
  // position, size. Left at its defaults it describes a 100 x 100 element centred in its parent.
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, pos{0, 0}, size{100, 100};
};

class Ui : public ::testing::Test {
 protected:
  // The services hold pointers to fixture members, and the event system and renderer are built on
  // the world, so the world has to come first.
  void SetUp() override {
    gEvents = &events;
    Services s;
    s.gfx = &gfx;
    s.input = &input;
    s.log = &log;
    s.dataDir = dataDir;
    world = std::make_unique<World>(s);
    eventSystem = std::make_unique<EventSystem>(*world);
    renderer = std::make_unique<UiRenderer>(*world, &gfx);
  }
  // gEvents is cleared first so that hooks fired during destruction are not recorded. The renderer
  // and event system were built on the world and go before it.
  void TearDown() override {
    gEvents = nullptr;
    renderer.reset();
    eventSystem.reset();
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Higher sortingOrder means in front, both for drawing and for raycasts.
  Entity* canvas(int sortingOrder = 0) {
    Entity* e = world->create("Canvas");
    e->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return e;
  }
  Entity* element(Entity* parent, const std::string& name, const Layout& l) {
    Entity* e = world->create(name, parent);
    auto* rt = e->addComponent<RectTransform>();
    rt->anchorMin = l.anchorMin;
    rt->anchorMax = l.anchorMax;
    rt->pivot = l.pivot;
    rt->sizeDelta = l.size;
    rt->setAnchoredPosition(l.pos);
    return e;
  }
  // Anchors and pivot sit at the lower left, so pos is the lower-left corner in the parent's
  // units, with y pointing up. Window pixels count y downwards: at 1280 x 740, canvas (100, 100)
  // is pixel (100, 640).
  Entity* imageAt(Entity* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Entity* e = element(parent, name, {{0, 0}, {0, 0}, {0, 0}, pos, size});
    e->addComponent<Image>();
    return e;
  }
  UiTestProbe* probe(Entity* e, const std::string& label) {
    auto* p = e->addComponent<UiTestProbe>();
    p->label = label;
    return p;
  }
  // One frame: the pointer events given, the event system, the world.
  void pointer(int id, PointerEvent::Kind kind, Vec2 screen) { input.injectPointer(id, kind, screen); }
  // Pointer events given since the last step are processed together, in the order they were
  // injected. This happens before endFrame closes the input frame, and the world runs last, so it
  // sees what the handlers changed.
  void step() {
    eventSystem->process();
    input.endFrame();
    world->frame(1.0f / 60.0f);
  }
  // Down and up fall in the same frame, so a click must not depend on a frame passing between
  // them.
  void tap(int id, Vec2 screen) {
    pointer(id, PointerEvent::Down, screen);
    pointer(id, PointerEvent::Up, screen);
    step();
  }
  // Returns a reference to the device's own list, which belongs to the latest frame. A test that
  // compares two frames has to copy the result, as a plain auto variable does.
  const std::vector<DrawCall>& drawn() {
    gfx.beginFrame();
    renderer->draw();
    return gfx.calls();
  }
  std::vector<DrawCall> drawnOf(DrawCall::Kind kind) {
    std::vector<DrawCall> r;
    for (auto& c : drawn())
      if (c.kind == kind) r.push_back(c);
    return r;
  }
  // The world is given dataDir as its data folder and finds a scene by its bare name under scenes.
  // The temporary stream closes the file before the load.
  void writeScene(const std::string& name, const std::string& xml) {
    auto p = std::filesystem::path(dataDir) / "scenes" / (name + ".xml");
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << xml;
  }

  std::vector<std::string> events;
  NullGfx gfx;
  Input input;
  Log log{false};
  std::string dataDir = test::freshDir("ui");
  // Declared after the device, input and log that it gets pointers to, so it would be destroyed
  // before them even without TearDown.
  std::unique_ptr<World> world;
  std::unique_ptr<EventSystem> eventSystem;
  std::unique_ptr<UiRenderer> renderer;
};

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// ---- layout ----

TEST_F(Ui, AnchorsPlaceElementsInTheParentRect) {
  struct Case {
    const char* what;
    Layout l;
    Vec2 lowerLeft, upperRight;
  };
  // In the first case the parent's centre (640, 370) plus (10, 20) puts the pivot at (650, 390),
  // and half of 100 x 50 on either side gives (600, 365) to (700, 415). With stretched anchors the
  // size is added to the parent's: -20 and -40 leave 1260 x 700.
  const Case cases[] = {
      {"centre, fixed size", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}}, {600, 365}, {700, 415}},
      {"stretch with margins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, {10, 20}, {1270, 720}},
      {"lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {64, 32}}, {5, 5}, {69, 37}},
      {"upper-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}}, {1170, 630}, {1270, 730}},
      {"top bar stretched across", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}}, {0, 680}, {1280, 740}},
      // With stretched anchors the position is measured from the point the pivot picks between them.
      {"stretch, pivot off centre", {{0, 0}, {1, 1}, {0, 0}, {30, 0}, {-100, 0}}, {30, 0}, {1210, 740}},
  };
  Entity* c = canvas();
  for (auto& k : cases) {
    auto* rt = element(c, k.what, k.l)->getComponent<RectTransform>();
    // Corner 0 is the lower left and corner 2 the upper right.
    auto corners = rt->worldCorners();
    expectNear(corners[0], k.lowerLeft, k.what);
    expectNear(corners[2], k.upperRight, k.what);
    RectF r = rt->rect();
    EXPECT_NEAR(r.w, k.upperRight.x - k.lowerLeft.x, 1e-3f) << k.what;
    // A rect 100 wide with its pivot at 0.5 starts at x = -50, whatever its place in the parent.
    EXPECT_NEAR(r.x, -k.l.pivot.x * r.w, 1e-3f) << k.what << ": rect is relative to the pivot";
  }
}

TEST_F(Ui, CornerAnchoredElementsFollowTheirCornerWhenTheWindowChangesShape) {
  Entity* c = canvas();
  auto* topRight = element(c, "TR", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}})->getComponent<RectTransform>();
  auto* panel = element(c, "Panel", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  auto* nested = element(panel, "Nested", {{0, 0}, {0, 0}, {0, 0}, {8, 8}, {16, 16}})->getComponent<RectTransform>();
  gfx.setWindowSize({740, 1280});  // tall: the canvas becomes 740 x 1280 units
  // The corner is now (740, 1280) and the offset of -10 still applies. No frame runs between the
  // resize and this check, so the layout has to be worked out on request.
  expectNear(topRight->worldCorners()[2], {730, 1270}, "top right in a tall window");
  expectNear(nested->worldCorners()[0], {8, 8}, "nested under a stretched panel");
  panel->setLocalScale({2, 2, 1});  // scales about the panel's pivot (the canvas centre)
  // Doubling about (370, 640) moves the panel's own corner to (-370, -640). The nested offset of 8
  // becomes 16, which gives (-354, -624).
  expectNear(nested->worldCorners()[0], {370 - 370 * 2 + 16, 640 - 640 * 2 + 16}, "scaled parent");
}

TEST_F(Ui, OffsetSettersMoveOneCornerAndKeepTheOther) {
  Entity* c = canvas();
  // The pivot is off centre on purpose: the offsets describe the distance of the corners from the
  // anchors, and the pivot must not leak into them.
  auto* rt = element(c, "Panel", {{0, 0}, {1, 1}, {.25f, .75f}, {0, 0}, {0, 0}})->getComponent<RectTransform>();
  rt->setOffsetMin({10, 20});
  rt->setOffsetMax({-30, -40});
  expectNear(rt->offsetMin(), {10, 20}, "offsetMin");
  expectNear(rt->offsetMax(), {-30, -40}, "offsetMax");
  // The size is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60. The corners follow
  // as (10, 20) and (1280 - 30, 740 - 40).
  expectNear(rt->sizeDelta, {-40, -60}, "sizeDelta");
  expectNear(rt->worldCorners()[0], {10, 20}, "lower left");
  expectNear(rt->worldCorners()[2], {1250, 700}, "upper right");
  // Sliding a page strip: the same amount off both horizontal offsets moves it without resizing.
  rt->setOffsetMin(rt->offsetMin() - Vec2{800, 0});
  rt->setOffsetMax(rt->offsetMax() - Vec2{800, 0});
  // Both x values drop by 800, from 10 to -790 and from 1250 to 450, so the width stays 1240.
  expectNear(rt->worldCorners()[0], {-790, 20}, "slid lower left");
  expectNear(rt->worldCorners()[2], {450, 700}, "slid upper right");
}

TEST_F(Ui, CanvasScaleMatchesWidthOrHeight) {
  struct Case {
    Vec2i window;
    float match;
    float scale;
  };
  // The tall window separates two ways of blending. Its ratios are 740/1280 and 1280/740, whose
  // product is 1, so an even blend on a logarithmic scale gives 1, where a plain average would
  // give about 1.15. For 640 x 740, match 0 takes the width ratio 0.5 and match 1 takes the height
  // ratio 1.
  const Case cases[] = {
      {{1280, 740}, 0.5f, 1},  {{640, 370}, 0.5f, 0.5f}, {{2560, 1480}, 0.5f, 2},
      {{740, 1280}, 0.5f, 1},  // tall: half the width ratio, twice the height ratio
      {{640, 740}, 0, 0.5f},   {{640, 740}, 1, 1},
  };
  Entity* c = canvas();
  auto* cv = c->getComponent<Canvas>();
  for (auto& k : cases) {
    gfx.setWindowSize(k.window);
    cv->match = k.match;
    EXPECT_NEAR(cv->scaleFactor(), k.scale, 1e-4f) << k.window.x << "x" << k.window.y << " match " << k.match;
    // The canvas size is in its own units, so multiplying by the scale must return the window's
    // width: 1280 units at scale 0.5 are 640 pixels.
    EXPECT_NEAR(cv->size().x * k.scale, static_cast<float>(k.window.x), 1e-2f);
  }
}

TEST_F(Ui, ScreenPointsConvertToLocalPointsAtAnyWindowSize) {
  Entity* c = canvas();
  auto* pad = element(c, "Pad", {{0, 0}, {0, 0}, {.5f, .5f}, {200, 150}, {300, 200}})->getComponent<RectTransform>();
  struct Case {
    Vec2i window;
    Vec2 screen;
    Vec2 local;
  };
  // The pad's pivot is at canvas (200, 150): at 1280x740 that is window pixel (200, 590).
  const Case cases[] = {
      {{1280, 740}, {200, 590}, {0, 0}},     {{1280, 740}, {260, 670}, {60, -80}},
      {{640, 370}, {100, 295}, {0, 0}},      {{640, 370}, {130, 335}, {60, -80}},
      {{740, 1280}, {200, 1130}, {0, 0}},    {{740, 1280}, {140, 1050}, {-60, 80}},
  };
  // At 640 x 370 one pixel covers two canvas units, so pixel (130, 335) is canvas (260, 70), which
  // is 60 to the right of the pivot and 80 below it.
  for (auto& k : cases) {
    gfx.setWindowSize(k.window);
    Vec2 local;
    ASSERT_TRUE(pad->screenToLocal(k.screen, local));
    expectNear(local, k.local, std::to_string(k.window.x) + "x" + std::to_string(k.window.y));
  }
  gfx.setWindowSize({1280, 740});
  pad->entity().setLocalRotation(Quat::euler(0, 0, 90));
  Vec2 local;
  ASSERT_TRUE(pad->screenToLocal({200, 530}, local));  // 60 units above the pivot: local +x after a quarter turn
  expectNear(local, {60, 0}, "turned a quarter");
  // With one axis collapsed to zero the transform has no inverse, so the conversion has to report
  // failure instead of returning a point.
  pad->entity().setLocalScale({0, 1, 1});
  EXPECT_FALSE(pad->screenToLocal({200, 590}, local)) << "a hidden (scale 0) element has no local space";
}

// ---- raycasts and pointer events ----

TEST_F(Ui, RaycastFindsTheTopmostShownTarget) {
  Entity* c = canvas();
  // Both images contain the test point. They are siblings, so the order of creation decides which
  // one is on top.
  Entity* under = imageAt(c, "Under", {0, 0}, {200, 200});
  Entity* over = imageAt(c, "Over", {50, 50}, {100, 100});
  Entity* label = element(over, "Label", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  label->addComponent<Text>()->text = "not a target by default";
  Vec2 p{100, 640};  // canvas (100, 100), inside both
  EXPECT_EQ(eventSystem->raycast(p), over) << "later siblings are on top; the text lets the pointer through";
  // Each way of hiding is undone before the next is tried, so that every expectation tests one
  // cause alone.
  over->setLocalScale({0, 1, 1});
  EXPECT_EQ(eventSystem->raycast(p), under) << "scale 0 hides";
  over->setLocalScale({1, 1, 1});
  over->getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(eventSystem->raycast(p), under);
  over->getComponent<Image>()->raycastTarget = true;
  over->setActive(false);
  EXPECT_EQ(eventSystem->raycast(p), under);
  over->setActive(true);
  c->setLocalScale({0, 0, 0});
  EXPECT_EQ(eventSystem->raycast(p), nullptr) << "a hidden canvas hides everything";
  c->setLocalScale({1, 1, 1});
  // Canvases go by sortingOrder, whatever their creation order.
  Entity* low = canvas(-1);
  // This image covers the test point as well, but its canvas has the lowest order, so it can only
  // win where nothing else lies.
  imageAt(low, "LowCanvasImage", {0, 0}, {400, 400});
  Entity* high = canvas(5);
  Entity* top = imageAt(high, "HighCanvasImage", {90, 90}, {20, 20});
  EXPECT_EQ(eventSystem->raycast(p), top);
  // Pixel (300, 440) is canvas (300, 300), outside the 200 x 200 image and the small top one, but
  // inside the 400 x 400 one at the back.
  EXPECT_EQ(eventSystem->raycast({300, 440}), low->child(0));
}

TEST_F(Ui, EventsBubbleToTheFirstParentWithAHandler) {
  Entity* c = canvas();
  Entity* button = imageAt(c, "Button", {0, 0}, {200, 200});
  probe(button, "button");
  imageAt(button, "Icon", {10, 10}, {50, 50});  // a target without handlers, on top
  tap(1, {30, 710});
  // Enter comes before down. A finger stops hovering once it lifts, so exit follows the click,
  // unlike the mouse, which goes on hovering.
  EXPECT_EQ(events, (std::vector<std::string>{"button:enter:1", "button:down:1", "button:up:1", "button:click:1",
                                              "button:exit:1"}));
}

TEST_F(Ui, EachPointerKeepsItsPressWhileAnotherTaps) {
  Entity* c = canvas();
  Entity* padEntity = imageAt(c, "Pad", {0, 0}, {200, 200});
  auto* pad = probe(padEntity, "pad");
  Entity* jump = imageAt(c, "Jump", {400, 0}, {200, 200});
  probe(jump, "jump");
  // Finger 1 presses the pad and slides off it, past the jump button; finger 2 taps the jump button meanwhile.
  pointer(1, PointerEvent::Down, {150, 640});
  step();
  expectNear(pad->lastLocal, {150, 100}, "down in pad space (pivot at its lower-left)");
  // Canvas (300, 100) lies in the gap between the pad, which ends at x = 200, and the jump button,
  // which starts at 400. The later move to x = 450 is over the button.
  pointer(1, PointerEvent::Move, {300, 640});
  pointer(2, PointerEvent::Down, {500, 700});
  pointer(1, PointerEvent::Move, {450, 640});
  pointer(2, PointerEvent::Up, {500, 700});
  pointer(1, PointerEvent::Up, {450, 640});
  step();
  // lastLocal changes on down and drag alone, so an x of 450 proves that the drag over the other
  // button went to the pad.
  expectNear(pad->lastLocal, {450, 100}, "drags reach the pad outside its rectangle");
  // The five events of the second step come from two fingers interleaved. The list must keep their
  // injected order and not be grouped by pointer.
  std::vector<std::string> want = {
      "pad:enter:1",  "pad:down:1",    // finger 1 presses the pad
      "pad:exit:1",   "pad:drag:1",    // leaves it: still its drag
      "jump:enter:2", "jump:down:2",   // finger 2 presses jump
      "jump:enter:1", "pad:drag:1",    // finger 1 slides onto jump: enter there, the drag stays with the pad
      "jump:up:2",    "jump:click:2", "jump:exit:2",
      "pad:up:1",     "jump:exit:1",   // finger 1 lifts over jump: the pad gets the up, nobody a click
  };
  EXPECT_EQ(events, want);
  // Lifting the finger has to release the press, or a later touch with the same id would start
  // with a stale owner.
  EXPECT_EQ(eventSystem->pressEntity(1), nullptr);
}

TEST_F(Ui, MouseHoversWithoutPressingAndClicksOnlyWhereItWentDown) {
  Entity* c = canvas();
  probe(imageAt(c, "A", {0, 0}, {100, 100}), "a");
  probe(imageAt(c, "B", {200, 0}, {100, 100}), "b");
  // Pointer 0 is the mouse. Row 690 is canvas y = 50, so x = 50 is inside A and x = 250 inside B.
  pointer(0, PointerEvent::Move, {50, 690});
  pointer(0, PointerEvent::Move, {250, 690});
  pointer(0, PointerEvent::Down, {250, 690});
  pointer(0, PointerEvent::Move, {50, 690});
  pointer(0, PointerEvent::Up, {50, 690});
  step();
  // The first two moves give no drag because nothing is pressed yet. During the press, hover
  // changes are reported before the drag of the same move.
  std::vector<std::string> want = {"a:enter:0", "a:exit:0", "b:enter:0", "b:down:0", "b:exit:0",
                                   "a:enter:0", "b:drag:0", "b:up:0"};
  EXPECT_EQ(events, want) << "the press keeps its drag and up; no click when it ends over another element";
  EXPECT_EQ(eventSystem->hoverEntity(0), c->child(0)) << "the mouse still hovers after its up";
}

TEST_F(Ui, HoverEntersAndExitsOnlyWhatChanges) {
  Entity* c = canvas();
  Entity* panel = imageAt(c, "Panel", {0, 0}, {400, 100});
  probe(panel, "panel");
  // A and B are children of the panel, so being over either of them also counts as being over the
  // panel.
  probe(imageAt(panel, "A", {0, 0}, {100, 100}), "a");
  probe(imageAt(panel, "B", {100, 0}, {100, 100}), "b");
  // The four points lie in A, in B, on the part of the panel right of x = 200, and beyond its edge
  // at 400.
  for (float x : {50.0f, 150.0f, 300.0f, 600.0f}) pointer(0, PointerEvent::Move, {x, 690});
  step();
  // Entering reports the innermost element first, then its parents.
  std::vector<std::string> want = {"a:enter:0", "panel:enter:0",  // onto A, inside the panel
                                   "a:exit:0",  "b:enter:0",      // A to B: the panel is not left
                                   "b:exit:0",                    // B to the panel's own area
                                   "panel:exit:0"};
  EXPECT_EQ(events, want);
}

// ---- buttons ----

class UiButtons : public Ui {
 protected:
  // The button fills canvas (0, 0) to (100, 100), so pixel (50, 690) is its middle. Both pointers
  // refer to components owned by the world and hold as long as this scene stays loaded.
  void load(const std::string& onClick, bool interactable = true) {
    writeScene("Menu", R"(<scene><entity name="Canvas"><Canvas/>
        <entity name="Target"><UiTestProbe label="target"/></entity>
        <entity name="Play" position="0 0"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0"
            sizeDelta="100 100"/><Image/><Button interactable=")" +
                              std::string(interactable ? "true" : "false") + R"(" onClick=")" + onClick +
                              R"("/></entity></entity></scene>)");
    std::string err;
    ASSERT_TRUE(world->loadSceneNow("Menu", &err)) << err;
    step();
    target = world->find("Canvas/Target")->getComponent<UiTestProbe>();
    button = world->find("Canvas/Play")->getComponent<Button>();
  }
  UiTestProbe* target = nullptr;
  Button* button = nullptr;
};

TEST_F(UiButtons, ClickRunsEveryBindingWithItsParameter) {
  // Two bindings separated by a semicolon. Hit adds 1 and Add:5 adds 5, so a total of 6 needs both
  // calls and the parsed parameter.
  load("Canvas/Target:Hit; Canvas/Target:Add:5");
  tap(1, {50, 690});
  EXPECT_EQ(target->hits, 6);
  // Down on the button, up elsewhere: no click.
  pointer(1, PointerEvent::Down, {50, 690});
  pointer(1, PointerEvent::Up, {500, 300});
  step();
  EXPECT_EQ(target->hits, 6);
}

TEST_F(UiButtons, PressedAndDisabledLooksTintTheImage) {
  load("Canvas/Target:Hit");
  auto* img = button->getComponent<Image>();
  pointer(1, PointerEvent::Down, {50, 690});
  step();
  // The look is written to stateTint, separate from color, so the state can change without losing
  // the colour the game has set.
  EXPECT_EQ(img->stateTint, button->pressedColor);
  pointer(1, PointerEvent::Up, {50, 690});
  step();
  EXPECT_EQ(img->stateTint, button->normalColor);
  button->interactable = false;
  tap(1, {50, 690});
  // The one hit is from the press above, which ended on the button. The tap after switching
  // interactable off must add nothing.
  EXPECT_EQ(target->hits, 1) << "not clickable";
  EXPECT_EQ(img->stateTint, button->disabledColor);
  EXPECT_EQ(img->color, Color::white()) << "the game's own colour is left alone";
}

TEST_F(UiButtons, EnterClicksTheFocusedShownButtonOnly) {
  load("Canvas/Target:Hit");
  // A full key press takes two frames. The release gets its own step so that the next call is a
  // new press and not a key still held.
  auto pressEnter = [this] {
    input.setKey(Key::Enter, true);
    step();
    input.setKey(Key::Enter, false);
    step();
  };
  pressEnter();
  EXPECT_EQ(target->hits, 0) << "nothing focused";
  // Focus is asked for once. From here on the test changes only whether the button is shown and
  // clickable, and the count has to stay at 1.
  button->focus();
  pressEnter();
  EXPECT_EQ(target->hits, 1);
  button->entity().setLocalScale({0, 0, 0});
  pressEnter();
  EXPECT_EQ(target->hits, 1) << "hidden";
  button->entity().setLocalScale({1, 1, 1});
  button->interactable = false;
  pressEnter();
  EXPECT_EQ(target->hits, 1) << "not clickable";
}

TEST_F(UiButtons, BadBindingsFailTheLoadNamingTheFile) {
  struct Case {
    const char* binding;
    const char* expect;
  };
  // The three ways a binding can be wrong: an operation the target does not offer, a missing
  // operation part, and a path that leads to no entity.
  const Case cases[] = {
      {"Canvas/Target:Nope", "has no operation \"Nope\""},
      {"Canvas/Target", "expected \"entityPath:Operation[:param]\""},
      {"Canvas/Missing:Hit", "names no entity"},
  };
  for (auto& k : cases) {
    writeScene("Bad", std::string(R"(<scene><entity name="Canvas"><Canvas/>
        <entity name="Target"><UiTestProbe/></entity>
        <entity name="B"><Image/><Button onClick=")") + k.binding + R"("/></entity></entity></scene>)");
    std::string err;
    EXPECT_FALSE(world->loadSceneNow("Bad", &err)) << k.binding;
    // The message must start its location with the scene's path, so that someone editing the XML
    // can find the place.
    EXPECT_NE(err.find("scenes/Bad.xml:"), std::string::npos) << err;
    EXPECT_NE(err.find(k.expect), std::string::npos) << err;
  }
  // A refused scene leaves no entities behind, even though the Canvas and Target in it were valid.
  EXPECT_TRUE(world->entities().empty());
}

TEST_F(Ui, CopiesOfATemplateBindToTheirOwnEntities) {
  auto p = std::filesystem::path(dataDir) / "templates" / "LevelButton.xml";
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << R"(<template><entity name="LevelButton"><RectTransform anchorMin="0 0" anchorMax="0 0"
      pivot="0 0" sizeDelta="100 100"/><Image/><UiTestProbe/><Button onClick=".:Hit"/></entity></template>)";
  std::string err;
  Entity* tmpl = world->loadTemplate("LevelButton", &err);
  ASSERT_TRUE(tmpl) << err;
  Entity* c = canvas();
  // The dot in the template's onClick means the button's own entity. It has to be resolved per
  // copy: tied to the template or to the first copy, the tap below would count on the wrong probe.
  Entity* first = world->instantiate(*tmpl, c);
  Entity* second = world->instantiate(*tmpl, c);
  // Both copies start at the lower-left corner. Moving the second to x = 200 lets the tap at x =
  // 250 hit that one alone.
  second->getComponent<RectTransform>()->setAnchoredPosition({200, 0});
  step();
  tap(1, {250, 690});
  EXPECT_EQ(first->getComponent<UiTestProbe>()->hits, 0);
  EXPECT_EQ(second->getComponent<UiTestProbe>()->hits, 1);
}

// ---- drawing ----

class UiDrawing : public Ui {
 protected:
  void SetUp() override {
    Ui::SetUp();
    sprite.texture = gfx.createTextureRGBA(16, 8, nullptr);
    sprite.name = "test/bar";
    // The frame starts at (32, 4) within its sheet, so the expected source rectangles show whether
    // that offset was added.
    sprite.x = 32;
    sprite.y = 4;
    sprite.w = 16;
    sprite.h = 8;
  }
  // Images keep a pointer to this sprite. As a fixture member it is still there when TearDown
  // destroys the world.
  Sprite sprite;
};

TEST_F(UiDrawing, FilledImagesDrawThePartOfTheirFill) {
  struct Case {
    FillMethod method;
    // Names the end the fill grows from: 0 is left or bottom, 1 is right or top.
    int origin;
    float amount;
    RectF dst;  // window pixels at 1280x740
    RectI src;
  };
  // A 200 x 100 image with its lower-left corner at canvas (100, 100): window rect (100, 540, 200, 100).
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.5f, {100, 540, 100, 100}, {32, 4, 8, 8}},
      {FillMethod::Horizontal, 1, 0.25f, {250, 540, 50, 100}, {44, 4, 4, 8}},
      {FillMethod::Vertical, 0, 0.5f, {100, 590, 200, 50}, {32, 8, 16, 4}},
      {FillMethod::Vertical, 1, 0.5f, {100, 540, 200, 50}, {32, 4, 16, 4}},
      {FillMethod::Horizontal, 0, 1.5f, {100, 540, 200, 100}, {32, 4, 16, 8}},  // clamped to full
  };
  Entity* c = canvas();
  auto* img = imageAt(c, "Bar", {100, 100}, {200, 100})->getComponent<Image>();
  img->sprite = &sprite;
  img->type = ImageType::Filled;
  // For horizontal, origin 1, amount 0.25: 50 of the 200 pixels at the right end start at x = 250,
  // and 4 of the 16 source columns start at 32 + 12 = 44. A vertical fill from the bottom takes
  // the lower half in both, so window y is 590 and source y is 8.
  for (auto& k : cases) {
    img->fillMethod = k.method;
    img->fillOrigin = k.origin;
    img->fillAmount = k.amount;
    auto calls = drawnOf(DrawCall::Texture);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dst, k.dst) << int(k.method) << "/" << k.origin << "/" << k.amount;
    EXPECT_EQ(calls[0].src, k.src) << int(k.method) << "/" << k.origin << "/" << k.amount;
    EXPECT_EQ(calls[0].texture, sprite.texture);
  }
  img->fillAmount = 0;
  EXPECT_TRUE(drawnOf(DrawCall::Texture).empty()) << "an empty bar draws nothing";
  // The loop ended with an amount of 1.5, then 0, so the first case is set up again. Its rectangle
  // (100, 540, 100, 100) must come out halved.
  img->fillAmount = 0.5f;
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = 0;
  gfx.setWindowSize({640, 370});
  auto half = drawnOf(DrawCall::Texture);
  ASSERT_EQ(half.size(), 1u);
  EXPECT_EQ(half[0].dst, (RectF{50, 270, 50, 50})) << "the same layout at half the window";
}

TEST_F(UiDrawing, PreserveAspectFitsTheSpriteAboutThePivot) {
  Entity* c = canvas();
  Entity* e = element(c, "Icon", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200}});
  auto* img = e->addComponent<Image>();
  img->sprite = &sprite;  // 2:1
  img->preserveAspect = true;
  auto centred = drawnOf(DrawCall::Texture);
  ASSERT_EQ(centred.size(), 1u);
  // A 2:1 sprite in a 200 x 200 box fits as 200 x 100, centred on pixel (640, 370), so it starts
  // at y = 320.
  EXPECT_EQ(centred[0].dst, (RectF{540, 320, 200, 100}));
  e->getComponent<RectTransform>()->pivot = {0, 0};  // now the rectangle starts at the centre
  auto fromCorner = drawnOf(DrawCall::Texture);
  ASSERT_EQ(fromCorner.size(), 1u);
  // The box now spans window rows 170 to 370. A pivot at the bottom leaves the spare 100 pixels
  // above the picture, so it starts at 270.
  EXPECT_EQ(fromCorner[0].dst, (RectF{640, 270, 200, 100})) << "kept at the bottom, where the pivot is";
}

TEST_F(UiDrawing, SlicedImagesKeepTheirCornersAndTintsMultiply) {
  sprite.border[0] = sprite.border[1] = 4;  // left, right
  sprite.border[2] = sprite.border[3] = 2;  // top, bottom
  Entity* c = canvas();
  Entity* e = imageAt(c, "Panel", {0, 0}, {100, 40});
  auto* img = e->getComponent<Image>();
  img->sprite = &sprite;
  img->type = ImageType::Sliced;
  // Scales the border on screen but not in the source: 4 columns become 8 pixels and 2 rows become
  // 4.
  img->borderScale = 2;
  img->color = {1, 0.5f, 1, 0.5f};
  img->stateTint = {0.5f, 1, 1, 1};
  auto calls = drawnOf(DrawCall::Texture);
  // Three columns by three rows, listed from the lower left, which puts the centre at index 4.
  ASSERT_EQ(calls.size(), 9u);
  // First the lower-left corner: 8 x 4 pixels at the bottom of the window, from the frame's lower-left.
  EXPECT_EQ(calls[0].dst, (RectF{0, 736, 8, 4}));
  EXPECT_EQ(calls[0].src, (RectI{32, 10, 4, 2}));
  // The centre stretches.
  EXPECT_EQ(calls[4].dst, (RectF{8, 704, 84, 32}));
  EXPECT_EQ(calls[4].src, (RectI{36, 6, 8, 4}));
  // color and stateTint are multiplied channel by channel: red is 1 x 0.5 and green 0.5 x 1.
  EXPECT_EQ(calls[4].color, (Color{0.5f, 0.5f, 1, 0.5f}));
}

TEST_F(UiDrawing, HiddenElementsAreSkippedAndCanvasesDrawInSortingOrder) {
  // The front canvas is created first, so drawing in order of creation would fail the check below.
  Entity* front = canvas(2);
  Entity* back = canvas(1);
  imageAt(front, "Front", {0, 0}, {10, 10})->getComponent<Image>()->color = {1, 0, 0, 1};
  imageAt(back, "Back", {0, 0}, {10, 10})->getComponent<Image>()->color = {0, 0, 1, 1};
  // Three ways to be left out: a parent scaled to zero, an inactive entity, and a disabled
  // component on an active entity.
  Entity* hiddenPanel = element(back, "Panel", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  imageAt(hiddenPanel, "InPanel", {0, 0}, {10, 10});
  hiddenPanel->setLocalScale({0, 0, 0});
  imageAt(back, "Off", {0, 0}, {10, 10})->setActive(false);
  Entity* disabled = imageAt(back, "Disabled", {0, 0}, {10, 10});
  disabled->getComponent<Image>()->setEnabled(false);
  auto calls = drawnOf(DrawCall::FillRect);
  ASSERT_EQ(calls.size(), 2u) << "image without a sprite: a plain rectangle";
  EXPECT_EQ(calls[0].color, (Color{0, 0, 1, 1})) << "lower sortingOrder first";
  EXPECT_EQ(calls[1].color, (Color{1, 0, 0, 1}));
  hiddenPanel->setLocalScale({1, 1, 1});
  // Showing the panel again brings back its child alone. The inactive and the disabled image stay
  // out.
  EXPECT_EQ(drawnOf(DrawCall::FillRect).size(), 3u);
}

// A screen's opaque backdrop over the whole window hides what was drawn before it, in its canvas and in lower
// ones: those draws are left out. Anything that might let them show through keeps them.
TEST_F(UiDrawing, WhatAnOpaqueFullWindowRectangleHidesIsNotDrawn) {
  struct Case {
    const char* what;
    Color color;
    bool withSprite;
    Vec2 size;     // of the cover, anchored at the lower-left corner (the window is 1280 x 740)
    float turn;    // degrees
    size_t drawn;  // of the five draws: the back canvas's image and text, the cover, a text and an image on it
  };
  // A full cover removes the two draws of the back canvas, leaving 3 of 5. At a height of 700 the
  // top 40 rows stay open, and a turn of two degrees about the lower-left corner uncovers a wedge
  // of the window, so in both cases everything must be drawn.
  const Case cases[] = {
      {"opaque plain rectangle over the window", {0.3f, 0.6f, 0.9f, 1}, false, {1280, 740}, 0, 3},
      {"larger than the window", {0.3f, 0.6f, 0.9f, 1}, false, {1400, 800}, 0, 3},
      {"translucent", {0, 0, 0, 0.55f}, false, {1280, 740}, 0, 5},
      {"a picture, which may have holes", {1, 1, 1, 1}, true, {1280, 740}, 0, 5},
      {"short of the top edge", {0.3f, 0.6f, 0.9f, 1}, false, {1280, 700}, 0, 5},
      {"turned", {0.3f, 0.6f, 0.9f, 1}, false, {1280, 740}, 2, 5},
  };
  Entity* back = canvas(1);
  Entity* front = canvas(2);
  imageAt(back, "Scenery", {0, 0}, {1280, 740})->getComponent<Image>()->sprite = &sprite;
  element(back, "Title", {{0, 0}, {0, 0}, {0, 0}, {100, 600}, {400, 60}})->addComponent<Text>()->text = "MENU";
  Entity* cover = imageAt(front, "Backdrop", {0, 0}, {1280, 740});
  element(front, "Heading", {{0, 0}, {0, 0}, {0, 0}, {100, 600}, {400, 60}})->addComponent<Text>()->text = "LEVELS";
  imageAt(front, "Button", {100, 100}, {64, 64})->getComponent<Image>()->sprite = &sprite;
  for (const Case& k : cases) {
    auto* img = cover->getComponent<Image>();
    img->color = k.color;
    img->sprite = k.withSprite ? &sprite : nullptr;
    cover->getComponent<RectTransform>()->sizeDelta = k.size;
    cover->setLocalRotation(Quat::euler(0, 0, k.turn));
    // Counts the kinds that put something on screen. Other recorded calls, such as a change of
    // target, must not enter the total.
    size_t n = 0;
    for (const DrawCall& call : drawn()) n += call.kind == DrawCall::Texture || call.kind == DrawCall::FillRect ||
                                            call.kind == DrawCall::Geometry;
    EXPECT_EQ(n, k.drawn) << k.what;
    // What was drawn and what was left out have to add up to the five elements.
    EXPECT_EQ(renderer->hiddenLastFrame(), int(5 - k.drawn)) << k.what;
  }
  // Hidden itself, the cover hides nothing.
  cover->getComponent<RectTransform>()->sizeDelta = {1280, 740};
  cover->setLocalRotation(Quat::identity());
  cover->getComponent<Image>()->sprite = nullptr;
  cover->getComponent<Image>()->color = {0.3f, 0.6f, 0.9f, 1};
  // Apart from this switch the cover is back in the state of the first case, which hid two draws,
  // so the zero below is due to the component being disabled.
  cover->getComponent<Image>()->setEnabled(false);
  drawn();
  EXPECT_EQ(renderer->hiddenLastFrame(), 0);
}

// Over an opaque cover, what stayed the same since the last frame is drawn once into a kept window-sized
// picture, and from then on as that picture; what moves is drawn over it each frame.
TEST_F(UiDrawing, AnUnchangedBackdropIsKeptAsOnePictureUntilPartOfItChanges) {
  Entity* c = canvas();
  imageAt(c, "Sky", {0, 0}, {1280, 740})->getComponent<Image>()->color = {0.3f, 0.6f, 0.9f, 1};
  Entity* hills = imageAt(c, "Hills", {0, 0}, {1280, 300});
  hills->getComponent<Image>()->sprite = &sprite;
  imageAt(c, "Near", {0, 0}, {1280, 200})->getComponent<Image>()->sprite = &sprite;
  Entity* cloud = imageAt(c, "Cloud", {10, 500}, {200, 100});
  cloud->getComponent<Image>()->sprite = &sprite;
  // Returns a copy of the calls, because the return type is deduced as a value. Lists from earlier
  // frames therefore stay usable after later ones are drawn.
  auto frame = [&](float cloudX) {
    cloud->getComponent<RectTransform>()->setAnchoredPosition({cloudX, 500});
    return drawn();
  };
  // Target 0 is the window. Draws into the kept picture are dropped here, so the sizes below count
  // what reaches the screen.
  auto onWindow = [](const std::vector<DrawCall>& calls) {
    std::vector<DrawCall> r;
    for (const DrawCall& k : calls)
      if (k.target == 0 && (k.kind == DrawCall::Texture || k.kind == DrawCall::FillRect)) r.push_back(k);
    return r;
  };

  // The four are the sky's plain rectangle, the two layers and the cloud. With no earlier frame to
  // compare against, nothing can count as unchanged.
  auto first = onWindow(frame(10));
  EXPECT_EQ(first.size(), 4u) << "the first frame draws everything itself";
  EXPECT_EQ(renderer->keptLastFrame(), 0);

  // The cloud moved, the three layers under it did not: they go into the picture, which is drawn, then the cloud.
  auto second = frame(12);
  EXPECT_EQ(renderer->keptLastFrame(), 3);
  auto window = onWindow(second);
  ASSERT_EQ(window.size(), 2u);
  EXPECT_TRUE(gfx.isTarget(window[0].texture)) << "the kept picture first";
  EXPECT_EQ(window[0].dst, (RectF{0, 0, 1280, 740}));
  EXPECT_EQ(window[1].dst.x, 12) << "then the cloud where it is now";
  size_t intoPicture = 0;
  // The target switch itself is recorded with the picture as its target, so it is excluded to
  // leave the real draws.
  for (const DrawCall& k : second) intoPicture += k.target == window[0].texture && k.kind != DrawCall::SetTarget;
  EXPECT_EQ(intoPicture, 3u) << "the sky and both layers, drawn into the picture";

  // Steady: only the picture and the cloud, nothing drawn into the picture again.
  auto third = frame(14);
  EXPECT_EQ(onWindow(third).size(), 2u);
  for (const DrawCall& k : third) EXPECT_NE(k.kind, DrawCall::SetTarget) << "nothing redrawn into the picture";

  // The cloud stops: it joins the picture, drawn into it once, and the window gets the picture alone.
  frame(14);
  // The third frame already had the cloud at 14, so this is the first frame in which it has not
  // moved, and the count rises from 3 to 4.
  EXPECT_EQ(renderer->keptLastFrame(), 4);
  EXPECT_EQ(onWindow(frame(14)).size(), 1u);
  auto moved = onWindow(frame(14.5f));
  EXPECT_EQ(renderer->keptLastFrame(), 3) << "the cloud moves again: the picture is made again without it";
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[1].dst.x, 14.5f);

  // A kept layer changes: that frame draws it all again; the next one keeps what stayed the same.
  hills->getComponent<Image>()->color = {1, 1, 1, 0.5f};
  // The sky and the nearer layer did not change, yet nothing is kept: one changed layer makes the
  // whole picture unusable for that frame.
  EXPECT_EQ(onWindow(frame(16)).size(), 4u);
  EXPECT_EQ(renderer->keptLastFrame(), 0);
  frame(18);
  EXPECT_EQ(renderer->keptLastFrame(), 3);

  // Without a cover nothing is kept.
  c->child(0)->getComponent<Image>()->color = {0.3f, 0.6f, 0.9f, 0.9f};
  // At an alpha of 0.9 the sky no longer hides what is behind it, so it is no cover, and the four
  // elements are drawn one by one again.
  EXPECT_EQ(onWindow(frame(20)).size(), 4u);
  EXPECT_EQ(renderer->keptLastFrame(), 0);
}

TEST_F(UiDrawing, TextIsRenderedAtThePixelSizeOfTheCanvasAndFallsBackToTheSystemFont) {
  Entity* c = canvas();
  Entity* e = element(c, "Score", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 60}});
  auto* text = e->addComponent<Text>();
  text->text = "SCORE 1200";
  text->fontSize = 20;
  text->alignment = TextAnchor::MiddleRight;
  auto calls = drawnOf(DrawCall::Texture);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(gfx.textureSource(calls[0].texture), "SCORE 1200");
  // Right-aligned and centred vertically in the rectangle (window x 100..500, y 580..640).
  EXPECT_NEAR(calls[0].dst.x + calls[0].dst.w, 500, 1.0f);
  EXPECT_NEAR(calls[0].dst.y + calls[0].dst.h * 0.5f, 610, 1.0f);
  float heightAtOne = calls[0].dst.h;
  gfx.setWindowSize({2560, 1480});
  auto big = drawnOf(DrawCall::Texture);
  ASSERT_EQ(big.size(), 1u);
  // The window is twice as large in both directions, so the canvas scale is 2. The tolerance is
  // wider here because text rendered at a new size need not be exactly twice as tall.
  EXPECT_NEAR(big[0].dst.h, heightAtOne * 2, 3.0f) << "rasterised at twice the size, not stretched";
  int mentions = 0;
  for (auto& l : log.lines()) mentions += l.find("game.ttf not found") != std::string::npos;
  // Text has been drawn at two sizes by now, and the second must not repeat the message.
  EXPECT_EQ(mentions, 1) << "the missing font is reported once";
  text->color.a = 0;
  EXPECT_TRUE(drawnOf(DrawCall::Texture).empty());
}

TEST_F(UiDrawing, SteadyFramesDrawTheSameCalls) {
  Entity* c = canvas();
  imageAt(c, "A", {0, 0}, {50, 50})->getComponent<Image>()->sprite = &sprite;
  auto* t = element(c, "T", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 40}})->addComponent<Text>();
  t->text = "3";
  auto first = drawn();
  // The first frame had to render the text. textRenders is read after this second frame, so zero
  // means that the string was not rendered again.
  auto again = drawn();
  ASSERT_EQ(first.size(), again.size());
  EXPECT_EQ(gfx.stats().textRenders, 0) << "the unchanged text came from the cache";
}

}  // namespace
}  // namespace leap
