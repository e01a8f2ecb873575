// The headless gfx: no window and no pixels, but the same answers about sizes as the SDL gfx (images are read,
// texts are measured with the real fonts), and a record of every drawing call of the frame so tests can check
// what would have been drawn.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/device/gfx.h"
#include "platform/device/text_cache.h"

namespace leap {

// One recorded call. Which fields mean something depends on the kind.
struct DrawCall {
  enum Kind { Clear, Texture, FillRect, Line, Geometry, SetTarget, SetClip };
  Kind kind = Clear;
  TextureId target = 0;   // the target the call went to (SetTarget: the new target)
  TextureId texture = 0;  // Texture, Geometry
  RectI src;              // Texture (as given); SetClip: the clip (when hasClip)
  RectF dst;              // Texture, FillRect
  float angle = 0;        // Texture
  Vec2 center;            // Texture
  bool flipX = false, flipY = false;
  bool hasClip = false;   // SetClip
  Color color;            // tint, fill, line or clear colour
  Vec2 a, b;              // Line
  float width = 0;        // Line
  int vertices = 0, indices = 0;  // Geometry
};

class NullGfx final : public Gfx {
 public:
  // More calls than this in one frame are counted in stats() but not recorded.
  static constexpr size_t kMaxRecordedCalls = 100000;

  NullGfx();
  explicit NullGfx(Vec2i windowSize) : NullGfx() { windowSize_ = windowSize; }
  ~NullGfx() override;

  bool headless() const override { return true; }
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
  Vec2i windowSize() const override { return windowSize_; }
  void setFullscreen(bool on) override { fullscreen_ = on; }
  bool fullscreen() const override { return fullscreen_; }
  RectI windowPlacement() const override { return {0, 0, windowSize_.x, windowSize_.y}; }
  void resizeWindow(Vec2i size) override { windowSize_ = size; }
  Vec2i usableDesktop() const override { return usableDesktop_; }
  void setUsableDesktop(Vec2i size) { usableDesktop_ = size; }
  bool readPixels(std::vector<uint32_t>* rgba, Vec2i* size) override;
  bool savePng(const std::string& path, std::string* err = nullptr) override;
  GfxStats stats() const override { return stats_; }

  // --- For tests and the headless runner. ---
  void setWindowSize(Vec2i size) { windowSize_ = size; }
  // Calls since the last beginFrame(), in order.
  const std::vector<DrawCall>& calls() const { return calls_; }
  // What a texture was made from: the image path, the text of a rendered text, "" otherwise.
  std::string_view textureSource(TextureId id) const;
  bool isTarget(TextureId id) const;
  int presentedFrames() const { return presented_; }

 private:
  struct Tex {
    Vec2i size;
    bool target = false;
    std::string source;
  };
  TextureId add(Vec2i size, bool target, std::string source);
  void record(const DrawCall& c);
  void release(TextureId id);
  bool valid(TextureId id) const { return textures_.count(id) != 0; }

  std::unordered_map<TextureId, Tex> textures_;
  std::unordered_map<std::string, TextureId> byPath_;
  TextureId nextId_ = 1;
  TextureId target_ = 0;
  Vec2i windowSize_{1280, 740};
  bool fullscreen_ = false;
  Vec2i usableDesktop_{};
  int presented_ = 0;
  GfxStats stats_;
  std::vector<DrawCall> calls_;
  TextCache text_;
};

}  // namespace leap
