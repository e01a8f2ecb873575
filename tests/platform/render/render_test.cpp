// Scenario tests of world rendering: sprite bounds, what is drawn where and in which
// order, culling and isVisible, the camera's conversions and projection, the world
// target, interpolation of physics bodies and tile layers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/physics/physics.h"
#include "render_fixture.h"

namespace leap {
namespace {

using test::RenderWorld;

// Failures are reported at the lines in here, not at the caller's, so calls from a table need a
// SCOPED_TRACE to tell which case went wrong.
void expectBounds(const Bounds& b, Vec2 min, Vec2 max) {
  EXPECT_NEAR(b.min.x, min.x, 1e-4f);
  EXPECT_NEAR(b.min.y, min.y, 1e-4f);
  EXPECT_NEAR(b.max.x, max.x, 1e-4f);
  EXPECT_NEAR(b.max.y, max.y, 1e-4f);
}

// A half turn about the y axis: x becomes -x and y stays, so the sprite is seen from behind. Given
// as exact components, it avoids the rounding that an angle of 180 degrees would bring in.
const Quat kMirror{0, 1, 0, 0};

TEST(SpriteRenderer, BoundsFollowPivotScaleMirrorAndFlips) {
  // hero: 16 x 24 pixels, pivot at the bottom centre; wide: 32 x 16, pivot a quarter in.
  struct Case {
    const char* name;
    const char* sprite;
    // Where the pivot lies in the world, not the sprite's centre. The expected corners below
    // follow from it.
    Vec3 pos;
    Vec3 scale;
    Quat rot;
    bool flipX, flipY;
    Vec2 min, max;
  };
  // At 16 pixels a unit, hero is 1 x 1.5 units and wide is 2 x 1. Wide's pivot leaves 0.5 to its
  // left and 1.5 to its right, so any mirroring turns -0.5..1.5 into -1.5..0.5, and two mirrorings
  // cancel out. The quarter turn carries the x span -0.5..1.5 over to y.
  const Case cases[] = {
      {"pivot at the bottom", "actors/hero", {2, 3}, {1, 1, 1}, {}, false, false, {1.5f, 3}, {2.5f, 4.5f}},
      {"pivot off centre", "actors/wide", {0, 0}, {1, 1, 1}, {}, false, false, {-0.5f, -0.5f}, {1.5f, 0.5f}},
      {"scaled about the pivot", "actors/wide", {0, 0}, {2, 3, 1}, {}, false, false, {-1, -1.5f}, {3, 1.5f}},
      {"mirrored by a half turn", "actors/wide", {0, 0}, {1, 1, 1}, kMirror, false, false, {-1.5f, -0.5f},
       {0.5f, 0.5f}},
      {"mirrored by negative scale", "actors/wide", {0, 0}, {-1, 1, 1}, {}, false, false, {-1.5f, -0.5f},
       {0.5f, 0.5f}},
      {"flipX mirrors about the pivot", "actors/wide", {0, 0}, {1, 1, 1}, {}, true, false, {-1.5f, -0.5f},
       {0.5f, 0.5f}},
      {"flipX undoes the mirror", "actors/wide", {0, 0}, {1, 1, 1}, kMirror, true, false, {-0.5f, -0.5f},
       {1.5f, 0.5f}},
      {"flipY hangs below the pivot", "actors/hero", {0, 0}, {1, 1, 1}, {}, false, true, {-0.5f, -1.5f},
       {0.5f, 0}},
      {"quarter turn", "actors/wide", {0, 0}, {1, 1, 1}, Quat::euler(0, 0, 90), false, false, {-0.5f, -0.5f},
       {0.5f, 1.5f}},
  };
  RenderWorld rw;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* r = rw.sprite(c.name, c.pos, c.sprite);
    r->entity().setLocalScale(c.scale);
    r->entity().setLocalRotation(c.rot);
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    expectBounds(r->bounds(), c.min, c.max);
  }
}

TEST(SpriteRenderer, ChildOfAMirroredParentIsMirroredAroundTheParent) {
  RenderWorld rw;
  Entity* parent = rw.world->create("Parent");
  parent->setPosition({10, 0, 0});
  SpriteRenderer* r = rw.sprite("Child", {0, 0, 0}, "actors/wide");
  r->entity().setParent(parent, false);
  // Set after the parenting, as the position is relative to the parent. Once the parent is turned,
  // local 1 points the other way and the child stands at 10 - 1 = 9. Its own picture is mirrored
  // too and covers 9 - 1.5 to 9 + 0.5.
  r->entity().setLocalPosition({1, 0, 0});
  parent->setLocalRotation(kMirror);
  expectBounds(r->bounds(), {7.5f, -0.5f}, {9.5f, 0.5f});
  // Without a sprite the bounds shrink to a point at the entity's position.
  r->sprite = nullptr;
  expectBounds(r->bounds(), {9, 0}, {9, 0});
}

TEST(SpriteRenderer, BoundsAskedAgainFollowEveryLaterChange) {
  // The culling pass asks every frame; what changed since the last answer must show in the next one.
  RenderWorld rw;
  Entity* parent = rw.world->create("Parent");
  SpriteRenderer* r = rw.sprite("Child", {0, 0, 0}, "actors/wide");
  r->entity().setParent(parent, false);
  expectBounds(r->bounds(), {-0.5f, -0.5f}, {1.5f, 0.5f});
  struct Step {
    const char* name;
    // The changes pile up, so the order of the table matters: each expected box includes every
    // step before it.
    std::function<void()> change;
    Vec2 min, max;
  };
  // Hero stands at 10, 2 after the fourth step, with its pivot at the bottom centre, so the flipX
  // still in force does not show. flipY then hangs it from y 2 down to 0.5.
  const Step steps[] = {
      {"the parent moves", [&] { parent->setPosition({10, 0, 0}); }, {9.5f, -0.5f}, {11.5f, 0.5f}},
      {"the entity moves under it", [&] { r->entity().setLocalPosition({0, 2, 0}); }, {9.5f, 1.5f},
       {11.5f, 2.5f}},
      {"flipX", [&] { r->flipX = true; }, {8.5f, 1.5f}, {10.5f, 2.5f}},
      {"another sprite", [&] { r->sprite = rw.sprite("actors/hero"); }, {9.5f, 2}, {10.5f, 3.5f}},
      {"flipY", [&] { r->flipY = true; }, {9.5f, 0.5f}, {10.5f, 2}},
      {"the grandparent it is moved under scales", [&] {
         // The new grandparent stands at the origin and is scaled only after the parenting. Its
         // factor 2 doubles the position as well as the size: the pivot goes from 10, 2 to 20, 4,
         // and the hanging hero covers x 19..21 and y 1..4. A box remembered from before must not
         // survive a change two levels up.
         Entity* g = rw.world->create("Grand");
         parent->setParent(g, false);
         g->setLocalScale({2, 2, 1});
       }, {19, 1}, {21, 4}},
      {"no sprite", [&] { r->sprite = nullptr; }, {20, 4}, {20, 4}},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    st.change();
    expectBounds(r->bounds(), st.min, st.max);
    expectBounds(r->bounds(), st.min, st.max);  // asked twice with nothing in between
  }
}

TEST(RenderSystem, TheNearestBodyAboveDecidesTheDrawOffsetThroughNesting) {
  // A still body under a falling one holds its children where they are; a falling body under a still one
  // carries its own children between steps.
  RenderWorld rw;
  rw.camera();
  Entity* fallingRoot = rw.world->create("FallingRoot");
  fallingRoot->setPosition({3, 8, 0});
  fallingRoot->addComponent<Rigidbody2D>();
  fallingRoot->addComponent<BoxCollider2D>();
  Entity* held = rw.world->create("Held", fallingRoot);
  held->setLocalPosition({0, 0, 0});
  // Kinematic, so it gets no offset of its own and also cuts its children off from the offset of
  // the falling root above it.
  held->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  SpriteRenderer* underHeld = rw.sprite("UnderHeld", {0, 0, 0}, "actors/box");
  underHeld->entity().setParent(held, false);
  SpriteRenderer* onFalling = rw.sprite("OnFalling", {0, 0, 0}, "actors/box");
  onFalling->entity().setParent(fallingRoot, false);
  onFalling->entity().setLocalPosition({2, 0, 0});

  // The opposite nesting: the outer body never moves and the inner one falls, so only what hangs
  // below the inner one may be shifted.
  Entity* stillRoot = rw.world->create("StillRoot");
  stillRoot->setPosition({12, 8, 0});
  stillRoot->addComponent<Rigidbody2D>()->setBodyType(BodyType::Static);
  Entity* dropper = rw.world->create("Dropper", stillRoot);
  dropper->setLocalPosition({0, 0, 0});
  dropper->addComponent<Rigidbody2D>();
  dropper->addComponent<BoxCollider2D>();
  SpriteRenderer* onDropper = rw.sprite("OnDropper", {0, 0, 0}, "actors/box");
  onDropper->entity().setParent(dropper, false);
  SpriteRenderer* onStill = rw.sprite("OnStill", {0, 0, 0}, "actors/box");
  onStill->entity().setParent(stillRoot, false);
  onStill->entity().setLocalPosition({3, 0, 0});

  for (int i = 0; i < 20; ++i) rw.world->frame(0.03f);
  // If the clock has landed on a physics step, one more frame moves it between two steps, where
  // drawn and stepped positions differ.
  if (rw.world->time().fixedAlpha < 0.1f) rw.world->frame(0.03f);
  float alpha = rw.world->time().fixedAlpha;
  ASSERT_GT(alpha, 0.1f);
  ASSERT_LT(alpha, 0.9f);
  Vec2 fallOff = fallingRoot->getComponent<Rigidbody2D>()->interpolatedOffset(alpha);
  Vec2 dropOff = dropper->getComponent<Rigidbody2D>()->interpolatedOffset(alpha);
  // With offsets of zero, the expectations below would hold without any interpolation, so the test
  // first makes sure that both bodies are really falling.
  ASSERT_GT(fallOff.y, 0.01f);
  ASSERT_GT(dropOff.y, 0.01f);

  rw.gfx.beginFrame();
  rw.render->draw(alpha);
  auto draws = rw.worldDraws();
  ASSERT_EQ(draws.size(), 4u);
  // The top of the view is at world y 11 and pixels count downwards, 16 to a unit, rounded to the
  // nearest. A top edge at 8.5 gives (11 - 8.5) * 16 = 40.
  auto pixelTop = [](float worldTop) { return std::floor((11 - worldTop) * 16 + 0.5f); };
  // The box is one unit high with its pivot in the middle, so its top edge is half a unit above
  // the entity.
  auto top = [](SpriteRenderer* s) { return s->entity().position().y + 0.5f; };
  // In creation order: UnderHeld, OnFalling, OnDropper, OnStill.
  EXPECT_EQ(draws[0].dst.y, pixelTop(top(underHeld)));
  // The offset comes from the nearest body alone. Had offsets been summed on the way up, UnderHeld
  // would be shifted by fallOff as well.
  EXPECT_EQ(draws[1].dst.y, pixelTop(top(onFalling) + fallOff.y));
  EXPECT_EQ(draws[2].dst.y, pixelTop(top(onDropper) + dropOff.y));
  EXPECT_EQ(draws[3].dst.y, pixelTop(top(onStill)));
}

TEST(RenderSystem, DrawsSpritesAtTheirPixelsAndStretchesTheTargetOverTheWindow) {
  RenderWorld rw;
  // A window of 2 to 1, unlike the view's 19 to 11, so a target size taken from the window would
  // show.
  rw.gfx.setWindowSize({1000, 500});
  rw.camera();
  rw.sprite("Hero", {2, 3, 0}, "actors/hero");
  SpriteRenderer* m = rw.sprite("Mirrored", {10, 5, 0}, "actors/wide");
  m->entity().setLocalRotation(kMirror);
  rw.draw();

  // A 19 x 11 view at 16 pixels a unit, whatever the window's shape.
  EXPECT_EQ(rw.render->targetSize(), (Vec2i{304, 176}));
  EXPECT_EQ(rw.gfx.textureSize(rw.render->worldTarget()), (Vec2i{304, 176}));
  auto draws = rw.worldDraws();
  // Counts only draws into the world target. The final stretch goes to target 0, the window, and
  // is left out by worldDraws.
  ASSERT_EQ(draws.size(), 2u);
  // Hero covers x 1.5..2.5, y 3..4.5: pixels 24..40 across, (11 - 4.5) * 16 = 104 down.
  EXPECT_EQ(draws[0].dst, (RectF{24, 104, 16, 24}));
  EXPECT_EQ(draws[0].src, (RectI{0, 0, 16, 24}));
  EXPECT_FALSE(draws[0].flipX);
  // The mirrored one covers x 8.5..10.5, drawn flipped.
  EXPECT_EQ(draws[1].dst, (RectF{136, 88, 32, 16}));
  EXPECT_TRUE(draws[1].flipX);
  // A half turn about y is drawn as a flip, with no rotation passed on to the gfx.
  EXPECT_EQ(draws[1].angle, 0);
  EXPECT_EQ(rw.render->stats().sprites, 2);

  // The target was cleared first, then stretched once over the whole window.
  auto& calls = rw.gfx.calls();
  // Looks for the first clear of the frame, which has to belong to the world target.
  auto clear = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.kind == DrawCall::Clear; });
  ASSERT_NE(clear, calls.end());
  EXPECT_EQ(clear->target, rw.render->worldTarget());
  const DrawCall& last = calls.back();
  EXPECT_EQ(last.kind, DrawCall::Texture);
  EXPECT_EQ(last.target, 0u);
  EXPECT_EQ(last.texture, rw.render->worldTarget());
  EXPECT_EQ(last.dst, (RectF{0, 0, 1000, 500}));
}

