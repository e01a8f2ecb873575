// UiRenderer: draws every root canvas over the window, after the world, in sortingOrder (lower first).
//
// Inside a canvas, elements are drawn parents first and later siblings on top; inactive elements, disabled
// components and everything under a scale of 0 are skipped. Images are tinted (color times the button state
// tint), filled and 9-sliced; texts are rasterised at their pixel size on the window through Gfx::renderText.
// What a plain opaque rectangle over the whole window hides (a screen's backdrop over the menu behind it) is not
// drawn at all, and over such a cover the draws that stayed the same since the last frame are kept in one
// window-sized picture (freed when no cover is shown): with the software renderer each full-window layer costs
// milliseconds.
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
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws into the window (switching the target to it when another one is set). Call between the world's
  // drawing and Gfx::present.
  void draw();

  // Draws the last frame left out because a plain opaque rectangle over the whole window hid them.
  int hiddenLastFrame() const { return skipped_; }
  // Draws the last frame took from the kept backdrop picture instead of drawing them again.
  int keptLastFrame() const { return static_cast<int>(backdropOf_.size()); }

 private:
  class Painter;
  // One draw, recorded first so that what a cover hides and what stayed the same can be told before drawing.
  struct Command {
    enum Kind : uint8_t { Picture, Fill, Turned } kind = Fill;
    TextureId tex = 0;
    RectI src;
    RectF dst;
    float angle = 0;
    Vec2 center;
    bool flipX = false;
    Color tint;
    Vertex v[6];  // Turned: a turned plain rectangle as two triangles
    bool operator==(const Command& o) const;
  };
  // A backdrop is kept only when it saves drawing more than the cover alone.
  static constexpr size_t kMinBackdropDraws = 2;

  void drawImage(const Image& img, const UiFrame& f, const Painter& p);
  void drawText(const Text& t, const UiFrame& f, const Painter& p, float scale);
  FontId fontFor(const Text& t, int pixelSize);
  void play(const Command* c, size_t n);
  void drawOverCover(const Command* c, size_t n, Vec2i win);
  void dropBackdrop();

  World& world_;
  Gfx* gfx_;
  std::vector<Canvas*> canvases_;
  std::vector<std::string> reportedFonts_;  // missing or refused font names already logged
  std::vector<Command> commands_;    // this frame's, in drawing order
  std::vector<Command> previous_;    // the last frame's, from its cover on
  std::vector<Command> backdropOf_;  // what the kept backdrop picture holds, from the cover on
  TextureId backdrop_ = 0;
  int skipped_ = 0;
};

}  // namespace leap
