// The windowed gfx on SDL_Renderer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/device/gfx.h"
#include "platform/device/text_cache.h"
#include "platform/device/window_events_sdl.h"
#include "platform/device/window_fit.h"
#include "platform/device/x11_window_manager.h"

namespace leap {

namespace {

// A remembered place is used only while some of the window would still be on a display (a monitor that was
// unplugged since must not leave the window out of sight).
bool placeOnAnyDisplay(const RectI& r) {
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect b{};
    if (SDL_GetDisplayUsableBounds(d, &b) != 0) continue;
    const int w = std::min(r.x + r.w, b.x + b.w) - std::max(r.x, b.x);
    const int h = std::min(r.y + r.h, b.y + b.h) - std::max(r.y, b.y);
    if (w >= 100 && h >= 50) return true;
  }
  return false;
}

// The format SDL's software renderer blits without converting; GPU renderers take it as well.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Color toSdl(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

class SdlGfx final : public Gfx {
 public:
  explicit SdlGfx(const GfxConfig& config) : keepLastFrame_(config.keepLastFrame) {}
  ~SdlGfx() override;
  bool open(const GfxConfig& config, std::string* err);

  bool headless() const override { return false; }
  TextureId loadTexture(const std::string& path, std::string* err) override;
  TextureId createTextureRGBA(int w, int h, const uint32_t* pixels) override;
  Vec2i textureSize(TextureId id) const override;
  void destroyTexture(TextureId id) override;
  TextureId createTarget(int w, int h, bool opaque = false) override;
  void setTarget(TextureId target) override;
  TextureId target() const override { return target_; }
  void clear(Color color) override;
  void drawTexture(TextureId tex, const RectI& src, const RectF& dst, float angleDeg, Vec2 center, bool flipX,
                   bool flipY, Color tint) override;
  void fillRect(const RectF& rect, Color color) override;
  void drawLine(Vec2 a, Vec2 b, Color color, float width) override;
  void drawGeometry(TextureId tex, const Vertex* v, int n, const int* idx, int ni) override;
  void setClip(const RectI* rect) override;
  FontId loadFont(const std::string& path, int pointSize, std::string* err) override;
  Vec2i measureText(FontId font, std::string_view utf8, int wrapWidth) override;
  TextureId renderText(FontId font, std::string_view utf8, int wrapWidth, int align) override;
  void beginFrame() override;
  void present() override;
  Vec2i windowSize() const override;
  void setFullscreen(bool on) override;
  bool fullscreen() const override;
  RectI windowPlacement() const override { return placement_; }
  void resizeWindow(Vec2i size) override;
  Vec2i usableDesktop() const override;
  bool readPixels(std::vector<uint32_t>* rgba, Vec2i* size) override;
  bool savePng(const std::string& path, std::string* err) override;
  GfxStats stats() const override { return stats_; }
  SDL_Window* window() const { return window_; }

 private:
  struct Tex {
    SDL_Texture* texture;
    Vec2i size;
    bool target;
    std::string path;  // set for loaded images, so destroying one frees its path
  };
  TextureId add(SDL_Texture* t, Vec2i size, bool target, std::string path = {});
  void release(TextureId id);
  SDL_Texture* lookup(TextureId id) const;
  void notePlacement();
  void fullscreenByHand(bool on);

  bool keepLastFrame_;
  Uint32 subsystems_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::unordered_map<TextureId, Tex> textures_;
  std::unordered_map<std::string, TextureId> byPath_;
  TextureId nextId_ = 1;
  TextureId target_ = 0;
  bool clipOn_ = false;
  SDL_Rect clip_{};
  bool presented_ = false;  // present() ran since the last beginFrame()
  std::vector<uint32_t> lastFrame_;
  Vec2i lastFrameSize_;
  std::vector<SDL_Vertex> scratchVerts_;
  GfxStats stats_;
  std::unique_ptr<TextCache> text_;
  // The software renderer's stretched copies are several times slower than plain ones, and a menu stretches
  // the same pictures over the window every frame: a picture drawn at one size two frames running is kept at
  // that size and drawn from there. Unused for a while, or past the budget, a copy goes.
  struct ScaledKey {
    TextureId tex;
    int sx, sy, sw, sh, dw, dh;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
      size_t h = k.tex;
      for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ static_cast<size_t>(v);
      return h;
    }
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;  // null until asked for on two frames running
    uint64_t lastFrame = 0;
  };
  static constexpr size_t kScaledBudgetBytes = size_t(48) << 20;
  static constexpr uint64_t kScaledKeepFrames = 120;
  SDL_Texture* scaledCopy(TextureId tex, SDL_Texture* t, const SDL_Rect* src, int w, int h);
  void dropScaled(bool all, TextureId of = 0);
  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  size_t scaledBytes_ = 0;
  uint64_t frame_ = 0;
  RectI placement_;
  Vec2i drawnSize_;     // output size of the last frame begun
  int clearFrames_ = 0;  // frames still to clear after a change of size (every buffer of the swap chain)
  // No window manager would carry out a fullscreen request (a bare X server): the window is made to cover the
  // display by moving and sizing it, which the server does at once.
  bool noWindowManager_ = false;
  bool byHand_ = false;  // covering the display that way now
  RectI windowed_;       // where it was before
};

