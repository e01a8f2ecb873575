// Drawing, text and window services at the device level (the window's events are WindowEvents').
//
// Two implementations share this contract: the SDL one (a window and SDL_Renderer, accelerated when available,
// else software) and the null one (no window, no pixels) which still reads image sizes and measures text for
// real and records every drawing call, so tests and the headless runner step the same game code.
//
// Coordinates are pixels of the current target with y pointing DOWN. Everything runs on the game thread.
// Ids are plain integers, 0 meaning "none"; an id is never reused within one Gfx, so a stale id draws nothing
// instead of drawing something else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace leap {

using TextureId = uint32_t;
using FontId = uint32_t;

struct Vec2i {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2i&) const = default;
};

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectI&) const = default;
};

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectF&) const = default;
};

// One corner of a drawGeometry triangle: position in target pixels, colour multiplied with the texture,
// texture coordinates normalised to 0..1 over the whole texture.
struct Vertex {
  Vec2 pos;
  Color color;
  Vec2 uv;
};

// Horizontal alignment of the lines of a wrapped text (the `align` argument of renderText).
enum TextAlign : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
// Or'ed into `align`: glyphs without smoothing, for pixel fonts drawn at their design size among pixel art.
inline constexpr int kTextCrisp = 8;

// GfxConfig::x / y: let the system centre the window.
constexpr int kWindowCentered = -100000;

struct GfxConfig {
  std::string title = "Leapling";
  // Window size in screen coordinates; 0 x 0 fits the desktop it opens on (fitWindowSize).
  int width = 1280;
  int height = 740;
  int x = kWindowCentered, y = kWindowCentered;  // a place off every display is centred instead
  bool resizable = true;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool vsync = true;
  bool softwareRenderer = false;  // force SDL's software renderer (benchmarks, reproducing slow machines)
  // Keep a copy of every presented frame so savePng works at any time on a GPU renderer. Costs one read-back per
  // frame; without it savePng only works after present() on the software renderer, or between drawing and
  // present() on any renderer.
  bool keepLastFrame = false;
};

// Counters since the last beginFrame().
struct GfxStats {
  int drawCalls = 0;    // drawTexture, fillRect, drawLine and drawGeometry calls that drew something
  int textRenders = 0;  // texts rasterised (renderText cache misses)
};

class Gfx {
 public:
  virtual ~Gfx() = default;
  Gfx() = default;
  Gfx(const Gfx&) = delete;
  Gfx& operator=(const Gfx&) = delete;

  // True for the null gfx: nothing is shown and no pixels exist.
  virtual bool headless() const = 0;

  // --- Textures. Nearest-neighbour filtering everywhere: this is pixel art. ---

  // Loads an image file (PNG) once; later calls with the same path return the same id. On failure returns 0 and
  // sets *err (when given) to a message naming the file. The null gfx reads the image too, so sizes are right.
  virtual TextureId loadTexture(const std::string& path, std::string* err) = 0;
  // A texture from w*h pixels, row by row from the top, each 0xRRGGBBAA. pixels may be null (transparent).
  virtual TextureId createTextureRGBA(int w, int h, const uint32_t* pixels) = 0;
  // Size in pixels; {0, 0} for 0 or a destroyed id.
  virtual Vec2i textureSize(TextureId id) const = 0;
  // Frees a texture or target; loadTexture of the same path loads it again. Texts from renderText belong to the
  // text cache: do not destroy them. Destroying the current target switches drawing back to the window.
  virtual void destroyTexture(TextureId id) = 0;

  // --- Render targets: textures that can be drawn into and then drawn like any texture. ---

  // A w*h target, initially transparent black. An opaque target is copied, not blended, wherever it is drawn
  // (its alpha and the tint's alpha are ignored): the scaled blit of the world to the window costs a tenth on the
  // software renderer that way.
  virtual TextureId createTarget(int w, int h, bool opaque = false) = 0;
  // Directs drawing to a target, or to the window with 0. Resets the clip rectangle.
  virtual void setTarget(TextureId target) = 0;
  virtual TextureId target() const = 0;
  // Fills the whole current target (ignoring the clip) with a colour, alpha included.
  virtual void clear(Color color) = 0;

  // --- Drawing into the current target. Blending is alpha blending. ---

