/*
 * Publishes the probe's settings as scene-file attributes and acts on them while a world runs.
 * start() fixes the origin of the schedule and writes the requested stored values; update() then
 * notes the frame numbers of key events and fires each due action once. Tests read the outcome
 * from the public members or from the dump. RunnerPadProbe funnels its pointer hooks into one
 * ordered list.
 */
#include "harness/runner_probe.h"

#include "platform/base/random.h"
#include "platform/device/input.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/all.h"
#include "state/run_events.h"

namespace leap::test {

LEAP_COMPONENT(RunnerProbe)
LEAP_COMPONENT(RunnerPadProbe)

void RunnerProbe::describe(TypeBuilder<RunnerProbe>& t) {
  t.field("flagAfter", &RunnerProbe::flagAfter)
      .field("deathAfter", &RunnerProbe::deathAfter)
      .field("loadAfter", &RunnerProbe::loadAfter)
      .field("loadSceneName", &RunnerProbe::loadSceneName)
      .field("timeScaleAtStart", &RunnerProbe::timeScaleAtStart)
      .field("writePrefs", &RunnerProbe::writePrefs)
      .field("drawRandom", &RunnerProbe::drawRandom)
      .state("clicks", &RunnerProbe::clicks)
      .op("Clicked", &RunnerProbe::Clicked);
}

void RunnerProbe::start() {
  startedAt_ = world().time().time;
  // Zero is a real setting that freezes game time; a negative value leaves the scale alone.
  if (timeScaleAtStart >= 0) world().setTimeScale(timeScaleAtStart);
  Prefs* prefs = world().services().prefs;
  if (writePrefs && prefs) {
    prefs->setInt("PROBE_INT", 42);
    prefs->setFloat("PROBE_FLOAT", 1.5f);
    prefs->setString("PROBE_TEXT", "42");
  }
  if (drawRandom && prefs && world().services().random)
    prefs->setInt("PROBE_RANDOM", world().services().random->range(0, 1 << 30));
}

void RunnerProbe::update() {
  int frame = static_cast<int>(world().time().frameCount);
  if (Input* in = world().services().input) {
    if (in->getKeyDown(Key::Space)) spaceDownFrames.push_back(frame);
    if (in->getKey(Key::Right)) rightHeldFrames.push_back(frame);
    if (in->getKeyDown(Key::Escape)) escapeDownFrames.push_back(frame);
  }
  double t = world().time().time - startedAt_;
  // The small slack absorbs rounding in the time difference, so 0.5 s fires thirty frames after
  // start and not one later. The condition stays true from then on, hence the flag.
  if (flagAfter >= 0 && !flagged_ && t + 1e-9 >= flagAfter) {
    flagged_ = true;
    RunEvents::raise(world(), RunEvent::Flag);
  }
  if (deathAfter >= 0 && !died_ && t + 1e-9 >= deathAfter) {
    died_ = true;
    RunEvents::raise(world(), RunEvent::Death);
  }
  if (loadAfter >= 0 && !loaded_ && t + 1e-9 >= loadAfter) {
    loaded_ = true;
    world().loadScene(loadSceneName);
  }
}

void RunnerPadProbe::record(const char* hook, const PointerEventData& d) {
  Hit h{hook, d.pointerId, {}};
  // Without a RectTransform the hit is still kept, with its default local point.
  if (auto* rt = getComponent<RectTransform>()) rt->screenToLocal(d.position, h.local);
  hits.push_back(h);
}

}  // namespace leap::test