SdlGfx::~SdlGfx() {
  dropScaled(true);
  text_.reset();
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

bool SdlGfx::open(const GfxConfig& config, std::string* err) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool named = asked && *asked;
  auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
  };
  constexpr const char* kNoDisplay =
      "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); --headless runs without one";
  if (!named && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    if (err) *err = kNoDisplay;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (err) *err = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  // Without a display SDL falls back to drivers that show nothing; a game nobody can see would run on for ever.
  // Asked for by name (SDL_VIDEODRIVER, as the tests do), they are fine.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && !named && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    if (err) *err = kNoDisplay;
    return false;
  }
  // No pads is no reason to refuse a window.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems_ |= SDL_INIT_GAMECONTROLLER;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The software renderer's frames go straight to the window (X11 shared memory). Left to itself SDL shows them
  // through a GL texture, which on a machine without a GPU (the one that needs the software renderer) means a
  // software GL driver redrawing the whole window each frame: measured under Xvfb at 1280x720, that made playing
  // a level cost 4x the CPU and 90 MB more resident memory. SDL_FRAMEBUFFER_ACCELERATION in the environment
  // still decides, as SDL documents.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  IMG_Init(IMG_INIT_PNG);

  // Hidden until it is made fullscreen (when asked), so that it appears at once as it will stay.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  Vec2i want{config.width, config.height};
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  if (want.x <= 0 || want.y <= 0) want = fitWindowSize(known ? Vec2i{usable.w, usable.h} : Vec2i{});
  // Never bigger than the screen can show: a huge window costs memory for nothing and can break the renderer.
  if (known) {
    want.x = std::min(want.x, usable.w);
    want.y = std::min(want.y, usable.h);
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (config.x != kWindowCentered && config.y != kWindowCentered &&
      placeOnAnyDisplay({config.x, config.y, want.x, want.y})) {
    x = config.x;
    y = config.y;
  }
  window_ = SDL_CreateWindow(config.title.c_str(), x, y, want.x, want.y, flags);
  if (!window_) {
    if (err) *err = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (!config.softwareRenderer) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    if (err) *err = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Opened windowed (after the renderer, which may make the window anew), then made fullscreen the way this
  // display can; the windowed size and place stay known. A manager takes the request best before the window is
  // mapped; the server alone places only a mapped one.
  noWindowManager_ = x11WithoutWindowManager(window_);
  notePlacement();
  if (config.fullscreen && !noWindowManager_) setFullscreen(true);
  SDL_ShowWindow(window_);
  if (config.fullscreen && noWindowManager_) setFullscreen(true);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  text_ = std::make_unique<TextCache>(
      true,
      [this](SDL_Surface* s, Vec2i size) -> TextureId {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        return t ? add(t, size, false) : 0;
      },
      [this](TextureId id) { release(id); });
  return true;
}

TextureId SdlGfx::add(SDL_Texture* t, Vec2i size, bool target, std::string path) {
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  TextureId id = nextId_++;
  textures_.emplace(id, Tex{t, size, target, std::move(path)});
  return id;
}

void SdlGfx::release(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (target_ == id) setTarget(0);
  if (!it->second.target) dropScaled(false, id);
  if (!it->second.path.empty()) byPath_.erase(it->second.path);
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

SDL_Texture* SdlGfx::lookup(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.texture;
}

TextureId SdlGfx::loadTexture(const std::string& path, std::string* err) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    if (err) *err = path + ": cannot load image: " + IMG_GetError();
    return 0;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Vec2i size{s->w, s->h};
  SDL_FreeSurface(s);
  if (!t) {
    if (err) *err = path + ": cannot make a texture: " + SDL_GetError();
    return 0;
  }
  TextureId id = add(t, size, false, path);
  byPath_[path] = id;
  return id;
}

TextureId SdlGfx::createTextureRGBA(int w, int h, const uint32_t* pixels) {
  if (w <= 0 || h <= 0) return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return 0;
  std::vector<uint32_t> converted(size_t(w) * size_t(h), 0);
  if (pixels)
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA8888, pixels, w * 4, kTextureFormat, converted.data(), w * 4);
  SDL_UpdateTexture(t, nullptr, converted.data(), w * 4);
  return add(t, {w, h}, false);
}

