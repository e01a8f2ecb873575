// FPSScript: an optional frame-rate read-out on a Text of its own entity. Every `updateInterval` seconds of game
// time it shows the average frames per second of the interval ("59.94 FPS"): red below 10, yellow below 30,
// green otherwise. While the time scale is 0 the read-out holds its last value.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace leap {

class FPSScript final : public ComponentT<FPSScript> {
 public:
  LEAP_TYPE(FPSScript)

  float updateInterval = 0.5f;

  // ---- run-time state ----
  float accum = 0;  // sum of the frames' rates in this interval
  int frames = 0;
  float timeleft = 0;

  static void describe(TypeBuilder<FPSScript>& t);

  // Without a Text on the entity the script logs why and switches itself off.
  void start() override;
  void update() override;

  // "{0:F2} FPS": two decimals.
  static std::string format(float fps);
};

}  // namespace leap
