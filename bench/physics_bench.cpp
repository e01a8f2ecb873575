// What our physics layer adds to a Box2D step: 300 dynamic boxes resting in
// five rows on a ground, with trigger zones over part of them, stepped through our
// components (sync, step, write-back, kinematic pass, contact delivery to a
// component on every box and zone), against a bare b2World::Step of the same
// bodies and fixtures in the same run.
//
// Two states: "Awake" keeps every body awake (a scene where things move, the
// case that matters), "Asleep" lets the settled rows sleep, where Box2D's own
// step costs almost nothing and our per-object upkeep shows most. Either may add
// 40 moving platforms: kinematic bodies shuttling above the rows, turned round
// every second as the levels' shuttles are, which never sleep.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/scene/world.h"

namespace {

using namespace leap;

constexpr int kColumns = 60, kRows = 5;  // 300 bodies; taller stacks never come to rest
constexpr float kBox = 0.9f;
constexpr int kZones = 4;
constexpr int kSettleSteps = 300;
constexpr int kPlatforms = 40;
constexpr float kPlatformSpeed = 7;
constexpr int kTurnEvery = 50;  // steps: one second

Vec2 platformAt(int i) { return {-30.0f + 6.0f * static_cast<float>(i % 10), 9.0f + 1.5f * static_cast<float>(i / 10)}; }
float platformSpeed(int i) { return i % 2 ? -kPlatformSpeed : kPlatformSpeed; }

// Hears every contact of its entity, as a game component would.
class BenchListener final : public ComponentT<BenchListener> {
 public:
  LEAP_TYPE(BenchListener)
  static void describe(TypeBuilder<BenchListener>&) {}
  int heard = 0;
  void onTriggerEnter2D(Collider2D&) override { ++heard; }
  void onTriggerStay2D(Collider2D&) override { ++heard; }
  void onTriggerExit2D(Collider2D&) override { ++heard; }
  void onCollisionEnter2D(const Collision2D&) override { ++heard; }
  void onCollisionExit2D(const Collision2D&) override { ++heard; }
};
LEAP_COMPONENT(BenchListener)

Vec2 boxAt(int i) { return {-30.0f + static_cast<float>(i % kColumns), 1.0f + static_cast<float>(i / kColumns)}; }
Vec2 zoneAt(int i) { return {-24.0f + 14.0f * static_cast<float>(i), 2.5f}; }

std::unique_ptr<World> ourScene(bool allowSleep, int platforms = 0) {
  auto w = std::make_unique<World>();
  Entity* ground = w->create("Ground");
  ground->setPosition({0, 0, 0});
  ground->addComponent<BoxCollider2D>()->size = {80, 1};
  for (int i = 0; i < kZones; ++i) {
    Entity* z = w->create("Zone");
    z->setActive(false);
    z->setPosition(zoneAt(i));
    auto* c = z->addComponent<BoxCollider2D>();
    c->size = {3, 3};
    c->isTrigger = true;
    z->addComponent<BenchListener>();
    z->setActive(true);
  }
  for (int i = 0; i < kColumns * kRows; ++i) {
    Entity* e = w->create("Box");
    e->setActive(false);
    e->setPosition(boxAt(i));
    e->addComponent<Rigidbody2D>();
    e->addComponent<BoxCollider2D>()->size = {kBox, kBox};
    e->addComponent<BenchListener>();
    e->setActive(true);
  }
  for (int i = 0; i < platforms; ++i) {
    Entity* e = w->create("Platform");
    e->setActive(false);
    e->setPosition(platformAt(i));
    e->addComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
    e->addComponent<BoxCollider2D>()->size = {3, 0.5f};
    e->addComponent<BenchListener>();
    e->setActive(true);
    e->getComponent<Rigidbody2D>()->setVelocity({platformSpeed(i), 0});
  }
  physicsWorldOf(w->physics()).box2d()->SetAllowSleeping(allowSleep);
  for (int i = 0; i < kSettleSteps; ++i) w->physics().step(0.02f);
  return w;
}

// Every kTurnEvery steps the platforms of both scenes turn round.
void turnOurs(World& w, long step) {
  if (step % kTurnEvery != 0) return;
  for (Rigidbody2D* rb : w.findObjectsOfType<Rigidbody2D>())
    if (rb->isKinematic()) rb->setVelocity({-rb->velocity().x, 0});
}
void turnBare(b2World& w, long step) {
  if (step % kTurnEvery != 0) return;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_kinematicBody) b->SetLinearVelocity({-b->GetLinearVelocity().x, 0});
}