TEST(RenderSystem, SnapsToWholeTargetPixelsAndHidesWhatIsScaledToNothing) {
  RenderWorld rw;
  // The view's corner snaps to 5 / 16 (0.3 * 16 = 4.8 pixels), the box's corner from 35.32 to 35.
  rw.camera({0.3f, 0});
  // Across, the box starts at 2.52 * 16 = 40.32, and less the view's 5 pixels that is 35.32. Down,
  // its top edge 3.47 gives (11 - 3.47) * 16 = 120.48, which snaps to 120.
  rw.sprite("Box", {3.02f, 2.97f, 0}, "actors/box");
  SpriteRenderer* hidden = rw.sprite("Hidden", {5, 5, 0}, "actors/box");
  hidden->entity().setLocalScale({0, 0, 0});
  rw.draw();
  auto draws = rw.worldDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].dst, (RectF{35, 120, 16, 16}));
}

TEST(RenderSystem, SortsByLayerThenOrderThenCreation) {
  RenderWorld rw;
  // The order of the sortingLayer elements is the drawing order, back to front, so everything on
  // Front comes after everything on Default, whatever the sprites' own order numbers.
  rw.write("project.xml", R"(<project><sortingLayer name="Back"/><sortingLayer name="Default"/>
      <sortingLayer name="Front"/></project>)");
  std::string err;
  ASSERT_TRUE(rw.world->loadProjectSettings(rw.dataDir + "/project.xml", &err)) << err;
  rw.camera();
  struct Spec {
    const char* layer;
    int order;
    float id;  // told apart by the red of the tint
  };
  // The large numbers on Back and the small one on Front would turn the result round if the order
  // were compared before the layer. The two Default sprites with order 5 tie, and the one created
  // first is drawn first.
  const Spec specs[] = {{"Front", -50, 0.1f}, {"Default", 5, 0.2f}, {"Default", -2, 0.3f},
                        {"Back", 100, 0.4f},  {"Default", 5, 0.5f}, {"Nowhere", 0, 0.6f}};
  for (auto& s : specs) {
    SpriteRenderer* r = rw.sprite("S", {5, 5, 0}, "actors/box");
    r->sortingLayer = s.layer;
    r->sortingOrder = s.order;
    r->color = Color{s.id, 1, 1, 1};
  }
  rw.draw();
  // The red values, taken in drawing order, spell out which sprite came when. All six share one
  // place, so none of them is culled.
  std::vector<float> order;
  for (auto& c : rw.worldDraws()) order.push_back(c.color.r);
  // "Nowhere" is not a sorting layer: drawn on the first one, with its order 0 before Back's 100.
  EXPECT_EQ(order, (std::vector<float>{0.6f, 0.4f, 0.3f, 0.2f, 0.5f, 0.1f}));
  EXPECT_TRUE(rw.logHas("unknown sorting layer \"Nowhere\""));
  // Reported once, not every frame.
  rw.draw();
  int reports = 0;
  // The comparison adds 1 for each line that mentions the layer and 0 for the others.
  for (auto& l : rw.log.lines()) reports += l.find("Nowhere") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST(RenderSystem, VisibilityIsAnyCameraWhileOnlyTheMainCameraIsDrawn) {
  RenderWorld rw;
  rw.camera();
  // It carries no main tag, so what it sees counts as visible but is not drawn into the target.
  Camera* other = rw.camera({100, 0}, "Untagged");
  SpriteRenderer* inView = rw.sprite("In", {5, 5, 0}, "actors/box");
  SpriteRenderer* edge = rw.sprite("Edge", {19.4f, 5, 0}, "actors/box");  // half a sprite inside
  SpriteRenderer* seenByOther = rw.sprite("Far", {105, 5, 0}, "actors/box");
  SpriteRenderer* nowhere = rw.sprite("Nowhere", {50, 5, 0}, "actors/box");
  SpriteRenderer* disabled = rw.sprite("Off", {6, 5, 0}, "actors/box");
  SpriteRenderer* inactive = rw.sprite("Inactive", {7, 5, 0}, "actors/box");
  EXPECT_FALSE(inView->isVisible());  // nothing has been culled yet
  disabled->setEnabled(false);
  inactive->entity().setActive(false);
  rw.draw();
  EXPECT_TRUE(inView->isVisible());
  EXPECT_TRUE(edge->isVisible());
  EXPECT_TRUE(seenByOther->isVisible());
  EXPECT_FALSE(nowhere->isVisible());
  EXPECT_FALSE(disabled->isVisible());
  EXPECT_FALSE(inactive->isVisible());
  // In and Edge are the two drawn. The switched-off and the inactive sprite appear in neither
  // count, as they do not take part in the pass at all.
  EXPECT_EQ(rw.render->stats().sprites, 2);
  EXPECT_EQ(rw.render->stats().culled, 2);  // seen by the other camera, or by none

  // Leaving the views turns it off at the next pass; losing the other camera too.
  inView->entity().setPosition({-3, 5, 0});
  // Far was visible only through this camera, so switching it off has to hide Far at the next
  // pass, although the sprite itself has not changed.
  other->setEnabled(false);
  rw.draw();
  EXPECT_FALSE(inView->isVisible());
  EXPECT_FALSE(seenByOther->isVisible());
}

TEST(RenderSystem, HeadlessPassesOnlyCull) {
  RenderWorld rw;
  // No gfx is given, so this system can only decide what is visible. It works on the same world as
  // the fixture's own render system, which draws nothing in this test.
  RenderSystem headless(*rw.world, nullptr);
  rw.camera();
  SpriteRenderer* a = rw.sprite("A", {5, 5, 0}, "actors/box");
  SpriteRenderer* b = rw.sprite("B", {40, 5, 0}, "actors/box");
  rw.gfx.beginFrame();
  headless.draw(0);
  EXPECT_TRUE(a->isVisible());
  EXPECT_FALSE(b->isVisible());
  // The fixture's gfx has recorded nothing, which shows that the headless system did not reach it
  // by way of the world either.
  EXPECT_TRUE(rw.gfx.calls().empty());
  EXPECT_EQ(headless.worldTarget(), 0u);
  b->entity().setPosition({6, 5, 0});
  // cull alone brings isVisible up to date, without a draw. B has moved from x 40 to 6, inside the
  // 19 units of the view.
  headless.cull();
  EXPECT_TRUE(b->isVisible());
}

TEST(RenderSystem, KeepsTheMainCameraUntilItIsGone) {
  RenderWorld rw;
  Camera* first = rw.camera();
  // The two cameras clear to different colours, so the clear recorded further down tells which of
  // them was used.
  first->backgroundColor = Color{1, 0, 0, 1};
  rw.draw();
  EXPECT_EQ(rw.render->mainCamera(), first);
  // The system has already drawn with this camera and knows it. The next draw must let go of it
  // and find the new one that carries the same tag.
  rw.world->destroy(&first->entity());
  Camera* second = rw.camera({50, 0});
  second->backgroundColor = Color{0, 1, 0, 1};
  rw.draw();
  EXPECT_EQ(rw.render->mainCamera(), second);
  // Holds the last frame only, as each draw begins a new one. The red clear of the first frame is
  // therefore not in it.
  auto clears = rw.worldDraws(DrawCall::Clear);
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].color, (Color{0, 1, 0, 1}));
}

