// The runtime's own cost per frame: 500 live entities in a plain tree (no
// renderers, no bodies), each with a component whose per-frame calls do
// nothing, stepped with World::frame(1/60) (five physics steps per six frames).
// Target: well under 20 us a frame on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/scene/world.h"

namespace {

using namespace leap;

constexpr int kEntities = 500;
constexpr int kChildrenPerRoot = 9;  // 50 roots with 9 children each

class IdleUpdate final : public ComponentT<IdleUpdate> {
 public:
  LEAP_TYPE(IdleUpdate)
  static void describe(TypeBuilder<IdleUpdate>&) {}
  void update() override {}
};
LEAP_COMPONENT(IdleUpdate)

class IdleAll final : public ComponentT<IdleAll> {
 public:
  LEAP_TYPE(IdleAll)
  static void describe(TypeBuilder<IdleAll>&) {}
  void update() override {}
  void lateUpdate() override {}
  void fixedUpdate() override {}
};
LEAP_COMPONENT(IdleAll)

enum Kind { kUpdateOnly = 0, kAllHooks = 1, kNoComponents = 2 };

std::unique_ptr<World> scene(Kind kind) {
  auto w = std::make_unique<World>();
  Entity* root = nullptr;
  for (int i = 0; i < kEntities; ++i) {
    bool isRoot = i % (kChildrenPerRoot + 1) == 0;
    Entity* e = w->create("E" + std::to_string(i), isRoot ? nullptr : root);
    if (isRoot) root = e;
    e->setLocalPosition({static_cast<float>(i % 10), 0, 0});
    if (kind == kUpdateOnly) e->addComponent<IdleUpdate>();
    if (kind == kAllHooks) e->addComponent<IdleAll>();
  }
  w->frame(1.0f / 60.0f);  // starts run
  return w;
}

void BM_Frame(benchmark::State& state) {
  auto w = scene(static_cast<Kind>(state.range(0)));
  for (auto _ : state) w->frame(1.0f / 60.0f);
  state.counters["entities"] = static_cast<double>(w->entities().size());
}

// Arg 0: an empty update on each; 1: empty update, lateUpdate and fixedUpdate; 2: no components.
BENCHMARK(BM_Frame)
    ->ArgName("kind")
    ->Arg(kUpdateOnly)
    ->Arg(kAllHooks)
    ->Arg(kNoComponents)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
