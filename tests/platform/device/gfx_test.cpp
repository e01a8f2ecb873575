/*
 * Exercises the two implementations of Gfx: the headless one, which records calls for inspection,
 * and the SDL one, whose pixels are read back and compared. The text tests run against both
 * through one parameterised fixture. Most SDL tests follow the same order: create a target, make
 * it current, clear it, draw, then read the pixels of whatever target is current. The LRU cache
 * gets a test of its own in between.
 */
#include "platform/device/gfx.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/gfx_null.h"
#include "platform/base/lru_cache.h"

namespace leap {
namespace {

// The build has to define LEAPLING_TEST_FIXTURES. The trailing slash lets file names be appended
// directly.
const std::string kFixtures = std::string(LEAPLING_TEST_FIXTURES) + "/gfx/";
// Must stay below kFixtures: constants in one file are initialised in the order they are defined.
const std::string kSprite = kFixtures + "sprite_3x2.png";  // R G B / white clear black
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // fonts-dejavu-core

// Packed as 0xRRGGBBAA, red in the highest byte and alpha in the lowest, the same layout that
// readPixels returns.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF,
                   kBlack = 0x000000FF;

std::unique_ptr<Gfx> openDummySdl(Vec2i window = {64, 32}, bool keepLastFrame = false) {
  // The final 0 means "do not overwrite", so a video driver already chosen in the environment wins
  // over the dummy one.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  GfxConfig c;
  c.width = window.x;
  c.height = window.y;
  c.softwareRenderer = true;
  c.keepLastFrame = keepLastFrame;
  std::string err;
  auto g = makeSdlGfx(c, &err);
  // EXPECT does not leave the function, so a failed open still returns null and each caller has to
  // check the pointer before using it.
  EXPECT_NE(g, nullptr) << err;
  return g;
}

// The process id and the test name keep runs and tests out of each other's files. Calling it again
// within one test gives the same directory, which is how the tests below can clean up with
// remove_all(tempDir()).
std::filesystem::path tempDir() {
  auto p = std::filesystem::temp_directory_path() /
           ("leap_gfx_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(p);
  return p;
}

// Pixels of the current target, row by row.
std::vector<uint32_t> pixels(Gfx& g) {
  std::vector<uint32_t> px;
  Vec2i size;
  // EXPECT is used because ASSERT needs a function that returns void.
  EXPECT_TRUE(g.readPixels(&px, &size));
  return px;
}

// --- The headless gfx. ---

// A window asked for far bigger than the screen opens no bigger than the screen: it would cost gigabytes for
// nothing, and at the largest sizes break the renderer.
TEST(SdlGfx, AWindowNeverExceedsTheScreen) {
  auto g = openDummySdl({32767, 32767});
  ASSERT_TRUE(g);
  // Asked after the window is opened, since SDL can report display bounds only once its video
  // subsystem is running.
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  const Vec2i size = g->windowSize();
  EXPECT_GT(size.x, 0);
  EXPECT_LE(size.x, usable.w);
  EXPECT_LE(size.y, usable.h);
}

TEST(NullGfx, LoadsImageSizesAndCachesByPath) {
  NullGfx g;
  std::string err;
  TextureId a = g.loadTexture(kSprite, &err);
  ASSERT_NE(a, 0u) << err;
  EXPECT_EQ(g.textureSize(a), (Vec2i{3, 2}));
  EXPECT_EQ(g.loadTexture(kSprite, &err), a);
  EXPECT_EQ(g.textureSource(a), kSprite);

  g.destroyTexture(a);
  EXPECT_EQ(g.textureSize(a), (Vec2i{0, 0}));
  // Destroying the texture must also drop it from the path cache, or this load would return the
  // dead id.
  TextureId b = g.loadTexture(kSprite, &err);
  EXPECT_NE(b, a) << "ids are not reused, so a stale id cannot draw the new texture";
  EXPECT_EQ(g.textureSize(b), (Vec2i{3, 2}));
}

TEST(NullGfx, BadImagesFailWithTheFileNamed) {
  // Two PNG paths and a font file, which is no image at all. Each round gets a new gfx and an
  // empty err, so a message cannot be left over from the round before.
  for (const std::string& path : {kFixtures + "missing.png", kFixtures + "truncated.png", kFont}) {
    NullGfx g;
    std::string err;
    EXPECT_EQ(g.loadTexture(path, &err), 0u) << path;
    EXPECT_NE(err.find(path), std::string::npos) << err;
  }
}

TEST(NullGfx, RecordsTheCallsOfTheFrame) {
  NullGfx g;
  TextureId tex = g.createTextureRGBA(16, 16, nullptr);
  TextureId world = g.createTarget(304, 176);
  ASSERT_TRUE(tex && world);

  g.beginFrame();
  g.setTarget(world);
  g.clear(Color{0, 0, 0, 1});
  g.drawTexture(tex, RectI{0, 0, 8, 8}, RectF{10, 20, 16, 16}, 90.0f, Vec2{8, 8}, true, false,
                Color{1, 0.5f, 0, 1});
  g.drawTexture(12345, RectI{}, RectF{0, 0, 1, 1}, 0, {}, false, false, Color::white());  // no such texture
  RectI clip{1, 2, 3, 4};
  g.setClip(&clip);
  g.fillRect(RectF{1, 2, 3, 4}, Color{0, 1, 0, 1});
  g.setTarget(0);
  g.drawLine({0, 0}, {5, 5}, Color::white(), 2.0f);
  Vertex tri[3] = {};
  int idx[3] = {0, 1, 2};
  // Texture 0 means no texture and is still recorded, unlike the unknown id 12345 above.
  g.drawGeometry(0, tri, 3, idx, 3);

  // The texture, rectangle, line and geometry calls count as draws. The two target changes, the
  // clear and the clip are recorded without being counted, which gives 4 draws among 8 records.
  // The draw with the unknown id shows up in neither number.
  EXPECT_EQ(g.stats().drawCalls, 4);
  const auto& calls = g.calls();
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].kind, DrawCall::SetTarget);
  EXPECT_EQ(calls[0].target, world);
  EXPECT_EQ(calls[1].kind, DrawCall::Clear);
  const DrawCall& d = calls[2];
  EXPECT_EQ(d.kind, DrawCall::Texture);
  EXPECT_EQ(d.target, world);
  EXPECT_EQ(d.texture, tex);
  EXPECT_EQ(d.src, (RectI{0, 0, 8, 8}));
  EXPECT_EQ(d.dst, (RectF{10, 20, 16, 16}));
  EXPECT_EQ(d.angle, 90.0f);
  EXPECT_TRUE(d.flipX);
  EXPECT_FALSE(d.flipY);
  EXPECT_EQ(d.color, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(calls[3].kind, DrawCall::SetClip);
  EXPECT_TRUE(calls[3].hasClip);
  // A clip record keeps its rectangle in src, the field that holds the source area for texture
  // draws.
  EXPECT_EQ(calls[3].src, clip);
  EXPECT_EQ(calls[4].kind, DrawCall::FillRect);
  // Index 5, skipped here, is the switch back to the window.
  EXPECT_EQ(calls[6].kind, DrawCall::Line);
  EXPECT_EQ(calls[6].target, 0u);
  EXPECT_EQ(calls[6].width, 2.0f);
  EXPECT_EQ(calls[7].kind, DrawCall::Geometry);
  EXPECT_EQ(calls[7].indices, 3);

  g.beginFrame();
  EXPECT_TRUE(g.calls().empty());
  EXPECT_EQ(g.stats().drawCalls, 0);
  EXPECT_EQ(g.target(), 0u);
}

TEST(NullGfx, OnlyTargetsCanBeDrawnInto) {
  NullGfx g;
  TextureId world = g.createTarget(8, 8);
  TextureId plain = g.createTextureRGBA(8, 8, nullptr);
  g.setTarget(world);
  EXPECT_EQ(g.target(), world);
  // The world target is made current first, so a result of 0 shows that a plain texture selects
  // the window and does not leave the earlier target in place.
  g.setTarget(plain);
  EXPECT_EQ(g.target(), 0u);
  g.setTarget(world);
  g.destroyTexture(world);
  EXPECT_EQ(g.target(), 0u) << "destroying the current target falls back to the window";
}

TEST(NullGfx, WindowIsFixedAndSettable) {
  NullGfx g;
  EXPECT_TRUE(g.headless());
  EXPECT_EQ(g.windowSize(), (Vec2i{1280, 740}));
  g.setWindowSize({640, 370});
  EXPECT_EQ(g.windowSize(), (Vec2i{640, 370}));
  std::string err;
  // Saving has to fail with a message here, so that a caller does not go looking for a file that
  // was not written.
  EXPECT_FALSE(g.savePng((tempDir() / "shot.png").string(), &err));
  EXPECT_FALSE(err.empty());
}

// --- Text: both implementations must agree, since headless layout has to match the window. ---

class TextOnBoth : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs before each test with a new gfx, so caches and ids start afresh. A failed ASSERT here
  // keeps the test body from running with a null gfx or no font.
  void SetUp() override {
    g_ = std::string(GetParam()) == "null" ? makeNullGfx() : openDummySdl();
    ASSERT_NE(g_, nullptr);
    std::string err;
    font_ = g_->loadFont(kFont, 16, &err);
    ASSERT_NE(font_, 0u) << err;
  }
  std::unique_ptr<Gfx> g_;
  FontId font_ = 0;
};

TEST_P(TextOnBoth, RenderedSizeMatchesMeasure) {
  struct Case {
    const char* text;
    int wrap;
    int align;
  };
  for (Case c : {Case{"Score 000100", 0, kAlignLeft}, Case{"two words", 0, kAlignRight},
                 Case{"first line\nsecond", 0, kAlignLeft}, Case{"a long line that has to wrap", 60, kAlignCenter}}) {
    // A wrap of 0 turns wrapping off; other values are a width in pixels. measureText takes no
    // alignment, so the rendered size must not depend on it either.
    Vec2i m = g_->measureText(font_, c.text, c.wrap);
    TextureId t = g_->renderText(font_, c.text, c.wrap, c.align);
    ASSERT_NE(t, 0u) << c.text;
    EXPECT_EQ(g_->textureSize(t), m) << c.text;
    EXPECT_GT(m.x, 0) << c.text;
  }
}

TEST_P(TextOnBoth, WrappingAndNewlinesAddLines) {
  Vec2i one = g_->measureText(font_, "a long line that has to wrap", 0);
  Vec2i wrapped = g_->measureText(font_, "a long line that has to wrap", 60);
  Vec2i broken = g_->measureText(font_, "a long line\nthat has to wrap", 0);
  // Heights are checked as lower bounds, which leaves room for spacing between lines. At 60 pixels
  // the sentence needs at least three lines, while the newline alone gives at least two.
  EXPECT_GE(wrapped.y, 3 * one.y);
  EXPECT_LE(wrapped.x, 60);
  EXPECT_GE(broken.y, 2 * one.y);
  EXPECT_LT(broken.x, one.x);
  // Empty text is no error, yet it yields texture 0 just as an unknown font does, so the id alone
  // does not tell the two apart.
  EXPECT_EQ(g_->measureText(font_, "", 0), (Vec2i{0, 0}));
  EXPECT_EQ(g_->renderText(font_, "", 0, kAlignLeft), 0u);
  EXPECT_EQ(g_->renderText(999, "text", 0, kAlignLeft), 0u) << "unknown font";
}

TEST_P(TextOnBoth, UnchangedTextIsRenderedOnce) {
  g_->beginFrame();
  TextureId a = g_->renderText(font_, "Coins 12", 0, kAlignLeft);
  g_->beginFrame();
  EXPECT_EQ(g_->renderText(font_, "Coins 12", 0, kAlignLeft), a);
  // beginFrame() restarts the count, so 0 shows that this frame reused the earlier texture.
  EXPECT_EQ(g_->stats().textRenders, 0);
  TextureId centred = g_->renderText(font_, "Coins 12", 0, kAlignCenter);
  EXPECT_NE(centred, a) << "alignment is part of the key";
  EXPECT_EQ(g_->stats().textRenders, 1);

  // A text texture destroyed by mistake is made again rather than handed out dead.
  g_->destroyTexture(a);
  // The text cache may still hold the destroyed id, so renderText has to check that the texture is
  // alive before returning it.
  TextureId again = g_->renderText(font_, "Coins 12", 0, kAlignLeft);
  EXPECT_NE(again, a);
  EXPECT_NE(g_->textureSize(again), (Vec2i{0, 0}));
}

TEST_P(TextOnBoth, FontsAreCachedAndBadOnesNamed) {
  std::string err;
  EXPECT_EQ(g_->loadFont(kFont, 16, &err), font_);
  // The size belongs to the cache key along with the path: 16 gives the same font again, 24 a
  // different one.
  EXPECT_NE(g_->loadFont(kFont, 24, &err), font_);
  EXPECT_EQ(g_->loadFont(kSprite, 16, &err), 0u);
  EXPECT_NE(err.find(kSprite), std::string::npos) << err;
}

// Every TEST_P above runs once per string. SetUp treats any value other than "null" as the SDL
// gfx.
INSTANTIATE_TEST_SUITE_P(Gfx, TextOnBoth, ::testing::Values("null", "sdl"));

TEST(LruCache, DropsTheStalestEntry) {
  // With room for two, looking up 1 makes 2 the stalest, so adding 3 evicts 2. The callback
  // receives the key of each value that leaves, including one replaced under the same key, so the
  // list ends as 2, 3 while the size stays 2.
  LruCache<int, char> cache(2);
  std::vector<int> evicted;
  auto onEvict = [&](int k, char) { evicted.push_back(k); };
  cache.put(1, 'a', onEvict);
  cache.put(2, 'b', onEvict);
  ASSERT_NE(cache.find(1), nullptr);  // 1 is now fresher than 2
  cache.put(3, 'c', onEvict);
  EXPECT_EQ(evicted, std::vector<int>{2});
  EXPECT_EQ(cache.find(2), nullptr);
  EXPECT_EQ(*cache.find(1), 'a');
  EXPECT_EQ(*cache.find(3), 'c');
  cache.put(3, 'd', onEvict);  // replacing frees the old value too
  EXPECT_EQ(evicted, (std::vector<int>{2, 3}));
  EXPECT_EQ(cache.size(), 2u);
}

// --- The SDL gfx on the dummy video driver with the software renderer: real pixels, no display. ---

TEST(SdlGfx, DrawTextureMirrorsRotatesScalesAndTints) {
  auto g = openDummySdl();
  ASSERT_NE(g, nullptr);
  std::string err;
  TextureId sprite = g->loadTexture(kSprite, &err);
  ASSERT_NE(sprite, 0u) << err;
  EXPECT_EQ(g->textureSize(sprite), (Vec2i{3, 2}));

  // src is the part of the sprite to draw, out the size of the target it is stretched over, and
  // expect the resulting pixels row by row from the top left.
  struct Case {
    const char* name;
    RectI src;
    Vec2i out;
    float angle;
    bool flipX, flipY;
    Color tint;
    std::vector<uint32_t> expect;
  };
  const Color white = Color::white();
  // Each result is the sprite blended over opaque black. In "flipY" the lower row comes first, and
  // its clear middle pixel shows as black. The colour tint multiplies the white pixel by 1, 0.5
  // and 0, giving FF 80 00; the alpha tint lets half of the red through, giving 80 00 00.
  const std::vector<Case> cases = {
      {"plain", {0, 0, 3, 1}, {3, 1}, 0, false, false, white, {kRed, kGreen, kBlue}},
      {"flipX", {0, 0, 3, 1}, {3, 1}, 0, true, false, white, {kBlue, kGreen, kRed}},
      {"flipY", {0, 0, 3, 2}, {3, 2}, 0, false, true, white, {kWhite, kBlack, kBlack, kRed, kGreen, kBlue}},
      {"half turn", {0, 0, 3, 1}, {3, 1}, 180, false, false, white, {kBlue, kGreen, kRed}},
      {"nearest x2", {0, 0, 3, 1}, {6, 1}, 0, false, false, white, {kRed, kRed, kGreen, kGreen, kBlue, kBlue}},
      {"tint colour", {0, 1, 1, 1}, {1, 1}, 0, false, false, Color{1, 0.5f, 0, 1}, {0xFF8000FF}},
      {"tint alpha", {0, 0, 1, 1}, {1, 1}, 0, false, false, Color{1, 1, 1, 0.5f}, {0x800000FF}},
      {"transparent pixel", {1, 1, 1, 1}, {1, 1}, 0, false, false, white, {kBlack}},
  };
  for (const Case& c : cases) {
    TextureId t = g->createTarget(c.out.x, c.out.y);
    g->setTarget(t);
    g->clear(Color{0, 0, 0, 1});
    RectF dst{0, 0, float(c.out.x), float(c.out.y)};
    // The pivot is the centre of dst, so a half turn lands exactly on the same area with the pixel
    // order reversed.
    g->drawTexture(sprite, c.src, dst, c.angle, Vec2{dst.w / 2, dst.h / 2}, c.flipX, c.flipY, c.tint);
    std::vector<uint32_t> px = pixels(*g);
    ASSERT_EQ(px.size(), c.expect.size()) << c.name;
    for (size_t i = 0; i < px.size(); ++i) {
      // Allow one step of rounding in the colour maths.
      for (int shift = 8; shift < 32; shift += 8) {
        // Shifts of 8, 16 and 24 pick blue, green and red. The alpha byte at shift 0 is left out
        // of the comparison.
        int got = int(px[i] >> shift & 0xFF), want = int(c.expect[i] >> shift & 0xFF);
        EXPECT_NEAR(got, want, 1) << c.name << " pixel " << i << std::hex << " got " << px[i];
      }
    }
    g->destroyTexture(t);
  }
}

TEST(SdlGfx, GeneratedTexturesAreRRGGBBAA) {
  auto g = openDummySdl();
  ASSERT_NE(g, nullptr);
  const uint32_t src[2] = {0x112233FF, 0xCC8844FF};
  TextureId tex = g->createTextureRGBA(2, 1, src);
  TextureId t = g->createTarget(2, 1);
  EXPECT_EQ(pixels(*g).size(), size_t(64 * 32)) << "the window until a target is set";
  g->setTarget(t);
  EXPECT_EQ(pixels(*g), (std::vector<uint32_t>{0, 0})) << "a new target starts transparent";
  g->blit(tex, RectF{0, 0, 2, 1});
  // Both source pixels are fully opaque, so blending leaves their values alone and a difference
  // would point to swapped channels.
  EXPECT_EQ(pixels(*g), (std::vector<uint32_t>(src, src + 2)));
  // Only the blit counts; creating textures, changing the target and reading pixels do not.
  EXPECT_EQ(g->stats().drawCalls, 1);
}

TEST(SdlGfx, ClipLimitsDrawingButNotClear) {
  auto g = openDummySdl();
  ASSERT_NE(g, nullptr);
  TextureId t = g->createTarget(3, 1);
  g->setTarget(t);
  g->clear(Color{0, 0, 0, 1});
  RectI middle{1, 0, 1, 1};
  g->setClip(&middle);
  g->fillRect(RectF{0, 0, 3, 1}, Color::white());
  EXPECT_EQ(pixels(*g), (std::vector<uint32_t>{kBlack, kWhite, kBlack}));
  // The clip is still set to the middle pixel here, yet all three pixels must turn red.
  g->clear(Color{1, 0, 0, 1});
  EXPECT_EQ(pixels(*g), (std::vector<uint32_t>{kRed, kRed, kRed}));
  // A null clip lifts the limit, so the same full-width rectangle now reaches the outer pixels
  // too.
  g->setClip(nullptr);
  g->fillRect(RectF{0, 0, 3, 1}, Color{0, 0, 1, 1});
  EXPECT_EQ(pixels(*g), (std::vector<uint32_t>{kBlue, kBlue, kBlue}));
}

TEST(SdlGfx, OpaqueTargetsAreCopiedNotBlended) {
  auto g = openDummySdl();
  ASSERT_NE(g, nullptr);
  TextureId out = g->createTarget(1, 1);
  for (bool opaque : {false, true}) {
    TextureId world = g->createTarget(1, 1, opaque);
    g->setTarget(world);
    g->clear(Color{0, 0, 1, 0});  // blue with no alpha
    g->setTarget(out);
    g->clear(Color{1, 0, 0, 1});
    g->blit(world, RectF{0, 0, 1, 1});
    // Blending a source with alpha 0 leaves the red underneath, while copying replaces it with
    // blue. The mask drops the alpha byte, which differs between the two cases and is not what is
    // being checked.
    EXPECT_EQ(pixels(*g)[0] & 0xFFFFFF00u, opaque ? 0x0000FF00u : 0xFF000000u) << "opaque " << opaque;
  }
}

TEST(SdlGfx, GeometryAndWideLinesFillTheirArea) {
  auto g = openDummySdl();
  ASSERT_NE(g, nullptr);
  // A single white texel leaves the vertex colours unchanged when the two are multiplied.
  const uint32_t one = 0xFFFFFFFF;
  TextureId white = g->createTextureRGBA(1, 1, &one);
  TextureId t = g->createTarget(4, 4);
  g->setTarget(t);

  // A quad over the whole target from two indexed triangles, coloured by its vertices.
  const Color green{0, 1, 0, 1};
  Vertex quad[4] = {{{0, 0}, green, {0, 0}}, {{4, 0}, green, {1, 0}}, {{4, 4}, green, {1, 1}},
                    {{0, 4}, green, {0, 1}}};
  // The two triangles share the diagonal from corner 0 to corner 2 and together cover all 16
  // pixels.
  int idx[6] = {0, 1, 2, 0, 2, 3};
  g->clear(Color{0, 0, 0, 1});
  g->drawGeometry(white, quad, 4, idx, 6);
  EXPECT_EQ(pixels(*g), std::vector<uint32_t>(16, kGreen));

  g->clear(Color{0, 0, 0, 1});
  g->drawLine({0, 2}, {4, 2}, Color{1, 0, 0, 1}, 2.0f);  // covers rows 1 and 2
  std::vector<uint32_t> px = pixels(*g);
  // Row r starts at index 4 * r. A line of width 2 centred on y = 2 spans y from 1 to 3, so rows 0
  // and 3 have to stay black.
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(px[size_t(x)], kBlack) << x;
    EXPECT_EQ(px[size_t(4 + x)], kRed) << x;
    EXPECT_EQ(px[size_t(8 + x)], kRed) << x;
    EXPECT_EQ(px[size_t(12 + x)], kBlack) << x;
  }
}

