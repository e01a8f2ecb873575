// UiRenderer: draws every root canvas over the window, after the world, in sortingOrder (lower first).
//
// Inside a canvas, elements are drawn parents first and later siblings on top; inactive elements, disabled
// components and everything under a scale of 0 are skipped. Images are tinted (color times the button state
// tint), filled and 9-sliced; texts are rasterised at their pixel size on the window through Gfx::renderText.
// What a plain opaque rectangle over the whole window hides (a screen's backdrop over the menu behind it) is not
// drawn at all: with the software renderer each full-window layer costs milliseconds.
// Nothing allocates per frame once the set of canvases and fonts is stable.
#pragma once

#include <string>
#include <vector>

#include "platform/device/gfx.h"

namespace leap {

class World;
class Canvas;
class Image;
class Text;
struct UiFrame;

class UiRenderer {
 public:
  // The fallback when a Text's font is not in data/fonts.
  static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // `gfx` may be null (then draw does nothing). Window sizes come from each Canvas (the world's gfx).
  UiRenderer(World& world, Gfx* gfx);

  // Draws into the window (switching the target to it when another one is set). Call between the world's
  // drawing and Gfx::present.
  void draw();

  // Images and texts the last draw left out because a plain opaque rectangle over the whole window hid them.
  int hiddenLastFrame() const { return skipped_; }

 private:
  static bool coversWindow(const Image& img, const UiFrame& f, float scale, Vec2 screen);
  class Painter;
  void drawImage(const Image& img, const UiFrame& f, const Painter& p);
  void drawText(const Text& t, const UiFrame& f, const Painter& p, float scale);
  FontId fontFor(const Text& t, int pixelSize);

  World& world_;
  Gfx* gfx_;
  std::vector<Canvas*> canvases_;
  std::vector<std::string> reportedFonts_;  // missing or refused font names already logged
  int skipped_ = 0;
};

}  // namespace leap