  // Draws the src pixels of a texture (src.w or src.h <= 0: the whole texture) into dst, rotated clockwise by
  // angleDeg about `center` (pixels from dst's top-left), mirrored as asked, colour and alpha multiplied by tint.
  virtual void drawTexture(TextureId tex, const RectI& src, const RectF& dst, float angleDeg, Vec2 center,
                           bool flipX, bool flipY, Color tint) = 0;
  // The whole texture into dst, no rotation or mirroring.
  void blit(TextureId tex, const RectF& dst, Color tint = Color::white()) {
    drawTexture(tex, RectI{}, dst, 0.0f, Vec2{dst.w * 0.5f, dst.h * 0.5f}, false, false, tint);
  }
  virtual void fillRect(const RectF& rect, Color color) = 0;
  // A line of the given width in pixels (<= 1: one pixel wide).
  virtual void drawLine(Vec2 a, Vec2 b, Color color, float width) = 0;
  // Triangles: with idx, ni indices into v (a multiple of 3); with idx null, v itself is the list (n a multiple
  // of 3). tex 0 draws plain coloured triangles. The arrays are read during the call only.
  virtual void drawGeometry(TextureId tex, const Vertex* v, int n, const int* idx, int ni) = 0;
  // Limits drawing (not clear) to a rectangle of the current target; nullptr removes the limit.
  virtual void setClip(const RectI* rect) = 0;

  // --- Text (SDL2_ttf; the null gfx measures for real too). ---

  // Opens a TrueType font at a point size; the same (path, size) returns the same id. 0 and *err on failure.
  virtual FontId loadFont(const std::string& path, int pointSize, std::string* err) = 0;
  // Size of the text as renderText would make it. wrapWidth <= 0: lines break only at '\n'.
  virtual Vec2i measureText(FontId font, std::string_view utf8, int wrapWidth) = 0;
  // White text on transparent (tint it when drawing), wrapped at wrapWidth pixels (<= 0: only at '\n'), lines
  // aligned by `align` (TextAlign). Cached by (font, text, wrap, align) in a small LRU, so calling this every
  // frame with unchanged text costs a lookup. The id stays valid until the entry falls out of the cache: call
  // renderText each frame instead of keeping the id. Returns 0 for empty text or a bad font.
  virtual TextureId renderText(FontId font, std::string_view utf8, int wrapWidth, int align) = 0;

  // --- Frame and window. ---

  // Starts a frame: resets stats(), the target to the window and the clip. Drawing is not cleared.
  virtual void beginFrame() = 0;
  // Shows the window frame.
  virtual void present() = 0;
  // Size of the window's drawable area in output pixels (null gfx: settable, 1280x740 by default).
  virtual Vec2i windowSize() const = 0;
  virtual void setFullscreen(bool on) = 0;
  virtual bool fullscreen() const = 0;
  // The window's place and size on the desktop in screen coordinates when it is not fullscreen (kept while it
  // is, for coming back), to be remembered. The null gfx: its size at (0, 0).
  virtual RectI windowPlacement() const = 0;
  // A new size for the window when it is not fullscreen, screen coordinates, kept on its display.
  virtual void resizeWindow(Vec2i size) = 0;
  // The usable area of the window's display (without panels and docks); {0, 0} when unknown.
  virtual Vec2i usableDesktop() const = 0;
  // Reads the current target back as 0xRRGGBBAA pixels, row by row from the top. False when headless.
  virtual bool readPixels(std::vector<uint32_t>* rgba, Vec2i* size) = 0;
  // Writes the window frame as PNG: after present(), the frame just presented; between beginFrame() and
  // present(), the frame as drawn so far. After present() a GPU renderer has lost the pixels unless
  // GfxConfig::keepLastFrame is set (the software renderer keeps them). False, with *err naming the problem, when
  // headless, when the frame is gone or when the file cannot be written.
  virtual bool savePng(const std::string& path, std::string* err = nullptr) = 0;
  virtual GfxStats stats() const = 0;
};

// Opens a window with a renderer. Returns null and sets *err when no window can be made; the caller decides
// whether to fall back to makeNullGfx(). openSdlWindow (window_events.h) gives the window's events as well.
std::unique_ptr<Gfx> makeSdlGfx(const GfxConfig& config, std::string* err);
// The headless gfx with a window of that many output pixels (see NullGfx in gfx_null.h for what it records).
std::unique_ptr<Gfx> makeNullGfx(Vec2i windowSize = {1280, 740});

}  // namespace leap