TEST(Camera, ScreenAndWorldRoundTripThroughAStretchedView) {
  RenderWorld rw;
  rw.gfx.setWindowSize({1280, 740});
  Camera* cam = rw.camera({-6.5f, -3.5f});  // centred on (3, 2)
  // The middle of the view lands on the middle of the window. The axes are stretched separately:
  // 1280 / 19 pixels a unit across and 740 / 11 down.
  EXPECT_EQ(cam->worldToScreen({3, 2, 0}), (Vec2{640, 370}));
  EXPECT_EQ(cam->worldToScreen({-6.5f, -3.5f, 0}), (Vec2{0, 740}));  // lower-left of the view: y points down
  EXPECT_EQ(cam->worldToScreen({12.5f, 7.5f, 0}), (Vec2{1280, 0}));
  // The last point lies far outside the view. Conversions do not clamp, so it has to come back
  // like the others.
  const Vec3 points[] = {{0, 0, 0}, {12.25f, -3, 0}, {-6, 7.4f, 0}, {100, -50, 0}};
  for (Vec3 p : points) {
    Vec3 back = cam->screenToWorld(cam->worldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  // A window of another shape stretches the same 19 x 11 view.
  rw.gfx.setWindowSize({800, 800});
  EXPECT_EQ(cam->worldToScreen({12.5f, 7.5f, 0}), (Vec2{800, 0}));
  // The projection was replaced in the fixture, so the aspect stays that of the 19 x 11 view
  // although the window is now square.
  EXPECT_NEAR(cam->aspect(), 19.0f / 11.0f, 1e-6f);
}

TEST(Camera, ProjectionReplacementAndTheTargetSizeItNeeds) {
  RenderWorld rw;
  rw.gfx.setWindowSize({800, 400});
  Entity* e = rw.world->create("Cam");
  e->tag = Camera::kMainTag;
  auto* cam = e->addComponent<Camera>();
  // Without a replaced projection the view follows the window's shape.
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-6f);
  // The half height is 5.5, and the 800 x 400 window doubles it to a half width of 11.
  expectBounds(cam->viewBounds(), {-11, -5.5f}, {11, 5.5f});
  // The view of 22 x 11 units at 16 pixels a unit makes 352 x 176, whatever the number of window
  // pixels.
  EXPECT_EQ(RenderSystem::targetSizeFor(*cam, 16), (Vec2i{352, 176}));
  // A fixed aspect keeps the half height and changes only the width: 5.5 * 19 / 11 = 9.5, so the
  // target is 19 * 16 = 304 across.
  cam->setAspect(19.0f / 11.0f);
  EXPECT_EQ(RenderSystem::targetSizeFor(*cam, 16), (Vec2i{304, 176}));
  // Gives up the fixed aspect first, so that the 304 pixels below can only come from the replaced
  // projection.
  cam->resetAspect();
  cam->setProjection(cam->orthographicSize * 19.0f / 11.0f, cam->orthographicSize);
  EXPECT_TRUE(cam->projectionReplaced());
  EXPECT_EQ(RenderSystem::targetSizeFor(*cam, 16), (Vec2i{304, 176}));
  // Once the projection is replaced, a new window size must not change the target any more.
  rw.gfx.setWindowSize({1920, 1080});
  EXPECT_EQ(RenderSystem::targetSizeFor(*cam, 16), (Vec2i{304, 176}));
  rw.draw();
  EXPECT_EQ(rw.gfx.textureSize(rw.render->worldTarget()), (Vec2i{304, 176}));
  // A degenerate projection is refused.
  cam->setProjection(0, 5);
  EXPECT_TRUE(rw.logHas("positive half extents"));
  // The extents from the earlier valid call are still in force, so a refused one changes nothing.
  EXPECT_EQ(cam->halfExtents(), (Vec2{9.5f, 5.5f}));
  // Only now does the window decide the shape again, with the size it has at this moment.
  cam->resetProjection();
  EXPECT_NEAR(cam->aspect(), 1920.0f / 1080.0f, 1e-6f);
}

TEST(RenderSystem, DrawsDynamicBodiesBetweenStepsAndEverythingElseWhereItIs) {
  RenderWorld rw;
  rw.camera();
  SpriteRenderer* falling = rw.sprite("Falling", {5, 8, 0}, "actors/box");
  falling->entity().addComponent<Rigidbody2D>();
  SpriteRenderer* rider = rw.sprite("Rider", {0, 0, 0}, "actors/box");
  // The rider has no body of its own, so it must take over the offset of the body above it.
  rider->entity().setParent(&falling->entity(), false);
  rider->entity().setLocalPosition({2, 0, 0});
  SpriteRenderer* moving = rw.sprite("Kinematic", {12, 8, 0}, "actors/box");
  auto* kin = moving->entity().addComponent<Rigidbody2D>();
  kin->setBodyType(BodyType::Kinematic);
  SpriteRenderer* still = rw.sprite("Still", {15, 8, 0}, "actors/box");

  // Frames of 0.03 s: every other drawn frame lies half-way between physics steps.
  for (int i = 0; i < 30; ++i) rw.world->frame(0.03f);
  // Kinematic and on the move, so it travels between steps too. It is nevertheless expected at its
  // stepped position, which shows that the offset belongs to dynamic bodies and not to everything
  // in motion.
  kin->setVelocity({0, -3});
  rw.world->frame(0.03f);
  if (rw.world->time().fixedAlpha < 0.1f) rw.world->frame(0.03f);
  float alpha = rw.world->time().fixedAlpha;
  ASSERT_GT(alpha, 0.1f);
  ASSERT_LT(alpha, 0.9f);
  auto* body = falling->entity().getComponent<Rigidbody2D>();
  Vec2 off = body->interpolatedOffset(alpha);
  ASSERT_GT(off.y, 0.01f);  // falling: the drawn position trails above the stepped one
  // Kept from before the draw, to prove at the end that drawing at the offset did not write it
  // back into the entity.
  float steppedY = falling->entity().position().y;

  rw.gfx.beginFrame();
  rw.render->draw(alpha);
  auto draws = rw.worldDraws();
  ASSERT_EQ(draws.size(), 4u);
  auto pixelTop = [](float worldTop) { return std::floor((11 - worldTop) * 16 + 0.5f); };
  EXPECT_EQ(draws[0].dst.y, pixelTop(steppedY + off.y + 0.5f));
  // The shift has to be large enough to reach another pixel row, or the line before would also
  // pass without interpolation.
  EXPECT_NE(draws[0].dst.y, pixelTop(steppedY + 0.5f));
  EXPECT_EQ(draws[1].dst.y, draws[0].dst.y);  // the child rides along
  EXPECT_EQ(draws[2].dst.y, pixelTop(moving->entity().position().y + 0.5f));
  EXPECT_EQ(draws[3].dst.y, pixelTop(still->entity().position().y + 0.5f));
  // Drawing leaves the logic positions alone.
  EXPECT_EQ(falling->entity().position().y, steppedY);
}

TEST(RenderSystem, ACameraFollowingABodyWithItsOffsetHoldsTheBodyStillOnScreen) {
  RenderWorld rw;
  Camera* cam = rw.camera();
  SpriteRenderer* runner = rw.sprite("Runner", {9.5f, 5.5f, 0}, "actors/box");
  auto* rb = runner->entity().addComponent<Rigidbody2D>();
  // Without gravity the runner moves along x only, so the camera can keep a fixed y of 5.5.
  rb->setGravityScale(0);
  rw.frames(1);
  rb->setVelocity({4, 0});
  std::vector<float> withOffset, without;
  for (int i = 0; i < 12; ++i) {
    rw.world->frame(1.0f / 60.0f);
    float alpha = rw.world->time().fixedAlpha;
    // What a follow camera does late in the frame: sit on the body, and draw where it is drawn.
    cam->entity().setPosition({runner->entity().position().x, 5.5f, -10});
    // Each frame is drawn twice from the same state, first without and then with the offset, so
    // the draw offset is the only difference between the two lists.
    cam->setDrawOffset({});
    rw.draw();
    without.push_back(rw.worldDraws().at(0).dst.x);
    cam->setDrawOffset(rb->interpolatedOffset(alpha));
    rw.draw();
    withOffset.push_back(rw.worldDraws().at(0).dst.x);
  }
  // The runner stays in the middle of the view: its left edge is at 9.5 - 0.5 = 9 units, which is
  // pixel 144. Body and camera are shifted by the same amount, so the difference cancels in all 12
  // frames.
  EXPECT_EQ(withOffset, std::vector<float>(12, 144.0f));
  EXPECT_NE(without, std::vector<float>(12, 144.0f));  // it would shake by up to a step's travel
  // Conversions keep to the logic position.
  EXPECT_EQ(cam->worldToScreen(cam->entity().position()), (Vec2{640, 370}));
}

TEST(LineRenderer, LocalPointsFollowTheEntityAndLoopCloses) {
  RenderWorld rw;
  rw.camera();
  Entity* e = rw.world->create("Line");
  e->setPosition({4, 4, 0});
  auto* l = e->addComponent<LineRenderer>();
  // The points are relative to the entity at 4, 4, so the corner points lie at 4, 4 and 6, 4 and
  // 6, 5.
  l->useWorldSpace = false;
  l->points = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}};
  l->width = 0.125f;
  // The bounds reach half the width, 0.0625, beyond the outermost points on every side.
  expectBounds(l->bounds(), {3.9375f, 3.9375f}, {6.0625f, 5.0625f});
  e->setLocalRotation(kMirror);
  // The turned entity mirrors the points about itself: local x 2 becomes 4 - 2 = 2 in the world.
  EXPECT_EQ(l->worldPoint(1), (Vec2{2, 4}));
  l->loop = true;
  rw.draw();
  auto lines = rw.worldDraws(DrawCall::Line);
  // Three points give two segments, and the loop adds a third from the last point back to the
  // first. The width of 0.125 units is 2 pixels.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].a, (Vec2{64, 112}));
  EXPECT_EQ(lines[0].b, (Vec2{32, 112}));
  EXPECT_EQ(lines[2].b, lines[0].a);
  EXPECT_EQ(lines[0].width, 2);
}

