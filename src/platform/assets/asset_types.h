// Immutable game assets shared by every scene: sprites cut from sheets and
// audio clips. They are loaded on first use and live until the program ends, so
// plain pointers to them are safe to keep.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/math.h"

namespace leap {

struct Sprite {
  std::string name;      // "sheet/frame"
  uint32_t texture = 0;  // Gfx texture id of the sheet
  int x = 0, y = 0, w = 0, h = 0;  // pixels in the sheet, y down
  Vec2 pivot{0.5f, 0.5f};          // fraction of the frame from its left and bottom edges
  float ppu = 16;                  // pixels per world unit
  int border[4] = {0, 0, 0, 0};    // 9-slice borders in pixels: left, right, top, bottom
  Vec2 sizeUnits() const { return {static_cast<float>(w) / ppu, static_cast<float>(h) / ppu}; }
  bool sliced() const { return border[0] || border[1] || border[2] || border[3]; }
};

struct AudioClip {
  std::string name;
  uint32_t id = 0;  // AudioDevice clip id (0 when audio is unavailable)
  bool music = false;
  double length = 0;  // seconds, 0 when unknown
};

}  // namespace leap
