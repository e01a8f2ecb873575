/*
 * Averages the rates of single frames over an interval and writes the mean into the Text beside
 * it. start() checks for that Text and sets the countdown; update() gathers samples until the
 * countdown runs out, prints, then clears the sums for the next interval.
 */
#include "ui/fps_script.h"

#include <cstdio>

#include "platform/base/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"

namespace leap {

void FPSScript::describe(TypeBuilder<FPSScript>& t) {
  t.field("updateInterval", &FPSScript::updateInterval)
      .state("accum", &FPSScript::accum)
      .state("frames", &FPSScript::frames)
      .state("timeleft", &FPSScript::timeleft);
}

std::string FPSScript::format(float fps) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(fps));
  return buf;
}

void FPSScript::start() {
  if (!getComponent<Text>()) {
    if (Log* l = world().log()) l->line("UtilityFramesPerSecond needs a GUIText component!");
    setEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void FPSScript::update() {
  const auto& t = world().time();
  timeleft -= t.deltaTime;
  // A frame of no game time (time scale 0) has no rate to add; counting it would make the average 0/0.
  if (t.deltaTime > 0) {
    // deltaTime is game time, so the time scale is divided out: at scale 0.5 a step of 0.01 gives
    // 50 frames per second.
    accum += t.timeScale / t.deltaTime;
    ++frames;
  }
  // An expired countdown stays expired until a frame with a sample can print it.
  if (timeleft > 0 || t.timeScale <= 0 || frames == 0) return;
  const float fps = accum / static_cast<float>(frames);
  if (auto* text = getComponent<Text>()) {
    text->text = format(fps);
    text->color = fps < 10 ? Color{1, 0, 0, 1} : fps < 30 ? Color{1, 0.92f, 0.016f, 1} : Color{0, 1, 0, 1};
  }
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

LEAP_COMPONENT(FPSScript)

}  // namespace leap