// ---- tile layers ----

TileSet tilesFrom(TextureId tex, uint32_t firstGid = 1) {
  // Eight tiles in rows of four, so a set covers the ids firstGid to firstGid + 7. With 1 and 9 as
  // starts, two sets join without a gap: 1..8 and 9..16.
  TileSet t;
  t.texture = tex;
  t.columns = 4;
  t.tileCount = 8;
  t.firstGid = firstGid;
  return t;
}

TEST(TileLayerRenderer, RefusesInconsistentGridsAndKeepsWhatItHad) {
  RenderWorld rw;
  auto* layer = rw.world->create("Layer")->addComponent<TileLayerRenderer>();
  std::string err;
  TileSet a = tilesFrom(1), b = tilesFrom(2, 9);
  // The sets are handed over in the wrong order on purpose. Id 10 belongs to the set that starts
  // at 9, so its local number there is 10 - 9 = 1.
  ASSERT_TRUE(layer->setLayer(3, 1, {1, 0, 10}, {{}, {}, {true, false, true}}, {b, a}, {16, 16}, &err)) << err;
  EXPECT_EQ(layer->gid(0, 0), 1u);
  EXPECT_EQ(layer->gid(2, 0), 10u);
  EXPECT_EQ(layer->cells()[2].set, 1);  // the sets were put in id order
  EXPECT_EQ(layer->cells()[2].local, 1u);
  EXPECT_EQ(layer->flip(2, 0), (TileFlip{true, false, true}));
  // A cell outside the grid reads as 0, the same as an empty one.
  EXPECT_EQ(layer->gid(5, 0), 0u);
  EXPECT_EQ(layer->nonEmptyTiles(), 2);

  TileSet noColumns = a;
  noColumns.columns = 0;
  struct Case {
    const char* name;
    int w, h;
    std::vector<uint32_t> gids;
    std::vector<TileFlip> flips;
    std::vector<TileSet> sets;
    const char* error;
  };
  // Each case breaks one rule, with everything else valid. Set a ends at id 8, so 9 is past it,
  // and set b starts at 9, so 3 is below it. An empty list of flips is allowed, but a list of the
  // wrong length is not.
  const Case cases[] = {
      {"too few ids", 2, 2, {1, 1, 1}, {}, {a}, "3 tile ids for a 2 x 2 grid"},
      {"flips do not match", 2, 1, {1, 1}, {{}}, {a}, "1 flip entries for 2 cells"},
      {"id past the last set", 2, 1, {1, 9}, {}, {a}, "cell 1, 0 names tile id 9"},
      {"id below the first set", 1, 1, {3}, {}, {b}, "names tile id 3"},
      {"unusable set", 1, 1, {1}, {}, {noColumns}, "positive tile size, columns"},
      {"two sets at one id", 1, 1, {1}, {}, {a, a}, "two tilesets start at id 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    err.clear();
    EXPECT_FALSE(layer->setLayer(c.w, c.h, c.gids, c.flips, c.sets, {16, 16}, &err));
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    // Checked after every refusal: the grid from the successful call must still be whole, so a bad
    // one may not be taken over halfway.
    EXPECT_EQ(layer->width(), 3);
    EXPECT_EQ(layer->gid(2, 0), 10u);
  }
  // A single cell is found in the sets already loaded. Id 12 lies in b, and filling the empty
  // middle cell raises the count from 2 to 3.
  EXPECT_TRUE(layer->setTile(1, 0, 12, {false, true, false}));
  EXPECT_EQ(layer->gid(1, 0), 12u);
  EXPECT_EQ(layer->nonEmptyTiles(), 3);
  EXPECT_FALSE(layer->setTile(1, 0, 99));
  // The column is one past the last, since the layer is 3 wide.
  EXPECT_FALSE(layer->setTile(3, 0, 1));
}

TEST(TileLayerRenderer, TakesTheMapReadersCellsAsItTakesIdsAndFlips) {
  RenderWorld rw;
  auto* fromIds = rw.world->create("Ids")->addComponent<TileLayerRenderer>();
  auto* fromCells = rw.world->create("Cells")->addComponent<TileLayerRenderer>();
  const TileSet a = tilesFrom(1), b = tilesFrom(2, 9);
  // The flips are flag bits inside the raw id of a cell. They are ORed onto the tile number here
  // and taken apart again by fromRaw.
  constexpr std::uint32_t H = kTmxFlipHorizontal, V = kTmxFlipVertical, D = kTmxFlipDiagonal;
  // Runs of one id, the other set in between and back, every kind of flip, empty cells.
  const std::vector<std::uint32_t> raw = {1, 1, 10 | H, 10, 0, 1 | V | D, 0, 16 | H | V | D, 16, 1, 12 | D, 0};
  std::vector<TmxCell> cells;
  std::vector<uint32_t> gids;
  std::vector<TileFlip> flips;
  // Both forms are made from the same raw numbers: one keeps the cells as they are, the other
  // splits them into bare ids and separate flips. The two layers must therefore end up the same.
  for (std::uint32_t r : raw) {
    const TmxCell c = TmxCell::fromRaw(r);
    cells.push_back(c);
    gids.push_back(c.gid);
    flips.push_back({c.flipHorizontal(), c.flipVertical(), c.flipDiagonal()});
  }
  std::string err;
  ASSERT_TRUE(fromIds->setLayer(4, 3, gids, flips, {b, a}, {16, 16}, &err)) << err;
  ASSERT_TRUE(fromCells->setLayer(4, 3, cells, {b, a}, {16, 16}, &err)) << err;
  ASSERT_EQ(fromCells->cells().size(), raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& got = fromCells->cells()[i];
    // The layer filled from ids serves as the model, so any shortcut for cells has to give the
    // same set, local number and flip in every cell.
    const auto& want = fromIds->cells()[i];
    EXPECT_EQ(got.set, want.set);
    EXPECT_EQ(got.local, want.local);
    EXPECT_EQ(got.flip, want.flip);
  }
  EXPECT_EQ(fromCells->flip(3, 1), (TileFlip{true, true, true}));
  // Twelve cells, of which the three zeros are empty.
  EXPECT_EQ(fromCells->nonEmptyTiles(), 9);

  // Refused grids leave the layer as it was.
  err.clear();
  EXPECT_FALSE(fromCells->setLayer(4, 3, std::vector<TmxCell>(11), {a}, {16, 16}, &err));
  EXPECT_NE(err.find("11 tile ids for a 4 x 3 grid"), std::string::npos) << err;
  std::vector<TmxCell> unknown = cells;
  // Index 5 in a grid four wide is column 1 of row 1, the cell that the message names. The flip
  // bit must not show up in the reported id.
  unknown[5] = TmxCell::fromRaw(17 | H);  // past the second set's eight tiles, right after a run of 10
  unknown[3] = TmxCell::fromRaw(10);
  err.clear();
  EXPECT_FALSE(fromCells->setLayer(4, 3, unknown, {a, b}, {16, 16}, &err));
  EXPECT_NE(err.find("cell 1, 1 names tile id 17,"), std::string::npos) << err;
  EXPECT_EQ(fromCells->gid(2, 0), 10u);
  EXPECT_EQ(fromCells->tilesets().size(), 2u);

  // Several unknown ids: the first in reading order is named, whichever comes before in a run or not.
  struct Unknown {
    const char* name;
    std::vector<std::pair<size_t, std::uint32_t>> put;  // cell index, raw id
    const char* error;
  };
  const Unknown several[] = {
      {"two of one id", {{2, 40}, {9, 40}}, "cell 2, 0 names tile id 40,"},
      {"a later id after an earlier one", {{10, 41}, {4, 40}}, "cell 0, 1 names tile id 40,"},
      {"unknown after a known run of it", {{0, 1}, {1, 99 | H}, {11, 98}}, "cell 1, 0 names tile id 99,"},
      {"the last cell", {{11, 17}}, "cell 3, 2 names tile id 17,"},
  };
  for (const Unknown& u : several) {
    SCOPED_TRACE(u.name);
    std::vector<TmxCell> bad = cells;
    for (const auto& [i, r] : u.put) bad[i] = TmxCell::fromRaw(r);
    err.clear();
    EXPECT_FALSE(fromCells->setLayer(4, 3, bad, {a, b}, {16, 16}, &err));
    EXPECT_NE(err.find(u.error), std::string::npos) << err;
    // The layer goes through all these refusals without being set up again, so its nine tiles must
    // still be there after each one.
    EXPECT_EQ(fromCells->nonEmptyTiles(), 9);
    EXPECT_EQ(fromCells->gid(3, 1), 16u);
  }
}

// Stretches of empty cells are stepped over several at a time: a lone tile (or an unknown id) must be seen at
// every position, also in the last cells, in grids of every length around the step size, through both forms.
TEST(TileLayerRenderer, FindsALoneTileAnywhereAmongEmptyCells) {
  RenderWorld rw;
  auto* layer = rw.world->create("Sparse")->addComponent<TileLayerRenderer>();
  const TileSet a = tilesFrom(1);
  for (int width = 1; width <= 19; ++width) {
    for (int at = 0; at < width; ++at) {
      SCOPED_TRACE(std::to_string(at) + " of " + std::to_string(width));
      std::vector<TmxCell> cells(static_cast<size_t>(width));
      // Only the cell form carries a flip. The plain ids are passed without any, so the flip
      // expected further down depends on which form was used.
      cells[static_cast<size_t>(at)] = TmxCell::fromRaw(3 | kTmxFlipVertical);
      std::vector<uint32_t> gids(static_cast<size_t>(width));
      gids[static_cast<size_t>(at)] = 3;
      std::string err;
      // One layer takes every grid in turn, and each call has to replace the tile left by the one
      // before. The plain form also passes its single tileset directly instead of in a list.
      for (bool fromCells : {true, false}) {
        ASSERT_TRUE(fromCells ? layer->setLayer(width, 1, cells, {a}, {16, 16}, &err)
                              : layer->setLayer(width, 1, gids, {}, a, {16, 16}, &err))
            << err;
        EXPECT_EQ(layer->nonEmptyTiles(), 1);
        for (int col = 0; col < width; ++col) {
          EXPECT_EQ(layer->gid(col, 0), col == at ? 3u : 0u) << col;
          // An empty cell is marked by set -1, because 0 is the index of a real set.
          EXPECT_EQ(layer->cells()[static_cast<size_t>(col)].set, col == at ? 0 : -1) << col;
        }
        EXPECT_EQ(layer->flip(at, 0), (TileFlip{false, fromCells, false}));
      }
      // The set ends at id 8, so 30 is unknown. The search for it must not step over the cell
      // either, and the message has to give its exact column.
      cells[static_cast<size_t>(at)] = TmxCell::fromRaw(30);
      EXPECT_FALSE(layer->setLayer(width, 1, cells, {a}, {16, 16}, &err));
      EXPECT_NE(err.find("cell " + std::to_string(at) + ", 0 names tile id 30,"), std::string::npos) << err;
    }
  }
}

struct TileScene {
  RenderWorld rw;
  TileLayerRenderer* layer = nullptr;
  Camera* cam = nullptr;
  explicit TileScene(int width = 400, int height = 20) {
    std::string err;
    TextureId a = rw.gfx.loadTexture(test::kRenderFixtures + "/sprites/tiles.png", &err);
    // 64 x 32 pixels hold exactly the 4 x 2 tiles of 16 pixels that tilesFrom describes. Only the
    // texture's identity matters here, so it gets no picture.
    TextureId b = rw.gfx.createTextureRGBA(64, 32, nullptr);
    // EXPECT and not ASSERT, because ASSERT returns from the function and GoogleTest does not
    // allow that in a constructor.
    EXPECT_NE(a, 0u) << err;
    std::vector<uint32_t> gids(static_cast<size_t>(width * height));
    // The ids run 1 to 16 over and over, so every stretch of 16 cells has tiles of both sets and
    // any wide view needs both textures.
    for (size_t i = 0; i < gids.size(); ++i) gids[i] = 1 + static_cast<uint32_t>(i % 16);  // both sets
    Entity* e = rw.world->create("Ground");
    e->setPosition({0, 11, 0});  // the map's top edge at the top of the first view
    layer = e->addComponent<TileLayerRenderer>();
    EXPECT_TRUE(layer->setLayer(width, height, gids, {}, {tilesFrom(a), tilesFrom(b, 9)}, {16, 16}, &err)) << err;
    // Off the grid by three quarters and one quarter of a tile, so tiles are cut at the edges of
    // the view and those must be counted as well.
    cam = rw.camera({0.75f, -0.25f});
  }
};

TEST(TileLayerRenderer, DrawsOnlyTheTilesInViewInOneBatchPerTileset) {
  TileScene s;
  // The view spans x 0.75..19.75 and y -0.25..10.75: columns 0..19 and rows 0..11.
  s.rw.draw();
  // 20 columns times 12 rows. The cut tiles at the edges are included, and the remaining 380
  // columns of the map add nothing.
  EXPECT_EQ(s.rw.render->stats().tiles, 240);
  auto batches = s.rw.worldDraws(DrawCall::Geometry);
  ASSERT_EQ(batches.size(), 2u);
  // A tile is four corners and two triangles, so 4 vertices and 6 indices. The sum is checked
  // because the tiles are shared out between the two batches.
  EXPECT_EQ(batches[0].vertices + batches[1].vertices, 240 * 4);
  EXPECT_EQ(batches[0].indices + batches[1].indices, 240 * 6);
  EXPECT_TRUE(s.layer->isVisible());

  // The far end of the map costs the same; past it nothing is drawn at all.
  s.cam->entity().setPosition({380.75f + 9.5f, 5.25f, 0});
  s.rw.draw();
  EXPECT_EQ(s.rw.render->stats().tiles, 240);
  // The view now starts at 490.5, well past the map's right edge at 400.
  s.cam->entity().setPosition({500, 5.25f, 0});
  s.rw.draw();
  EXPECT_EQ(s.rw.render->stats().tiles, 0);
  EXPECT_FALSE(s.layer->isVisible());

  s.rw.render->setTileDrawMode(TileDrawMode::PerTile);
  s.cam->entity().setPosition({0.75f + 9.5f, 5.25f, 0});
  s.rw.draw();
  // The same 240 tiles as one texture draw each, with no geometry beside them, so the modes do not
  // mix.
  EXPECT_EQ(s.rw.worldDraws().size(), 240u);
  EXPECT_TRUE(s.rw.worldDraws(DrawCall::Geometry).empty());
}

TEST(TileLayerRenderer, PerTileDrawingTurnsTheDiagonalFlipIntoAQuarterTurn) {
  TileScene s(8, 1);
  s.rw.render->setTileDrawMode(TileDrawMode::PerTile);
  struct Case {
    TileFlip flip;
    // In degrees, positive for clockwise. The flips are applied first and the turn after them.
    float angle;
    bool flipX, flipY;
  };
  // A diagonal flip swaps the tile's x and y. Alone it equals a vertical flip followed by a
  // clockwise quarter turn: the top-left corner goes to the bottom left and then back to the top
  // left, while the top edge becomes the left one. With a horizontal flip added, the turn alone is
  // enough.
  const Case cases[] = {
      {{false, false, false}, 0, false, false},  {{true, false, false}, 0, true, false},
      {{false, true, false}, 0, false, true},    {{true, true, false}, 0, true, true},
      {{false, false, true}, 90, false, true},   {{true, false, true}, 90, false, false},
      {{false, true, true}, -90, false, false},  {{true, true, true}, 90, true, false},
  };
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(s.layer->setTile(i, 0, 1, cases[i].flip));
  s.rw.draw();
  auto draws = s.rw.worldDraws();
  ASSERT_EQ(draws.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(draws[size_t(i)].angle, cases[i].angle);
    EXPECT_EQ(draws[size_t(i)].flipX, cases[i].flipX);
    EXPECT_EQ(draws[size_t(i)].flipY, cases[i].flipY);
    // Cell i of the top row, which reaches a quarter unit above the view.
    EXPECT_EQ(draws[size_t(i)].dst, (RectF{float(i) * 16 - 12, -4, 16, 16}));
    EXPECT_EQ(draws[size_t(i)].src, (RectI{0, 0, 16, 16}));
  }
}

// The real software renderer draws both ways with the same pixels, and each flip puts the tile's
// corner mark (6 x 3 white pixels in its top-left corner) where the map editor shows it.
TEST(TileLayerRenderer, BatchedAndPerTileDrawTheSamePixelsForEveryFlip) {
  // The last argument 0 keeps a driver that is already set in the environment. Otherwise the dummy
  // driver lets the test run without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  GfxConfig cfg;
  cfg.width = 128;
  cfg.height = 16;
  cfg.softwareRenderer = true;
  std::string err;
  auto gfx = makeSdlGfx(cfg, &err);
  if (!gfx) GTEST_SKIP() << "no software renderer: " << err;
  Log log{false};
  // Only what drawing needs is filled in. The gfx and the log are held by pointer and declared
  // before the world, so they outlive it.
  Services sv;
  sv.gfx = gfx.get();
  sv.log = &log;
  World world(sv);
  Entity* camE = world.create("Camera");
  camE->tag = Camera::kMainTag;
  camE->setPosition({4, 0.5f, 0});
  // The view is 8 x 1 units, exactly the eight tiles of the layer. At 16 pixels a unit the target
  // is 128 x 16, so each tile fills its own 16 x 16 square.
  camE->addComponent<Camera>()->setProjection(4, 0.5f);
  Entity* e = world.create("Layer");
  e->setPosition({0, 1, 0});
  auto* layer = e->addComponent<TileLayerRenderer>();
  TextureId tex = gfx->loadTexture(test::kRenderFixtures + "/sprites/tiles.png", &err);
  ASSERT_NE(tex, 0u) << err;
  // Flips and where the mark lands in the 16 x 16 cell: x0, y0, x1, y1 (exclusive).
  struct Case {
    TileFlip flip;
    int x0, y0, x1, y1;
  };
  // A diagonal flip turns the mark on its side, from 6 x 3 to 3 x 6. The other two flips then
  // choose its corner: horizontal sends it to the right, vertical to the bottom.
  const Case cases[] = {
      {{false, false, false}, 0, 0, 6, 3},   {{true, false, false}, 10, 0, 16, 3},
      {{false, true, false}, 0, 13, 6, 16},  {{true, true, false}, 10, 13, 16, 16},   // half turn
      {{false, false, true}, 0, 0, 3, 6},    {{true, false, true}, 13, 0, 16, 6},     // quarter turn clockwise
      {{false, true, true}, 0, 10, 3, 16},   {{true, true, true}, 13, 10, 16, 16},    // anti-clockwise; both
  };
  std::vector<TileFlip> flips;
  for (auto& c : cases) flips.push_back(c.flip);
  ASSERT_TRUE(layer->setLayer(8, 1, std::vector<uint32_t>(8, 1), flips, tilesFrom(tex), {16, 16}, &err)) << err;

  RenderSystem rs(world, gfx.get());
  // Draws the same scene in the given mode and hands back its pixels. The two results can be
  // compared because nothing but the mode changes between the calls.
  auto drawn = [&](TileDrawMode mode) {
    rs.setTileDrawMode(mode);
    gfx->beginFrame();
    rs.draw(0);
    // Selects the world target again before reading, so that the pixels are those of the layer
    // itself and not of the stretched copy in the window.
    gfx->setTarget(rs.worldTarget());
    std::vector<uint32_t> px;
    Vec2i size;
    EXPECT_TRUE(gfx->readPixels(&px, &size));
    EXPECT_EQ(size, (Vec2i{128, 16}));
    return px;
  };
  std::vector<uint32_t> batched = drawn(TileDrawMode::Batched);
  std::vector<uint32_t> perTile = drawn(TileDrawMode::PerTile);
  // An ASSERT, because the loops below index up to the last pixel and must not run on a shorter
  // buffer.
  ASSERT_EQ(batched.size(), 128u * 16u);
  EXPECT_EQ(batched, perTile);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    int white = 0, outside = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Row y of the whole strip is 128 pixels long, and tile i starts 16 * i into it. White has
        // every bit set, so the test does not depend on the order of the colour channels.
        bool isWhite = batched[size_t(y * 128 + i * 16 + x)] == 0xFFFFFFFFu;
        bool inMark = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        white += isWhite;
        outside += isWhite && !inMark;
      }
    // The mark covers 6 * 3 = 18 pixels in any position. With exactly 18 white ones and none
    // outside, the expected rectangle is filled completely, so a shifted or wrongly turned mark
    // cannot pass.
    EXPECT_EQ(white, 18);
    EXPECT_EQ(outside, 0);
  }
}

}  // namespace
}  // namespace leap
