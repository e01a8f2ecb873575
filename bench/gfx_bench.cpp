// What one world frame costs on SDL's software renderer (what a machine without a GPU uses): sprites drawn at
// native size into the 304x176 world target, then the single scaled blit of that (opaque) target to the window
// size.
// Runs on the dummy video driver, so it needs no display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/gfx.h"

namespace {

using namespace leap;

constexpr int kWorldW = 304, kWorldH = 176;
constexpr int kWindowW = 1280, kWindowH = 740;
constexpr int kSprites = 1000;

struct Scene {
  std::unique_ptr<Gfx> gfx;
  TextureId sprite = 0, world = 0, blendedWorld = 0, screen = 0;
  std::vector<RectF> places;
};

Scene& scene() {
  static Scene s = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Scene sc;
    GfxConfig c;
    c.width = kWindowW;
    c.height = kWindowH;
    c.softwareRenderer = true;
    std::string err;
    sc.gfx = makeSdlGfx(c, &err);
    if (!sc.gfx) return sc;
    std::vector<uint32_t> px(16 * 16);
    for (int i = 0; i < 256; ++i) px[size_t(i)] = (i / 16 + i % 16) % 3 == 0 ? 0 : 0x40A0F0FFu;  // see-through holes
    sc.sprite = sc.gfx->createTextureRGBA(16, 16, px.data());
    sc.world = sc.gfx->createTarget(kWorldW, kWorldH, true);
    sc.blendedWorld = sc.gfx->createTarget(kWorldW, kWorldH, false);
    // The window-sized target stands in for the window so reading the result does not depend on a display.
    sc.screen = sc.gfx->createTarget(kWindowW, kWindowH);
    unsigned seed = 12345;
    for (int i = 0; i < kSprites; ++i) {
      seed = seed * 1103515245u + 12345u;
      float x = float(seed % (kWorldW - 16));
      seed = seed * 1103515245u + 12345u;
      float y = float(seed % (kWorldH - 16));
      sc.places.push_back({x, y, 16, 16});
    }
    return sc;
  }();
  return s;
}

void drawSprites(Scene& s, bool mirrorHalf) {
  s.gfx->setTarget(s.world);
  s.gfx->clear(Color{0.3f, 0.5f, 0.9f, 1});
  for (size_t i = 0; i < s.places.size(); ++i) {
    bool flip = mirrorHalf && (i & 1);
    s.gfx->drawTexture(s.sprite, RectI{}, s.places[i], 0, Vec2{8, 8}, flip, false, Color::white());
  }
}

void scaleToScreen(Scene& s, TextureId world) {
  s.gfx->setTarget(s.screen);
  s.gfx->blit(world, RectF{0, 0, float(kWindowW), float(kWindowH)});
}

// SDL batches draws; switching the target is what makes it actually draw them.
void flush(Scene& s) { s.gfx->setTarget(0); }

void BM_Sprites1000(benchmark::State& state) {
  Scene& s = scene();
  if (!s.gfx) return state.SkipWithError("no SDL renderer on the dummy driver");
  for (auto _ : state) {
    drawSprites(s, false);
    flush(s);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Sprites1000)->Unit(benchmark::kMillisecond);

// Half of them mirrored, as walking enemies are: mirrored copies take SDL's slower path.
void BM_Sprites1000HalfMirrored(benchmark::State& state) {
  Scene& s = scene();
  if (!s.gfx) return state.SkipWithError("no SDL renderer on the dummy driver");
  for (auto _ : state) {
    drawSprites(s, true);
    flush(s);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Sprites1000HalfMirrored)->Unit(benchmark::kMillisecond);

void BM_ScaledBlitToWindowSize(benchmark::State& state) {
  Scene& s = scene();
  if (!s.gfx) return state.SkipWithError("no SDL renderer on the dummy driver");
  drawSprites(s, false);
  for (auto _ : state) {
    scaleToScreen(s, s.world);
    flush(s);
  }
}
BENCHMARK(BM_ScaledBlitToWindowSize)->Unit(benchmark::kMillisecond);

// The same blit from a target that is not marked opaque: what forgetting the flag costs.
void BM_ScaledBlitBlended(benchmark::State& state) {
  Scene& s = scene();
  if (!s.gfx) return state.SkipWithError("no SDL renderer on the dummy driver");
  for (auto _ : state) {
    scaleToScreen(s, s.blendedWorld);
    flush(s);
  }
}
BENCHMARK(BM_ScaledBlitBlended)->Unit(benchmark::kMillisecond);

// One whole world frame: the sprites, then the one scaled blit.
void BM_WorldFrame(benchmark::State& state) {
  Scene& s = scene();
  if (!s.gfx) return state.SkipWithError("no SDL renderer on the dummy driver");
  for (auto _ : state) {
    s.gfx->beginFrame();
    drawSprites(s, false);
    scaleToScreen(s, s.world);
    flush(s);
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
