// World-space text: drawn by the world pass in its sorting place with the game's font, anchored at its entity
// by its alignment, sized in world units, faded like any renderer, and culled like one.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/text_mesh.h"
#include "platform/scene/tween.h"
#include "render_fixture.h"

namespace leap {
namespace {

using test::RenderWorld;

struct TextScene {
  RenderWorld rw;
  TextScene() {
    std::filesystem::create_directories(rw.dataDir + "/fonts");
    std::filesystem::copy_file(std::string(LEAPLING_SOURCE_DATA_DIR) + "/fonts/game.ttf",
                               rw.dataDir + "/fonts/game.ttf");
    rw.camera();
  }
  TextMesh* label(Vec3 pos, const std::string& text = "2500") {
    Entity* e = rw.world->create("Label");
    e->setPosition(pos);
    auto* t = e->addComponent<TextMesh>();
    t->text = text;
    return t;
  }
  // The draws of texts (textures that are no sprite sheet's), in order.
  std::vector<DrawCall> textDraws(TextureId sheet) const {
    std::vector<DrawCall> r;
    for (auto& d : rw.worldDraws())
      if (d.texture != sheet) r.push_back(d);
    return r;
  }
};

TEST(TextMesh, DrawnAmongTheSpritesInItsSortingPlaceWithItsColour) {
  TextScene s;
  SpriteRenderer* back = s.rw.sprite("Back", {5, 5, 0}, "actors/box");
  back->sortingOrder = -1;
  SpriteRenderer* front = s.rw.sprite("Front", {5, 5, 0}, "actors/box");
  front->sortingOrder = 1;
  TextMesh* t = s.label({5, 5, 0});
  t->color = {1, 0.5f, 0, 1};
  s.rw.frames(1);
  s.rw.draw();
  auto draws = s.rw.worldDraws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].texture, back->sprite->texture);
  EXPECT_NE(draws[1].texture, back->sprite->texture);
  EXPECT_EQ(draws[1].color, t->color);
  EXPECT_EQ(draws[2].texture, front->sprite->texture);
  EXPECT_EQ(s.rw.render->stats().texts, 1);
  EXPECT_TRUE(t->isVisible());
  EXPECT_FALSE(s.rw.logHas("using")) << "the game's font, no fallback";
}

TEST(TextMesh, TheAlignmentSaysWhichPointOfTheTextSitsAtTheEntity) {
  // The camera's view has its lower-left corner at the origin: world (5, 5) is target pixel (80, 96).
  struct Case {
    TextAnchor a;
    float fx, fy;  // where the anchor lies in the drawn box, as fractions from its left and top
  };
  for (Case c : {Case{TextAnchor::MiddleCenter, 0.5f, 0.5f}, Case{TextAnchor::LowerLeft, 0, 1},
                 Case{TextAnchor::UpperRight, 1, 0}, Case{TextAnchor::LowerCenter, 0.5f, 1},
                 Case{TextAnchor::MiddleLeft, 0, 0.5f}}) {
    SCOPED_TRACE(static_cast<int>(c.a));
    TextScene s;
    TextMesh* t = s.label({5, 5, 0});
    t->alignment = c.a;
    s.rw.frames(1);
    s.rw.draw();
    auto draws = s.rw.worldDraws();
    ASSERT_EQ(draws.size(), 1u);
    const RectF& d = draws[0].dst;
    EXPECT_NEAR(d.x + d.w * c.fx, 80, 1.0);
    EXPECT_NEAR(d.y + d.h * c.fy, 96, 1.0);
    // The box the culling uses is the drawn one, in world units.
    Bounds b = t->bounds();
    EXPECT_NEAR(b.size().x * 16, d.w, 2.0);
    EXPECT_NEAR(b.size().y * 16, d.h, 2.0);
  }
}

TEST(TextMesh, SizeIsInWorldUnitsAndScaleOrEmptinessHidesIt) {
  TextScene s;
  TextMesh* one = s.label({3, 3, 0}, "8");
  TextMesh* two = s.label({12, 3, 0}, "8");
  two->size = 2;
  s.rw.frames(1);
  s.rw.draw();
  auto draws = s.rw.worldDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_GE(draws[0].dst.h, 16);  // one unit of font: at least the 16 px of the line's letters
  EXPECT_LE(draws[0].dst.h, 24);
  EXPECT_NEAR(draws[1].dst.h, 2 * draws[0].dst.h, 2.0);

  one->entity().setLocalScale({0, 0, 1});
  two->text.clear();
  s.rw.frames(1);
  s.rw.draw();
  EXPECT_TRUE(s.rw.worldDraws().empty());
}

TEST(TextMesh, TheOutlineRingsTheLettersAndFadesWithThem) {
  TextScene s;
  TextMesh* t = s.label({5, 5, 0});
  t->outlineColor = {0, 0, 0, 1};
  s.rw.frames(1);
  s.rw.world->tweens().fadeTo(&t->entity(), 0, TweenParams{.time = 1});
  s.rw.frames(30);
  s.rw.draw();
  auto draws = s.rw.worldDraws();
  ASSERT_EQ(draws.size(), 5u);
  const float alpha = draws[4].color.a;
  EXPECT_NEAR(alpha, 0.5f, 0.05f) << "the fade reaches the text through its tint";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(draws[static_cast<size_t>(i)].color.r, 0);
    EXPECT_NEAR(draws[static_cast<size_t>(i)].color.a, alpha, 1e-5);
    EXPECT_NEAR(std::fabs(draws[static_cast<size_t>(i)].dst.x - draws[4].dst.x) +
                    std::fabs(draws[static_cast<size_t>(i)].dst.y - draws[4].dst.y),
                1, 1e-5);
  }
  s.rw.frames(40);
  s.rw.draw();
  EXPECT_TRUE(s.rw.worldDraws().empty()) << "faded out";
}

TEST(TextMesh, OutOfViewIsCulledAndAMissingFontFallsBackOnce) {
  TextScene s;
  TextMesh* far = s.label({50, 5, 0});
  far->font = "nope.ttf";
  TextMesh* near = s.label({5, 5, 0});
  near->font = "nope.ttf";
  s.rw.frames(1);
  s.rw.draw();
  EXPECT_EQ(s.rw.worldDraws().size(), 1u);
  EXPECT_FALSE(far->isVisible());
  EXPECT_EQ(s.rw.render->stats().culled, 1);
  int reports = 0;
  for (auto& l : s.rw.log.lines()) reports += l.find("nope.ttf not found") != std::string::npos;
  EXPECT_GE(reports, 1);
  EXPECT_LE(reports, 2) << "once for each text at most";
}

}  // namespace
}  // namespace leap