TEST(SdlGfx, TextIsWhiteOnTransparent) {
  auto g = openDummySdl();
  ASSERT_NE(g, nullptr);
  std::string err;
  FontId f = g->loadFont(kFont, 16, &err);
  ASSERT_NE(f, 0u) << err;
  TextureId text = g->renderText(f, "HUD", 0, kAlignLeft);
  Vec2i size = g->textureSize(text);
  // The target is not cleared, because a new one starts transparent. That is what lets alpha 0
  // mean "no glyph here" in the loop below.
  TextureId t = g->createTarget(size.x, size.y);
  g->setTarget(t);
  g->blit(text, RectF{0, 0, float(size.x), float(size.y)}, Color{1, 0, 0, 1});
  // A touched pixel counts as red when its green and blue bytes are zero and its red byte is not;
  // this includes the soft edges of the glyphs.
  int red = 0, other = 0;
  for (uint32_t p : pixels(*g)) {
    if ((p & 0xFF) == 0) continue;  // untouched
    (p >> 8 & 0xFFFF) == 0 && (p >> 24) > 0 ? ++red : ++other;
  }
  EXPECT_GT(red, 10) << "the glyphs take the tint";
  EXPECT_EQ(other, 0);
}

TEST(SdlGfx, SavePngWritesThePresentedFrame) {
  auto g = openDummySdl();
  ASSERT_NE(g, nullptr);
  g->beginFrame();
  g->clear(Color{0, 0, 0, 1});
  // Fills the left half of the 64 by 32 window, so the saved file can be checked on both sides of
  // the edge at x = 32.
  g->fillRect(RectF{0, 0, 32, 32}, Color{0, 0, 1, 1});
  g->present();
  std::string path = (tempDir() / "shot.png").string(), err;
  ASSERT_TRUE(g->savePng(path, &err)) << err;

  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  // Converted to one known layout, so pixels can be compared with the constants above whatever
  // format the PNG loads as.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA8888, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 64);
  EXPECT_EQ(rgba->h, 32);
  // pitch is the row length in bytes and may include padding, so it is divided by 4 to step in
  // whole pixels.
  auto at = [&](int x, int y) { return static_cast<uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x]; };
  EXPECT_EQ(at(5, 5), kBlue);
  EXPECT_EQ(at(50, 5), kBlack);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);

  // The missing directory must not be created on the way; the save fails and the message names the
  // path.
  EXPECT_FALSE(g->savePng((tempDir() / "no_such_dir" / "shot.png").string(), &err));
  EXPECT_NE(err.find("no_such_dir"), std::string::npos) << err;
  std::filesystem::remove_all(tempDir());
}

TEST(SdlGfx, KeptFrameSurvivesLaterDrawing) {
  auto g = openDummySdl({16, 16}, true);
  ASSERT_NE(g, nullptr);
  g->beginFrame();
  g->clear(Color{1, 0, 0, 1});
  g->present();
  g->clear(Color{0, 1, 0, 1});  // drawing after present must not leak into the kept frame
  std::string path = (tempDir() / "kept.png").string(), err;
  ASSERT_TRUE(g->savePng(path, &err)) << err;
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA8888, 0);
  // One pixel is enough, as each clear fills the whole window with a single colour.
  EXPECT_EQ(static_cast<uint32_t*>(rgba->pixels)[0], kRed);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  std::filesystem::remove_all(tempDir());
}

}  // namespace
}  // namespace leap
