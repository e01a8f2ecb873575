/*
 * Opens fonts, measures strings and turns them into textures kept by font, text, wrap width and
 * alignment. Lookups go through one shared scratch key: setScratch fills it, rasterise reads its
 * text, and a miss stores the result under it, so nothing may change it in between. On a texture
 * miss, render either rasterises the text or, with rasterising off, only measures it, then asks
 * make_ for the texture.
 */
#include "platform/device/text_cache.h"

#include <functional>
#include <utility>

namespace leap {

namespace {
constexpr SDL_Color kWhite{255, 255, 255, 255};
}

// Font ids are small and close together, so the multiplication spreads them over the whole word.
// The wrap width is shifted clear of the low alignment bits: a wrap of 300 adds 76800. Keys that
// still collide are told apart by Key's operator==.
size_t TextCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>{}(k.text);
  h ^= (size_t(k.font) * 0x9E3779B97F4A7C15ull) + (size_t(unsigned(k.wrap)) << 8) + size_t(k.align);
  return h;
}

TextCache::TextCache(bool rasterise, MakeTexture make, FreeTexture free, size_t capacity)
    : rasterise_(rasterise),
      make_(std::move(make)),
      free_(std::move(free)),
      ttfReady_(TTF_Init() == 0),  // counted by SDL_ttf, so several caches may live side by side
      textures_(capacity),
      sizes_(capacity) {}

TextCache::~TextCache() {
  // Fonts must be closed while SDL_ttf is still up. TTF_Quit runs only if TTF_Init succeeded,
  // which keeps the library's count balanced.
  for (Font& f : fonts_) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

// An id is the font's index plus one, which leaves 0 for failure. Fonts are only ever appended, so
// an id stays valid for the life of the cache, and loading the same path and size again returns
// the first id.
FontId TextCache::loadFont(const std::string& path, int pointSize, std::string* err) {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].path == path && fonts_[i].size == pointSize) return FontId(i + 1);
  if (!ttfReady_) {
    if (err) *err = path + ": text engine unavailable: " + TTF_GetError();
    return 0;
  }
  if (pointSize <= 0) {
    if (err) *err = path + ": font size must be positive, got " + std::to_string(pointSize);
    return 0;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), pointSize);
  if (!f) {
    if (err) *err = path + ": cannot open font: " + TTF_GetError();
    return 0;
  }
  fonts_.push_back({path, pointSize, f});
  return FontId(fonts_.size());
}

TTF_Font* TextCache::font(FontId id) const {
  return id >= 1 && id <= fonts_.size() ? fonts_[id - 1].font : nullptr;
}

bool TextCache::singleLine(std::string_view utf8, int wrapWidth) const {
  return wrapWidth <= 0 && utf8.find('\n') == std::string_view::npos;
}

void TextCache::setScratch(FontId f, std::string_view utf8, int wrapWidth, int align) {
  scratch_.font = f;
  // Zero and negative widths both mean no wrapping, so they share one entry.
  scratch_.wrap = wrapWidth > 0 ? wrapWidth : 0;
  scratch_.align = align;
  scratch_.text.assign(utf8.data(), utf8.size());  // keeps its capacity between calls
}

SDL_Surface* TextCache::rasterise(TTF_Font* f, int wrapWidth, int align) {
  TTF_SetFontWrappedAlign(f, align & ~kTextCrisp);
  // wrapLength 0 breaks only at newlines, which is what a single line wants too.
  const Uint32 wrap = Uint32(wrapWidth > 0 ? wrapWidth : 0);
  if (align & kTextCrisp) return TTF_RenderUTF8_Solid_Wrapped(f, scratch_.text.c_str(), kWhite, wrap);
  return TTF_RenderUTF8_Blended_Wrapped(f, scratch_.text.c_str(), kWhite, wrap);
}

Vec2i TextCache::measure(FontId id, std::string_view utf8, int wrapWidth) {
  TTF_Font* f = font(id);
  if (!f || utf8.empty()) return {};
  setScratch(id, utf8, wrapWidth, 0);
  // One unwrapped line can be sized without drawing it, so it skips sizes_ altogether.
  if (singleLine(utf8, wrapWidth)) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.text.c_str(), &w, &h) != 0) return {};
    return {w, h};
  }
  if (Vec2i* hit = sizes_.find(scratch_)) return *hit;
  Vec2i size;
  if (SDL_Surface* s = rasterise(f, wrapWidth, kAlignLeft)) {
    size = {s->w, s->h};
    SDL_FreeSurface(s);
  }
  sizes_.put(scratch_, size, [](const Key&, const Vec2i&) {});
  return size;
}

TextureId TextCache::render(FontId id, std::string_view utf8, int wrapWidth, int align, bool* rendered) {
  TTF_Font* f = font(id);
  if (!f || utf8.empty()) return 0;
  // The crisp flag travels inside align. It is taken out for the range check, where an unknown
  // alignment becomes left, and then put back so that crisp and smooth versions get separate
  // entries.
  const int crisp = align & kTextCrisp;
  align &= ~kTextCrisp;
  if (align < kAlignLeft || align > kAlignRight) align = kAlignLeft;
  align |= crisp;
  setScratch(id, utf8, wrapWidth, align);
  if (TextureId* hit = textures_.find(scratch_)) return *hit;

  TextureId tex = 0;
  if (rasterise_) {
    SDL_Surface* s = rasterise(f, wrapWidth, align);
    if (!s) return 0;
    tex = make_(s, {s->w, s->h});
    SDL_FreeSurface(s);
  } else {
    Key key = scratch_;  // measure() reuses the scratch key
    Vec2i size = measure(id, utf8, wrapWidth);
    // measure() left the key with align 0; without this restore the texture would be stored where
    // the next lookup does not search.
    scratch_ = std::move(key);
    tex = make_(nullptr, size);
  }
  // A failure is not cached, so the next call tries again. *rendered is never set to false here;
  // the caller must do that beforehand.
  if (!tex) return 0;
  if (rendered) *rendered = true;
  textures_.put(scratch_, tex, [this](const Key&, TextureId old) { free_(old); });
  return tex;
}

// The texture is already destroyed, so its entry goes without a call to free_.
void TextCache::forget(TextureId id) {
  textures_.eraseIf([id](const Key&, TextureId t) { return t == id; });
}

}  // namespace leap
