// Building a level-sized map (400 x 20 tiles, 300 objects) with the game's real templates: reading it and
// drawing its tiles (TmxScene), placing its objects (MapLoader::OnMapLoaded), and both together, which is
// what the game does once per level start before the intro ends.
//
// The reader keeps parsed .tsx tilesets between loads (a restart or the next level of the same world reads
// the same ones), so the first level of a run is slower than the rest: the "Cold" figures forget them before
// every iteration, the others are what every later level start costs.
//
// BM_TiledReadOnly times Tiled's own reader of the same file (with its tileset) for comparison; it is built only
// when libtiled-dev is installed and the build defines LEAPLING_HAVE_LIBTILED, otherwise it reports a skip.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "level/map_loader.h"
#include "platform/assets/asset_library.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/base/random.h"
#include "platform/tmx/map_reader.h"
#include "platform/tmx/tmx_collision.h"
#include "platform/tmx/tmx_path_guard.h"
#include "platform/mapscene/tmx_scene.h"
#include "platform/tmx/tmx_tileset_cache.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"

#if defined(LEAPLING_HAVE_LIBTILED) && __has_include(<libtiled/mapreader.h>)
#include <QGuiApplication>
#include <libtiled/map.h>
#include <libtiled/mapreader.h>
#define LEAPLING_TILED_COMPARISON 1
#endif

namespace {

using namespace leap;
constexpr int kWidth = 400, kHeight = 20;

std::string object(int& id, int x, int y, int w, int h, const std::string& kind = {}, const std::string& second = {}) {
  std::ostringstream s;
  s << "  <object id=\"" << id++ << "\" x=\"" << x * 16 << "\" y=\"" << y * 16 << "\" width=\"" << w * 16
    << "\" height=\"" << h * 16 << "\"";
  if (kind.empty()) return s.str() + "/>\n";
  s << ">\n   <properties>\n    <property name=\"1\" value=\"" << kind << "\"/>\n";
  if (!second.empty()) s << "    <property name=\"2\" value=\"" << second << "\"/>\n";
  return s.str() + "   </properties>\n  </object>\n";
}

// Ground three tiles deep with a gap every 40 columns, floating platforms, and 300 objects over 11 layers.
std::string levelMap(int* objectCount) {
  std::ostringstream m;
  m << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" tiledversion=\"1.8.2\" "
       "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << kWidth << "\" height=\"" << kHeight
    << "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"20\" nextobjectid=\"1000\">\n"
       " <tileset firstgid=\"1\" source=\"../tilesets/world1.tsx\"/>\n"
       " <layer id=\"1\" name=\"ground\" width=\"" << kWidth << "\" height=\"" << kHeight
    << "\">\n  <data encoding=\"csv\">\n";
  for (int r = 0; r < kHeight; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      int gid = 0;
      const bool gap = c % 40 >= 37;
      if (r == 17 && !gap) gid = 2;        // ground_top
      if (r > 17 && !gap) gid = 10;        // ground_mid
      if (r == 12 && c % 25 >= 10 && c % 25 < 14) gid = 8;  // platform_mid, half height
      m << gid << (r == kHeight - 1 && c == kWidth - 1 ? "" : ",");
    }
    m << "\n";
  }
  m << "</data>\n </layer>\n";
  int id = 1, layer = 2;
  auto group = [&](const char* name, int n, auto&& one) {
    m << " <objectgroup id=\"" << layer++ << "\" name=\"" << name << "\">\n";
    for (int i = 0; i < n; ++i) m << one(i);
    m << " </objectgroup>\n";
  };
  static const char* kinds[] = {"worm", "gorble", "snail", "turtle", "frog", "hedgehog", "bird", "bee", "crab", "saw"};
  static const char* contents[] = {"coin", "star", "diamond", "mush", "baloon"};
  group("physics", 10, [&](int i) { return object(id, i * 40, 17, 37, 3); });
  group("enemies_obstacles", 20, [&](int i) { return object(id, 5 + i * 20, 16, 1, 1); });
  group("player", 1, [&](int) { return object(id, 2, 15, 1, 1); });
  group("enemies", 80, [&](int i) { return object(id, 8 + i * 5, 16, 1, 1, kinds[i % 10]); });
  group("bonus_blocks", 30, [&](int i) { return object(id, 12 + i * 13, 12, 1, 1, contents[i % 5]); });
  group("destroyable_blocks", 20, [&](int i) {
    return object(id, 13 + i * 19, 12, 1, 1, std::to_string(i % 3), i % 2 ? contents[i % 5] : "");
  });
  group("coins", 121, [&](int i) { return object(id, 3 + i * 3, 10 + i % 3, 1, 1); });
  group("trap", 9, [&](int i) { return object(id, 37 + i * 40, 19, 3, 1); });
  group("checkpoint", 3, [&](int i) { return object(id, 100 + i * 100, 16, 1, 1); });
  group("platform_horizontal", 5, [&](int i) { return object(id, 30 + i * 70, 8, 3, 1, "8"); });
  group("finish", 1, [&](int) { return object(id, 395, 6, 1, 1); });
  m << "</map>\n";
  *objectCount = id - 1;
  return m.str();
}

