/*
 * Answers the drawing interface without a window: textures are entries holding a size, a target
 * flag and a source string, and drawing turns into DrawCall records. Images and rendered text both
 * get their ids from add(), text by way of the callbacks handed to the text cache, and release()
 * takes them away. Each record carries the target current at that moment. beginFrame() starts a
 * new list, so calls have to be read before the next frame begins.
 */
#include "platform/device/gfx_null.h"

#include <SDL2/SDL_image.h>

#include <utility>

namespace leap {

// The callbacks use this object's maps. text_ is the last member declared, so those maps are built
// before it and outlive it.
NullGfx::NullGfx()
    : text_(
          false,
          [this](SDL_Surface*, Vec2i size) { return add(size, false, {}); },
          [this](TextureId id) { release(id); }) {
  calls_.reserve(1024);
}

NullGfx::~NullGfx() = default;

TextureId NullGfx::add(Vec2i size, bool target, std::string source) {
  // Ids count up from 1, which leaves 0 to mean no texture or, as a target, the window.
  TextureId id = nextId_++;
  textures_.emplace(id, Tex{size, target, std::move(source)});
  return id;
}

void NullGfx::release(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  // A rendered text keeps its words as source, and these may equal a loaded image's path.
  // Comparing the id keeps that image's entry when the text goes.
  if (auto p = byPath_.find(it->second.source); p != byPath_.end() && p->second == id) byPath_.erase(p);
  textures_.erase(it);
  // The fall back to the window adds no SetTarget record.
  if (target_ == id) target_ = 0;
}

void NullGfx::record(const DrawCall& c) {
  if (calls_.size() < kMaxRecordedCalls) calls_.push_back(c);
}

TextureId NullGfx::loadTexture(const std::string& path, std::string* err) {
  // Loading a path again gives the same id with no count of users, so one destroyTexture() ends it
  // for every holder. A failed load is not remembered and is tried again.
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  // Decoding the whole image (not only its header) means a broken file fails here exactly as it would with a
  // window.
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    if (err) *err = path + ": cannot load image: " + IMG_GetError();
    return 0;
  }
  Vec2i size{s->w, s->h};
  SDL_FreeSurface(s);
  TextureId id = add(size, false, path);
  byPath_[path] = id;
  return id;
}

TextureId NullGfx::createTextureRGBA(int w, int h, const uint32_t*) {
  if (w <= 0 || h <= 0) return 0;
  return add({w, h}, false, {});
}

Vec2i NullGfx::textureSize(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Vec2i{} : it->second.size;
}

void NullGfx::destroyTexture(TextureId id) {
  text_.forget(id);
  release(id);
}

TextureId NullGfx::createTarget(int w, int h, bool) {
  if (w <= 0 || h <= 0) return 0;
  return add({w, h}, true, {});
}

bool NullGfx::isTarget(TextureId id) const {
  auto it = textures_.find(id);
  return it != textures_.end() && it->second.target;
}

std::string_view NullGfx::textureSource(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? std::string_view{} : std::string_view{it->second.source};
}

void NullGfx::setTarget(TextureId target) {
  // An unknown id or a plain texture selects the window, and the record shows that 0, not the id
  // asked for.
  target_ = isTarget(target) ? target : 0;
  DrawCall c;
  c.kind = DrawCall::SetTarget;
  c.target = target_;
  record(c);
}

void NullGfx::clear(Color color) {
  DrawCall c;
  c.kind = DrawCall::Clear;
  c.target = target_;
  c.color = color;
  record(c);
}

void NullGfx::drawTexture(TextureId tex, const RectI& src, const RectF& dst, float angleDeg, Vec2 center,
                          bool flipX, bool flipY, Color tint) {
  if (!valid(tex)) return;
  ++stats_.drawCalls;
  DrawCall c;
  c.kind = DrawCall::Texture;
  c.target = target_;
  c.texture = tex;
  c.src = src;
  c.dst = dst;
  c.angle = angleDeg;
  c.center = center;
  c.flipX = flipX;
  c.flipY = flipY;
  c.color = tint;
  record(c);
}

void NullGfx::fillRect(const RectF& rect, Color color) {
  ++stats_.drawCalls;
  DrawCall c;
  c.kind = DrawCall::FillRect;
  c.target = target_;
  c.dst = rect;
  c.color = color;
  record(c);
}

void NullGfx::drawLine(Vec2 a, Vec2 b, Color color, float width) {
  ++stats_.drawCalls;
  DrawCall c;
  c.kind = DrawCall::Line;
  c.target = target_;
  c.a = a;
  c.b = b;
  c.color = color;
  c.width = width;
  record(c);
}

void NullGfx::drawGeometry(TextureId tex, const Vertex* v, int n, const int* idx, int ni) {
  // Texture 0 means untextured and passes; an unknown id is neither counted nor recorded.
  if ((tex != 0 && !valid(tex)) || !v || n < 3 || (idx && ni < 3)) return;
  ++stats_.drawCalls;
  DrawCall c;
  c.kind = DrawCall::Geometry;
  c.target = target_;
  c.texture = tex;
  c.vertices = n;
  // Four vertices with six indices record 4 and 6; without an index array the count is 0 whatever
  // ni says.
  c.indices = idx ? ni : 0;
  record(c);
}

void NullGfx::setClip(const RectI* rect) {
  DrawCall c;
  c.kind = DrawCall::SetClip;
  c.target = target_;
  c.hasClip = rect != nullptr;
  if (rect) c.src = *rect;
  record(c);
}

FontId NullGfx::loadFont(const std::string& path, int pointSize, std::string* err) {
  return text_.loadFont(path, pointSize, err);
}

Vec2i NullGfx::measureText(FontId font, std::string_view utf8, int wrapWidth) {
  return text_.measure(font, utf8, wrapWidth);
}

TextureId NullGfx::renderText(FontId font, std::string_view utf8, int wrapWidth, int align) {
  bool rendered = false;
  TextureId id = text_.render(font, utf8, wrapWidth, align, &rendered);
  if (rendered) {
    ++stats_.textRenders;
    // The cache's callback receives only the surface and size, so the words are attached here,
    // when a text was newly rendered.
    textures_[id].source.assign(utf8.data(), utf8.size());
  }
  return id;
}

void NullGfx::beginFrame() {
  stats_ = {};
  // Clearing keeps the vector's capacity for the next frame. Textures and the presented count
  // carry over.
  calls_.clear();
  target_ = 0;
}

void NullGfx::present() { ++presented_; }

bool NullGfx::readPixels(std::vector<uint32_t>*, Vec2i*) { return false; }

bool NullGfx::savePng(const std::string& path, std::string* err) {
  if (err) *err = path + ": no screenshot in headless mode: nothing is drawn";
  return false;
}

std::unique_ptr<Gfx> makeNullGfx(Vec2i windowSize) { return std::make_unique<NullGfx>(windowSize); }

}  // namespace leap