Vec2i SdlGfx::textureSize(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Vec2i{} : it->second.size;
}

void SdlGfx::destroyTexture(TextureId id) {
  text_->forget(id);
  release(id);
}

TextureId SdlGfx::createTarget(int w, int h, bool opaque) {
  if (w <= 0 || h <= 0) return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return 0;
  TextureId id = add(t, {w, h}, true);
  if (opaque) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  // A fresh target holds whatever the driver left in that memory.
  TextureId before = target_;
  setTarget(id);
  clear(Color::clear());
  setTarget(before);
  return id;
}

void SdlGfx::setTarget(TextureId target) {
  auto it = textures_.find(target);
  bool ok = it != textures_.end() && it->second.target;
  target_ = ok ? target : 0;
  SDL_SetRenderTarget(renderer_, ok ? it->second.texture : nullptr);
  clipOn_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlGfx::clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
  SDL_RenderClear(renderer_);
}

void SdlGfx::drawTexture(TextureId tex, const RectI& src, const RectF& dst, float angleDeg, Vec2 center,
                         bool flipX, bool flipY, Color tint) {
  auto found = textures_.find(tex);
  if (found == textures_.end()) return;
  SDL_Texture* t = found->second.texture;
  SDL_SetTextureColorMod(t, tint.r8(), tint.g8(), tint.b8());
  SDL_SetTextureAlphaMod(t, tint.a8());
  SDL_Rect s{src.x, src.y, src.w, src.h};
  const SDL_Rect* sp = src.w > 0 && src.h > 0 ? &s : nullptr;
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  int rc;
  if (angleDeg == 0.0f && !flipX && !flipY) {
    // The plain copy: the software renderer's rotating path is several times slower.
    // Whole pixels edge to edge, so that pieces drawn side by side (a sliced panel) still meet.
    const float x0 = std::round(dst.x), y0 = std::round(dst.y);
    const int w = static_cast<int>(std::round(dst.x + dst.w) - x0), h = static_cast<int>(std::round(dst.y + dst.h) - y0);
    const int sw = sp ? sp->w : found->second.size.x, sh = sp ? sp->h : found->second.size.y;
    // Targets change every frame: they are stretched as they are.
    const bool keep = software_ && !found->second.target && (w != sw || h != sh);
    SDL_Texture* copy = keep ? scaledCopy(tex, t, sp, w, h) : nullptr;
    if (copy) {
      SDL_SetTextureColorMod(copy, tint.r8(), tint.g8(), tint.b8());
      SDL_SetTextureAlphaMod(copy, tint.a8());
      d = {x0, y0, static_cast<float>(w), static_cast<float>(h)};
      rc = SDL_RenderCopyF(renderer_, copy, nullptr, &d);
    } else {
      rc = SDL_RenderCopyF(renderer_, t, sp, &d);
    }
  } else {
    SDL_FPoint c{center.x, center.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    rc = SDL_RenderCopyExF(renderer_, t, sp, &d, angleDeg, &c, SDL_RendererFlip(flip));
  }
  if (rc == 0) ++stats_.drawCalls;
}

SDL_Texture* SdlGfx::scaledCopy(TextureId tex, SDL_Texture* t, const SDL_Rect* src, int w, int h) {
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  ScaledKey key{tex, src ? src->x : 0, src ? src->y : 0, src ? src->w : 0, src ? src->h : 0, w, h};
  auto [it, fresh] = scaled_.try_emplace(key);
  Scaled& entry = it->second;
  const bool lastFrameToo = !fresh && entry.lastFrame + 1 >= frame_;
  entry.lastFrame = frame_;
  if (entry.texture || !lastFrameToo) return entry.texture;
  const size_t bytes = size_t(w) * size_t(h) * 4;
  if (scaledBytes_ + bytes > kScaledBudgetBytes) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  // The pixels as they are, alpha included: no blending, no tint, into a cleared copy.
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderCopy(renderer_, t, src, nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, before);
  SDL_RenderSetClipRect(renderer_, clipOn_ ? &clip_ : nullptr);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  entry.texture = copy;
  scaledBytes_ += bytes;
  return copy;
}

void SdlGfx::dropScaled(bool all, TextureId of) {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const bool stale = it->second.lastFrame + kScaledKeepFrames < frame_;
    if (!(all || stale || (of && it->first.tex == of))) {
      ++it;
      continue;
    }
    if (it->second.texture) {
      SDL_DestroyTexture(it->second.texture);
      scaledBytes_ -= size_t(it->first.dw) * size_t(it->first.dh) * 4;
    }
    it = scaled_.erase(it);
  }
}