struct BenchWorld {
  Log log{false};
  Random random{1};
  std::unique_ptr<AssetLibrary> assets;
  std::unique_ptr<World> world;
  MapLoader* loader = nullptr;
  std::string text;
  int objects = 0;

  BenchWorld() {
    const std::string data = LEAPLING_SOURCE_DATA_DIR;
    assets = std::make_unique<AssetLibrary>(data, nullptr, nullptr, &log);
    Services s;
    s.log = &log;
    s.random = &random;
    s.dataDir = data;
    s.assets = assets.get();
    world = std::make_unique<World>(s);
    std::string err;
    world->loadProjectSettings(data + "/project.xml", &err);
    Entity* e = world->create("Map");
    loader = e->addComponent<MapLoader>();
    loader->setEnabled(false);  // built by hand below, not at its start
    loader->cameraSize = 5.5f;
    e->setPosition({0, 5.5f, 0});
    auto tpl = [&](const char* name) { return Ref<Entity>(world->loadTemplate(name, &err)); };
    loader->physicsPrefab = tpl("GroundBlock");
    loader->enemyObstaclePrefab = tpl("EnemyObstacle");
    loader->playerPrefab = tpl("Player");
    loader->mushroomPrefab = tpl("Worm");
    loader->TovaPrefab = tpl("Gorble");
    loader->snailPrefab = tpl("Snail");
    loader->turtlePrefab = tpl("Turtle");
    loader->frogPrefab = tpl("Frog");
    loader->hedgehogPrefab = tpl("Hedgehog");
    loader->birdPrefab = tpl("Bird");
    loader->beePrefab = tpl("Bee");
    loader->crabPrefab = tpl("Crab");
    loader->sawPrefab = tpl("Saw");
    loader->bonusBlockPrefab = tpl("BonusBlock");
    loader->destroyBlockPrefab = tpl("DestroyBlock");
    loader->coinPrefab = tpl("Coin");
    loader->trapPrefab = tpl("Trap");
    loader->checkpointPrefab = tpl("Checkpoint");
    loader->horizontalPlatofrmPrefab = tpl("PlatformHorizontal");
    loader->levelFinishPrefab = tpl("LevelFinish");
    text = levelMap(&objects);
  }
  ~BenchWorld() {
    GameManager::ResetInstanceForTests();
    world.reset();
  }

  std::shared_ptr<TmxScene> read(bool build) {
    std::string err;
    TmxScene::Completion done;
    if (build) done = [this](const std::shared_ptr<TmxScene>& m) { loader->OnMapLoaded(m); };
    auto scene = TmxScene::load(*world, text, "maps/bench.tmx", "maps", &loader->entity(), "Tiles", 0, done,
                                TmxSceneSettings{}, &err);
    if (!scene) log.error(err);
    return scene;
  }
  // The objects the last build placed go (freed by the next frame).
  void destroyCopies() {
    for (Entity* e : world->roots())
      if (e != &loader->entity()) world->destroy(e);
  }
  // Everything the last build made goes, and is freed by one frame.
  void clear() {
    destroyCopies();
    loader->UnloadCurrentMap();
    // In the game the previous map goes with the previous scene, not inside the next build.
    loader->TiledMap.reset();
    // One physics step too: Box2D keeps every created proxy in its move buffer until a step, and removing a
    // proxy scans that buffer, so without steps the buffer (and every later removal) grows without end.
    world->frame(0.02f);
  }
  bool clean() const { return log.lines().empty(); }
};