// The same bodies, fixtures and settings as our components make.
std::unique_ptr<b2World> bareScene(bool allowSleep, int platforms = 0) {
  auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  w->SetAllowSleeping(allowSleep);
  auto fixture = [](b2Body* b, float hx, float hy, bool sensor) {
    b2PolygonShape s;
    s.SetAsBox(hx, hy);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.friction = 0.4f;
    fd.density = 1;
    fd.isSensor = sensor;
    b->CreateFixture(&fd);
  };
  b2BodyDef gd;
  fixture(w->CreateBody(&gd), 40, 0.5f, false);
  for (int i = 0; i < kZones; ++i) {
    b2BodyDef zd;
    zd.position = {zoneAt(i).x, zoneAt(i).y};
    fixture(w->CreateBody(&zd), 1.5f, 1.5f, true);
  }
  for (int i = 0; i < kColumns * kRows; ++i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = {boxAt(i).x, boxAt(i).y};
    bd.angularDamping = 0.05f;
    b2Body* b = w->CreateBody(&bd);
    fixture(b, kBox / 2, kBox / 2, false);
  }
  for (int i = 0; i < platforms; ++i) {
    b2BodyDef pd;
    pd.type = b2_kinematicBody;
    pd.position = {platformAt(i).x, platformAt(i).y};
    pd.fixedRotation = true;
    b2Body* b = w->CreateBody(&pd);
    fixture(b, 1.5f, 0.25f, false);
    b->SetLinearVelocity({platformSpeed(i), 0});
  }
  for (int i = 0; i < kSettleSteps; ++i) w->Step(0.02f, 8, 3);
  return w;
}

void counters(benchmark::State& state, b2World* w) {
  int awake = 0;
  for (b2Body* b = w->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++awake;
  state.counters["awake"] = awake;
  state.counters["contacts"] = w->GetContactCount();
}

void BM_OursStep(benchmark::State& state) {
  auto w = ourScene(state.range(0) == 1);
  for (auto _ : state) w->physics().step(0.02f);
  counters(state, physicsWorldOf(w->physics()).box2d());
  state.counters["deliveries"] = w->physics().contactEventsLastStep();
}

void BM_BareStep(benchmark::State& state) {
  auto w = bareScene(state.range(0) == 1);
  for (auto _ : state) w->Step(0.02f, 8, 3);
  counters(state, w.get());
}

// The same through whole frames of 0.02 s (one step each, plus the frame's own calls).
void BM_OursFrame(benchmark::State& state) {
  auto w = ourScene(state.range(0) == 1);
  for (auto _ : state) w->frame(0.02f);
  counters(state, physicsWorldOf(w->physics()).box2d());
}

// Both scenes stepped alternately in one loop, each step timed on its own: the
// machine's load drifts alike for both, so the ratio holds even on a busy host.
// Reports the median step of each and their ratio (the target is at most 1.2).
void BM_OursOverBare(benchmark::State& state) {
  bool asleep = state.range(0) == 1;
  const int platforms = static_cast<int>(state.range(1));
  auto ours = ourScene(asleep, platforms);
  auto bare = bareScene(asleep, platforms);
  using Clock = std::chrono::steady_clock;
  std::vector<double> o, b;
  long step = 0;
  for (auto _ : state) {
    ++step;
    turnOurs(*ours, step);
    turnBare(*bare, step);
    auto t0 = Clock::now();
    ours->physics().step(0.02f);
    auto t1 = Clock::now();
    bare->Step(0.02f, 8, 3);
    auto t2 = Clock::now();
    o.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    b.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  double mo = median(o), mb = median(b);
  state.counters["ours_us"] = mo;
  state.counters["bare_us"] = mb;
  state.counters["ratio"] = mo / mb;
}

// asleep 0: awake (sleeping off), 1: asleep (sleeping on, settled); platforms: moving platforms added.
BENCHMARK(BM_OursOverBare)
    ->ArgNames({"asleep", "platforms"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, kPlatforms})
    ->Args({1, kPlatforms})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursStep)->ArgName("asleep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStep)->ArgName("asleep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursFrame)->ArgName("asleep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