void SdlGfx::fillRect(const RectF& rect, Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  // An opaque fill is the same without blending, and the software renderer's blended fill goes pixel by pixel:
  // a full-window backdrop cost a few milliseconds that way.
  const bool opaque = color.a8() == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (SDL_RenderFillRectF(renderer_, &r) == 0) ++stats_.drawCalls;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlGfx::drawLine(Vec2 a, Vec2 b, Color color, float width) {
  if (width <= 1.0f) {
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    if (SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y) == 0) ++stats_.drawCalls;
    return;
  }
  // A wide line is a quad around the segment.
  Vec2 d = b - a;
  float len = d.length();
  if (len <= 0.0f) return;
  Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
  SDL_Color c = toSdl(color);
  SDL_Vertex q[4] = {{{a.x + n.x, a.y + n.y}, c, {0, 0}},
                     {{b.x + n.x, b.y + n.y}, c, {0, 0}},
                     {{b.x - n.x, b.y - n.y}, c, {0, 0}},
                     {{a.x - n.x, a.y - n.y}, c, {0, 0}}};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (SDL_RenderGeometry(renderer_, nullptr, q, 4, kQuad, 6) == 0) ++stats_.drawCalls;
}

void SdlGfx::drawGeometry(TextureId tex, const Vertex* v, int n, const int* idx, int ni) {
  SDL_Texture* t = nullptr;
  if (tex != 0 && !(t = lookup(tex))) return;
  if (!v || n < 3 || (idx && ni < 3)) return;
  if (t) {
    // The vertex colours carry the tint; a colour mod left by drawTexture would multiply in.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  scratchVerts_.resize(size_t(n));
  for (int i = 0; i < n; ++i)
    scratchVerts_[size_t(i)] = {{v[i].pos.x, v[i].pos.y}, toSdl(v[i].color), {v[i].uv.x, v[i].uv.y}};
  if (SDL_RenderGeometry(renderer_, t, scratchVerts_.data(), n, idx, idx ? ni : 0) == 0) ++stats_.drawCalls;
}

void SdlGfx::setClip(const RectI* rect) {
  clipOn_ = rect != nullptr;
  if (rect) clip_ = {rect->x, rect->y, rect->w, rect->h};
  SDL_RenderSetClipRect(renderer_, clipOn_ ? &clip_ : nullptr);
}

FontId SdlGfx::loadFont(const std::string& path, int pointSize, std::string* err) {
  return text_->loadFont(path, pointSize, err);
}

Vec2i SdlGfx::measureText(FontId font, std::string_view utf8, int wrapWidth) {
  return text_->measure(font, utf8, wrapWidth);
}

TextureId SdlGfx::renderText(FontId font, std::string_view utf8, int wrapWidth, int align) {
  bool rendered = false;
  TextureId id = text_->render(font, utf8, wrapWidth, align, &rendered);
  if (rendered) ++stats_.textRenders;
  return id;
}

void SdlGfx::notePlacement() {
  if (fullscreen()) return;
  RectI r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.w, &r.h);
  placement_ = r;
}