// The first level of a run: the parsed tilesets are forgotten, outside the timed part.
void forgetTilesets(benchmark::State& state) {
  state.PauseTiming();
  TmxTilesetCache::global().clear();
  state.ResumeTiming();
}

// state.range(0): 1 forgets the parsed tilesets before every iteration (the first level of a run); 2 is warm and
// also times the first physics step, which sees every new body and fixture (its broad-phase pairs and contacts).
void BM_ReadAndBuildLevel(benchmark::State& state) {
  BenchWorld b;
  const bool cold = state.range(0) == 1, firstStep = state.range(0) == 2;
  size_t copies = 0;
  int proxies = 0;
  for (auto _ : state) {
    if (cold) forgetTilesets(state);
    auto scene = b.read(true);
    benchmark::DoNotOptimize(scene.get());
    if (firstStep) b.world->physics().step(0.02f);
    state.PauseTiming();
    copies = b.world->roots().size() - 1;
    proxies = physicsWorldOf(b.world->physics()).box2d()->GetProxyCount();
    b.clear();
    state.ResumeTiming();
  }
  if (!b.clean()) state.SkipWithError(b.log.lines().front().c_str());
  state.SetLabel(cold ? "cold" : firstStep ? "warm, first step" : "warm");
  state.counters["map_objects"] = b.objects;
  state.counters["copies"] = static_cast<double>(copies);
  state.counters["proxies"] = proxies;  // broad-phase entries: one per fixture, one per edge of a chain
}
BENCHMARK(BM_ReadAndBuildLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Only the physics batch that closes a warm build: every collider of the level gets its body and fixture.
void BM_PhysicsBatchOnly(benchmark::State& state) {
  BenchWorld b;
  for (auto _ : state) {
    state.PauseTiming();
    b.world->physics().beginBatch();  // the build's own batch nests inside, so its fixtures wait for ours
    auto scene = b.read(true);
    state.ResumeTiming();
    b.world->physics().endBatch();
    state.PauseTiming();
    benchmark::DoNotOptimize(scene.get());
    b.clear();
    state.ResumeTiming();
  }
  if (!b.clean()) state.SkipWithError(b.log.lines().front().c_str());
}
BENCHMARK(BM_PhysicsBatchOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadAndDrawOnly(benchmark::State& state) {
  BenchWorld b;
  const bool cold = state.range(0) == 1;
  int outlines = 0;
  for (auto _ : state) {
    if (cold) forgetTilesets(state);
    auto scene = b.read(false);
    state.PauseTiming();
    outlines = scene ? scene->collisionOutlines() : 0;
    b.clear();
    state.ResumeTiming();
  }
  if (!b.clean()) state.SkipWithError(b.log.lines().front().c_str());
  state.SetLabel(cold ? "cold" : "warm");
  state.counters["collision_outlines"] = outlines;
}
BENCHMARK(BM_ReadAndDrawOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlaceObjectsOnly(benchmark::State& state) {
  BenchWorld b;
  auto scene = b.read(false);
  for (auto _ : state) {
    b.loader->OnMapLoaded(scene);
    state.PauseTiming();
    b.destroyCopies();
    b.world->frame(0.02f);
    state.ResumeTiming();
  }
  if (!b.clean()) state.SkipWithError(b.log.lines().front().c_str());
  state.counters["map_objects"] = b.objects;
}
BENCHMARK(BM_PlaceObjectsOnly)->Unit(benchmark::kMillisecond);

// The map reader alone (TmxMap::loadFromString as TmxScene::load calls it): 0 warm, 1 cold tilesets.
void BM_ReadMapOnly(benchmark::State& state) {
  int objects = 0;
  const std::string text = levelMap(&objects);
  const bool cold = state.range(0) == 1;
  // The folders as TmxScene::load hands them over: resolved by its own guard.
  TmxLoadOptions options;
  options.rootFolder = TmxPathGuard(LEAPLING_SOURCE_DATA_DIR).root();
  options.foldersCanonical = true;
  const std::filesystem::path folder = options.rootFolder / "maps";
  std::string err;
  for (auto _ : state) {
    if (cold) forgetTilesets(state);
    auto map = TmxMap::loadFromString(text, "maps/bench.tmx", folder, &err, options);
    if (!map) {
      state.SkipWithError(err.c_str());
      break;
    }
    benchmark::DoNotOptimize(map.get());
  }
  state.SetLabel(cold ? "cold" : "warm");
  state.counters["map_objects"] = objects;
}
BENCHMARK(BM_ReadMapOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The tile collision outlines alone (the union and conversion inside TmxScene::buildCollision), from the
// parsed map; no entities or colliders are made.
void BM_TileCollisionOnly(benchmark::State& state) {
  BenchWorld b;
  auto scene = b.read(false);
  const TmxReaderSettings settings = TmxSceneSettings{}.readerSettings();
  size_t outlines = 0;
  for (auto _ : state) {
    auto layers = buildTileCollision(scene->map(), settings);
    outlines = layers.empty() ? 0 : layers.front().outlines.size();
    benchmark::DoNotOptimize(layers.data());
  }
  if (!b.clean()) state.SkipWithError(b.log.lines().front().c_str());
  state.counters["collision_outlines"] = static_cast<double>(outlines);
}
BENCHMARK(BM_TileCollisionOnly)->Unit(benchmark::kMicrosecond);

// Placing the objects as a level start does, inside a physics batch, without the batch's end (the fixtures).
void BM_PlaceObjectsBatched(benchmark::State& state) {
  BenchWorld b;
  auto scene = b.read(false);
  for (auto _ : state) {
    b.world->physics().beginBatch();
    b.loader->OnMapLoaded(scene);
    state.PauseTiming();
    b.world->physics().endBatch();
    b.destroyCopies();
    b.world->frame(0.02f);
    state.ResumeTiming();
  }
  if (!b.clean()) state.SkipWithError(b.log.lines().front().c_str());
  state.counters["map_objects"] = b.objects;
}
BENCHMARK(BM_PlaceObjectsBatched)->Unit(benchmark::kMillisecond);

#ifdef LEAPLING_TILED_COMPARISON
// The same map as a file beside the game's tilesets, which Tiled reads (with their images) from disk.
void BM_TiledReadOnly(benchmark::State& state) {
  namespace fs = std::filesystem;
  static int argc = 1;
  static char name[] = "level_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);  // Tiled's reader loads images through Qt
  int objects = 0;
  const fs::path dir = fs::temp_directory_path() / ("leap_level_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir / "maps");
  std::error_code ec;
  fs::create_directory_symlink(fs::path(LEAPLING_SOURCE_DATA_DIR) / "tilesets", dir / "tilesets", ec);
  std::ofstream(dir / "maps" / "bench.tmx", std::ios::binary) << levelMap(&objects);
  const QString path = QString::fromStdString((dir / "maps" / "bench.tmx").string());
  for (auto _ : state) {
    Tiled::MapReader reader;
    auto map = reader.readMap(path);
    if (!map) {
      state.SkipWithError(reader.errorString().toStdString().c_str());
      break;
    }
    benchmark::DoNotOptimize(map);
  }
  state.counters["map_objects"] = objects;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_TiledReadOnly)->Unit(benchmark::kMillisecond);
#else
void BM_TiledReadOnly(benchmark::State& state) {
  state.SkipWithError("skipped: libtiled-dev is not installed (or LEAPLING_HAVE_LIBTILED is not set)");
  for (auto _ : state) {
  }
}
BENCHMARK(BM_TiledReadOnly);
#endif

}  // namespace

BENCHMARK_MAIN();
