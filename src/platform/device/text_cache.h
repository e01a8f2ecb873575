// Fonts, text measuring and the cache of rendered texts, shared by the SDL and the null gfx.
//
// The cache does not know how textures are made: the gfx hands in one function that turns a rendered text into a
// texture and one that frees it. The null gfx asks for sizes only, so it never rasterises a line it only needs
// to place. Game thread only.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/lru_cache.h"
#include "platform/device/gfx.h"

namespace leap {

class TextCache {
 public:
  // Makes a texture of a rendered text; `pixels` is the white-on-transparent surface (owned by the cache, valid
  // during the call) or null when the cache was told not to rasterise.
  using MakeTexture = std::function<TextureId(SDL_Surface* pixels, Vec2i size)>;
  using FreeTexture = std::function<void(TextureId)>;

  static constexpr size_t kDefaultCapacity = 256;

  TextCache(bool rasterise, MakeTexture make, FreeTexture free, size_t capacity = kDefaultCapacity);
  ~TextCache();  // closes the fonts; the gfx frees its own textures
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  FontId loadFont(const std::string& path, int pointSize, std::string* err);
  Vec2i measure(FontId font, std::string_view utf8, int wrapWidth);
  // The cached texture for the text, made on a miss (then *rendered is set to true).
  TextureId render(FontId font, std::string_view utf8, int wrapWidth, int align, bool* rendered);
  // Drops a texture that the gfx destroyed, so it is never handed out again.
  void forget(TextureId id);
  size_t size() const { return textures_.size(); }

 private:
  struct Key {
    FontId font = 0;
    int wrap = 0;
    int align = 0;
    std::string text;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Font {
    std::string path;
    int size;
    TTF_Font* font;
  };

  TTF_Font* font(FontId id) const;
  // True when SDL_ttf's plain line size matches the result: one line, no wrapping.
  bool singleLine(std::string_view utf8, int wrapWidth) const;
  SDL_Surface* rasterise(TTF_Font* f, int wrapWidth, int align);  // renders scratch_.text
  void setScratch(FontId font, std::string_view utf8, int wrapWidth, int align);

  bool rasterise_;
  MakeTexture make_;
  FreeTexture free_;
  bool ttfReady_;
  std::vector<Font> fonts_;  // FontId - 1
  LruCache<Key, TextureId, KeyHash> textures_;
  LruCache<Key, Vec2i, KeyHash> sizes_;  // wrapped measurements, which need a rasterisation
  Key scratch_;                          // reused lookup key: no allocation per frame
};

}  // namespace leap
