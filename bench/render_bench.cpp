// What RenderSystem::draw costs per frame on SDL's software renderer (a machine without a GPU): 500 sprites
// and a 400 x 20 tile layer seen through the 19 x 11 main camera, drawn into the 304 x 176 world target,
// stretched over a 1280 x 740 window and presented. Tile layers are measured both ways the system can draw
// them (one geometry batch per tileset, or one copy per tile), and the visibility pass alone is what a
// headless run pays.
// Runs on the dummy video driver, so it needs no display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/gfx.h"
#include "platform/render/all.h"
#include "platform/scene/world.h"

namespace {

using namespace leap;

constexpr int kSprites = 500;
constexpr int kMapW = 400, kMapH = 20;

struct Scene {
  std::unique_ptr<Gfx> gfx;
  std::unique_ptr<World> world;
  std::vector<Sprite> sprites;  // kept here: renderers point at them
  std::vector<SpriteRenderer*> renderers;
  TileLayerRenderer* layer = nullptr;
  Camera* camera = nullptr;
};

Scene& scene() {
  static Scene s = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Scene sc;
    GfxConfig c;
    c.width = 1280;
    c.height = 740;
    c.softwareRenderer = true;
    c.vsync = false;
    std::string err;
    sc.gfx = makeSdlGfx(c, &err);
    if (!sc.gfx) return sc;
    Services sv;
    sv.gfx = sc.gfx.get();
    sc.world = std::make_unique<World>(sv);

    // A sheet of four 16 x 16 frames with see-through holes, and a 4 x 2 tileset.
    std::vector<uint32_t> px(64 * 16);
    for (int i = 0; i < 64 * 16; ++i) px[size_t(i)] = (i / 64 + i % 64) % 3 == 0 ? 0 : 0x40A0F0FFu + uint32_t(i % 64);
    TextureId sheet = sc.gfx->createTextureRGBA(64, 16, px.data());
    std::vector<uint32_t> tp(64 * 32);
    for (int i = 0; i < 64 * 32; ++i) tp[size_t(i)] = 0x806040FFu + uint32_t((i % 64) / 16 * 0x100000);
    TextureId tiles = sc.gfx->createTextureRGBA(64, 32, tp.data());
    for (int f = 0; f < 4; ++f) {
      Sprite sp;
      sp.name = "bench/f" + std::to_string(f);
      sp.texture = sheet;
      sp.x = 16 * f;
      sp.w = sp.h = 16;
      sc.sprites.push_back(sp);
    }

    Entity* cam = sc.world->create("Camera");
    cam->tag = Camera::kMainTag;
    cam->setPosition({9.5f, 5.5f, -10});
    sc.camera = cam->addComponent<Camera>();
    sc.camera->setProjection(9.5f, 5.5f);

    Entity* ground = sc.world->create("Ground");
    ground->setPosition({0, 11, 0});
    sc.layer = ground->addComponent<TileLayerRenderer>();
    std::vector<uint32_t> gids(size_t(kMapW * kMapH));
    std::vector<TileFlip> flips(gids.size());
    for (size_t i = 0; i < gids.size(); ++i) {
      gids[i] = 1 + uint32_t(i % 8);
      flips[i].horizontal = i % 5 == 0;
    }
    TileSet ts;
    ts.texture = tiles;
    ts.columns = 4;
    ts.tileCount = 8;
    sc.layer->setLayer(kMapW, kMapH, gids, flips, ts);

    unsigned seed = 12345;
    for (int i = 0; i < kSprites; ++i) {
      seed = seed * 1103515245u + 12345u;
      float x = float(seed % 1800) / 100.0f + 0.5f;
      seed = seed * 1103515245u + 12345u;
      float y = float(seed % 1000) / 100.0f + 0.5f;
      Entity* e = sc.world->create("Sprite");
      e->setPosition({x, y, 0});
      if (i % 2) e->setLocalRotation({0, 1, 0, 0});  // walking left, as half the enemies are
      auto* r = e->addComponent<SpriteRenderer>();
      r->sprite = &sc.sprites[size_t(i % 4)];
      r->sortingOrder = i % 3;
      sc.renderers.push_back(r);
    }
    sc.world->frame(1.0f / 60.0f);
    return sc;
  }();
  return s;
}

void setup(Scene& s, bool sprites, bool tiles, TileDrawMode mode, RenderSystem& rs) {
  for (auto* r : s.renderers) r->setEnabled(sprites);
  s.layer->setEnabled(tiles);
  rs.setTileDrawMode(mode);
}

void frame(Scene& s, RenderSystem& rs) {
  s.gfx->beginFrame();
  rs.draw(0.5f);
  s.gfx->present();  // SDL batches draws: presenting is what makes it draw them
}

void runDraw(benchmark::State& state, bool sprites, bool tiles, TileDrawMode mode) {
  Scene& s = scene();
  if (!s.gfx) return state.SkipWithError("no SDL renderer on the dummy driver");
  RenderSystem rs(*s.world, s.gfx.get());
  setup(s, sprites, tiles, mode, rs);
  frame(s, rs);
  for (auto _ : state) frame(s, rs);
  state.counters["sprites"] = rs.stats().sprites;
  state.counters["tiles"] = rs.stats().tiles;
}

void BM_Frame500SpritesAndTiles_Batched(benchmark::State& st) { runDraw(st, true, true, TileDrawMode::Batched); }
void BM_Frame500SpritesAndTiles_PerTile(benchmark::State& st) { runDraw(st, true, true, TileDrawMode::PerTile); }
void BM_FrameTilesOnly_Batched(benchmark::State& st) { runDraw(st, false, true, TileDrawMode::Batched); }
void BM_FrameTilesOnly_PerTile(benchmark::State& st) { runDraw(st, false, true, TileDrawMode::PerTile); }
void BM_Frame500SpritesOnly(benchmark::State& st) { runDraw(st, true, false, TileDrawMode::Batched); }
void BM_FrameEmpty(benchmark::State& st) { runDraw(st, false, false, TileDrawMode::Batched); }
BENCHMARK(BM_Frame500SpritesAndTiles_Batched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500SpritesAndTiles_PerTile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTilesOnly_Batched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTilesOnly_PerTile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500SpritesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);

// The headless pass: visibility of 500 sprites and the layer, nothing drawn.
void BM_CullOnly500SpritesAndTiles(benchmark::State& state) {
  Scene& s = scene();
  if (!s.gfx) return state.SkipWithError("no SDL renderer on the dummy driver");
  RenderSystem rs(*s.world, nullptr);
  setup(s, true, true, TileDrawMode::Batched, rs);
  for (auto _ : state) rs.cull();
  state.counters["visible"] = rs.stats().visible;
}
BENCHMARK(BM_CullOnly500SpritesAndTiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
