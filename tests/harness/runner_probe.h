// Components for the runner's tests: RunnerProbe reads keys, takes clicks and pause events, and raises run
// events, loads scenes or changes the time scale on a schedule set from the scene file; RunnerPadProbe records
// the pointer hooks of a UI element with the pointer's local point.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace leap::test {

class RunnerProbe final : public ComponentT<RunnerProbe> {
 public:
  LEAP_TYPE(RunnerProbe)
  // Run-time schedule, in game seconds since the probe started; negative: never.
  float flagAfter = -1;
  float deathAfter = -1;
  float loadAfter = -1;
  std::string loadSceneName;
  float timeScaleAtStart = -1;
  bool writePrefs = false;  // PROBE_INT 42, PROBE_FLOAT 1.5, PROBE_TEXT "42" at start
  bool drawRandom = false;  // PROBE_RANDOM: a random number at start

  // What it saw: world frame numbers (World::time().frameCount).
  std::vector<int> spaceDownFrames, rightHeldFrames, escapeDownFrames;
  std::vector<std::string> pauses;  // "pause" / "resume", in order
  int clicks = 0;

  static void describe(TypeBuilder<RunnerProbe>& t);
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override { pauses.push_back(paused ? "pause" : "resume"); }
  void Clicked() { ++clicks; }

 private:
  double startedAt_ = 0;
  bool flagged_ = false, died_ = false, loaded_ = false;
};

class RunnerPadProbe final : public ComponentT<RunnerPadProbe> {
 public:
  LEAP_TYPE(RunnerPadProbe)
  struct Hit {
    std::string hook;
    int pointerId = 0;
    Vec2 local;
  };
  std::vector<Hit> hits;

  static void describe(TypeBuilder<RunnerPadProbe>&) {}
  void onPointerDown(const PointerEventData& d) override { record("down", d); }
  void onDrag(const PointerEventData& d) override { record("drag", d); }
  void onPointerUp(const PointerEventData& d) override { record("up", d); }

 private:
  void record(const char* hook, const PointerEventData& d);
};

}  // namespace leap::test
