// RenderSystem: draws the world as the main camera sees it, once per frame, after
// the world's frame and before the UI.
//
// Every visible SpriteRenderer, TileLayerRenderer, LineRenderer, ParticleSystem and TextMesh
// of an active entity is drawn in drawing order (see renderer.h) into one opaque
// world target at native pixel size (pixelsPerUnit target pixels per world unit, so
// a 19 x 11 view is 304 x 176 pixels), which is then stretched once over the whole
// window. Positions are snapped to whole target pixels so pixel art stays crisp.
// Entities that carry or sit under a dynamic Rigidbody2D are drawn between their
// last two physics steps (Rigidbody2D::interpolatedOffset); game logic keeps the
// stepped positions. The main camera is drawn at its position plus its draw offset
// (Camera::setDrawOffset), which a camera following such a body sets to match.
//
// Every pass (drawn or not) also records which renderers any active camera sees, for
// Renderer::isVisible. Without a Gfx (headless runs) draw() does only that.
// Steady-state frames do not allocate, search entities by name or tag, or parse text.
//
// The Gfx must outlive the system; the system owns the world target.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/device/gfx.h"
#include "platform/base/math.h"
#include "platform/scene/ref.h"
#include "platform/render/renderer_base.h"
#include "platform/render/tile_layer_renderer.h"

namespace leap {

class World;
class Entity;
class Camera;
class SpriteRenderer;
class TileLayerRenderer;
class LineRenderer;
class ParticleSystem;
class TextMesh;

// How tile layers reach the device. Batched is one drawGeometry per tileset per layer
// (tiles flipped on the diagonal still go one by one, see drawTiles); PerTile one
// drawTexture per visible tile.
enum class TileDrawMode { Batched, PerTile };

// Figures of the last pass.
struct RenderStats {
  int sprites = 0;    // sprite renderers drawn
  int tiles = 0;      // tiles drawn
  int tileBatches = 0;  // drawGeometry calls for tiles
  int lineSegments = 0;
  int particles = 0;
  int texts = 0;
  int visible = 0;  // renderers some camera sees
  int culled = 0;   // enabled renderers outside the main camera's view (not drawn)
};

class RenderSystem final : public FrameSystem {
 public:
  static constexpr float kDefaultPixelsPerUnit = 16;

  // gfx may be null: then only the visibility pass runs.
  RenderSystem(World& world, Gfx* gfx);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // FrameSystem: called by the engine after the world's frame.
  void render(float alpha) override { draw(alpha); }
  // Draws the world into the world target and that onto the window (the current
  // target afterwards is the window). alpha: where the frame lies between the last two
  // physics steps (world.time().fixedAlpha).
  void draw(float alpha);
  // The visibility pass alone, at the world's current fixedAlpha.
  void cull();

  // The main camera (the active one on the entity tagged "MainCamera"); kept as a
  // reference and looked up again only once it is gone. Null when there is none.
  Camera* mainCamera();
  // The world target of the last drawn frame (0 before the first or without a camera).
  TextureId worldTarget() const { return target_; }
  Vec2i targetSize() const { return targetSize_; }
  // The target size a camera's view needs at a pixel density.
  static Vec2i targetSizeFor(const Camera& cam, float pixelsPerUnit);

  void setPixelsPerUnit(float ppu) { ppu_ = ppu > 0 ? ppu : kDefaultPixelsPerUnit; }
  float pixelsPerUnit() const { return ppu_; }
  void setTileDrawMode(TileDrawMode m) { tileMode_ = m; }
  TileDrawMode tileDrawMode() const { return tileMode_; }
  const RenderStats& stats() const { return stats_; }

 private:
  enum class Kind : uint8_t { Sprite, Tiles, Line, Particles, Text };
  struct Item {
    uint64_t key;     // sorting layer, then order
    uint64_t serial;  // creation order
    Renderer* r;
    Kind kind;
    Vec2 offset;  // interpolation offset of the entity
  };
  // World to target pixels (y down), with the view's corner snapped to whole pixels.
  struct View {
    Bounds world;
    Vec2 scale;  // target pixels per world unit, x and y
    Vec2 px(Vec2 w) const { return {(w.x - world.min.x) * scale.x, (world.max.y - w.y) * scale.y}; }
  };
  struct Turned {
    TextureId texture;
    RectI src;
    RectF dst;
    TileFlip flip;
  };
  struct Batch {
    std::vector<Vertex> v;
    std::vector<int> idx;
    Vec2 invTex;  // 1 / the tileset texture's size
  };

  void pass(float alpha, bool drawing);
  void collectBodies(float alpha);
  Vec2 offsetOf(const Entity& e) const;
  void consider(Renderer* r, Kind kind, bool drawing, const Bounds* mainView);
  bool ensureTarget(Vec2i size);
  void drawSprite(const SpriteRenderer& s, Vec2 offset);
  void drawTiles(const TileLayerRenderer& t, Vec2 offset);
  void appendTile(Batch& b, const RectI& src, const RectF& dst, TileFlip f, Color tint);
  void drawTile(TextureId tex, const RectI& src, const RectF& dst, TileFlip f, Color tint);
  void drawLine(const LineRenderer& l, Vec2 offset);
  void drawParticles(const ParticleSystem& p);
  void drawTextMesh(const TextMesh& t, Vec2 offset);

  World& world_;
  Gfx* gfx_;
  Ref<Camera> main_;
  float ppu_ = kDefaultPixelsPerUnit;
  TileDrawMode tileMode_ = TileDrawMode::Batched;
  TextureId target_ = 0;
  Vec2i targetSize_{};
  View view_;
  RenderStats stats_;
  // Reused every frame.
  std::vector<Item> items_;
  std::vector<Bounds> cameraViews_;
  std::vector<std::pair<const Entity*, Vec2>> bodies_;  // sorted by entity
  std::vector<std::pair<const Entity*, Vec2>> moving_;  // those of bodies_ that can give an offset, sorted too
  std::vector<Batch> batches_;
  std::vector<Turned> turned_;  // diagonal-flipped tiles of the layer being drawn
  std::vector<Vec2> linePoints_;
};

}  // namespace leap