void SdlGfx::resizeWindow(Vec2i size) {
  if (fullscreen() || size.x <= 0 || size.y <= 0) return;
  SDL_SetWindowSize(window_, size.x, size.y);
  // Keep it on its display: a larger window grows about its centre and stays inside the usable area.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) == 0) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    x = std::clamp(x, usable.x, std::max(usable.x, usable.x + usable.w - size.x));
    y = std::clamp(y, usable.y, std::max(usable.y, usable.y + usable.h - size.y));
    SDL_SetWindowPosition(window_, x, y);
  }
  notePlacement();
}

Vec2i SdlGfx::usableDesktop() const {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) != 0) return {};
  return {usable.w, usable.h};
}

void SdlGfx::beginFrame() {
  notePlacement();  // where the window is after this frame's events, to be remembered
  ++frame_;
  if (frame_ % 60 == 0) dropScaled(false);
  stats_ = {};
  presented_ = false;
  setTarget(0);
  // Frames are drawn over the last one; after a change of size (F11, a resize) the bars beside the picture
  // would keep stale pixels, in each buffer the driver swaps through.
  const Vec2i size = windowSize();
  if (size.x != drawnSize_.x || size.y != drawnSize_.y) {
    drawnSize_ = size;
    clearFrames_ = 3;
    // The renderer may not have heard of the new size yet (fullscreen toggles on some window managers): its
    // viewport would keep the old rectangle and draw the picture into a corner.
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  if (clearFrames_ > 0) {
    --clearFrames_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
}

void SdlGfx::present() {
  if (target_ != 0) setTarget(0);
  if (keepLastFrame_) readPixels(&lastFrame_, &lastFrameSize_);
  SDL_RenderPresent(renderer_);
  presented_ = true;
}

Vec2i SdlGfx::windowSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlGfx::setFullscreen(bool on) {
  if (noWindowManager_) {
    fullscreenByHand(on);
    return;
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlGfx::fullscreenByHand(bool on) {
  if (on == byHand_) return;
  if (on) {
    notePlacement();
    windowed_ = placement_;
    SDL_Rect b{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &b) != 0) return;
    byHand_ = true;
    SDL_SetWindowPosition(window_, b.x, b.y);
    SDL_SetWindowSize(window_, b.w, b.h);
  } else {
    byHand_ = false;
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

bool SdlGfx::fullscreen() const {
  return byHand_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlGfx::readPixels(std::vector<uint32_t>* rgba, Vec2i* size) {
  Vec2i sz = target_ ? textureSize(target_) : windowSize();
  if (sz.x <= 0 || sz.y <= 0) return false;
  rgba->resize(size_t(sz.x) * size_t(sz.y));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, rgba->data(), sz.x * 4) != 0) return false;
  if (size) *size = sz;
  return true;
}

bool SdlGfx::savePng(const std::string& path, std::string* err) {
  std::vector<uint32_t> pixels;
  Vec2i size;
  if (presented_ && keepLastFrame_) {
    pixels = lastFrame_;
    size = lastFrameSize_;
  } else if (presented_ && !software_) {
    if (err) *err = path + ": the presented frame is gone on this renderer; open the window with keepLastFrame";
    return false;
  } else {
    TextureId before = target_;
    bool clipWas = clipOn_;
    SDL_Rect clipRect = clip_;
    if (before) setTarget(0);
    bool ok = readPixels(&pixels, &size);
    if (before) setTarget(before);
    if (clipWas) {
      RectI r{clipRect.x, clipRect.y, clipRect.w, clipRect.h};
      setClip(&r);
    }
    if (!ok) {
      if (err) *err = path + ": cannot read the window back: " + SDL_GetError();
      return false;
    }
  }
  if (pixels.empty()) {
    if (err) *err = path + ": no frame to save";
    return false;
  }
  for (uint32_t& p : pixels) p |= 0xFFu;  // a screenshot is opaque whatever alpha the frame was cleared with
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4,
                                                      SDL_PIXELFORMAT_RGBA8888);
  if (!s) {
    if (err) *err = path + ": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (err) *err = path + ": cannot write PNG: " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Gfx> makeSdlGfx(const GfxConfig& config, std::string* err) {
  auto g = std::make_unique<SdlGfx>(config);
  if (!g->open(config, err)) return nullptr;
  return g;
}

SdlWindow openSdlWindow(const GfxConfig& config, std::string* err) {
  auto g = std::make_unique<SdlGfx>(config);
  if (!g->open(config, err)) return {};
  SdlWindow w;
  w.events = std::make_unique<SdlEventPump>(g->window());
  w.gfx = std::move(g);
  return w;
}

}  // namespace leap
