/*
 * Three small demo behaviours: a repeating timed call that spawns short-lived copies, an endless
 * tween, and a click counter that writes to a label.
 */
#include "app/demo/demo_spawner.h"

#include "platform/base/random.h"

namespace leap {

LEAP_COMPONENT(DemoSpawner)
LEAP_COMPONENT(DemoBob)

void DemoSpawner::start() { invokeRepeating("Spawn", 0.2f, interval); }

// The repeating call finds this by its name in the operation table.
void DemoSpawner::Spawn() {
  Entity* p = prefab.get();
  if (!p) return;
  // Without a random service, copies appear at x 0, unrotated.
  Random* r = world().services().random;
  float x = r ? r->range(minX, maxX) : 0.0f;
  Entity* e = world().instantiate(*p, {x, height, 0}, Quat::euler(0, 0, r ? r->range(-30.0f, 30.0f) : 0.0f));
  ++spawned;
  world().destroy(e, lifetime);
}

void DemoBob::start() {
  TweenParams p;
  p.time = time;
  p.loop = LoopType::PingPong;
  p.ease = Ease::EaseInOutSine;
  world().tweens().moveBy(&entity(), {0, height, 0}, p);
}

}  // namespace leap

#include "platform/ui/all.h"

namespace leap {

LEAP_COMPONENT(DemoCounter)

void DemoCounter::Clicked() {
  ++clicks;
  if (Text* t = label.get()) t->text = "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
}

}  // namespace leap
