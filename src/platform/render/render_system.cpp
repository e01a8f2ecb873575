#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/tile_layer_renderer.h"
#include "platform/scene/world.h"

namespace leap {

namespace {
constexpr int kMaxTargetSide = 4096;

// A drawing key whose unsigned order is (layer, order) with negative orders first.
uint64_t sortKey(int layer, int order) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(layer)) << 32) |
         static_cast<uint32_t>(static_cast<int64_t>(order) + 0x80000000LL);
}

float snap(float v) { return std::floor(v + 0.5f); }

Bounds shifted(Bounds b, Vec2 d) { return {b.min + d, b.max + d}; }
}  // namespace

RenderSystem::RenderSystem(World& world, Gfx* gfx) : world_(world), gfx_(gfx) {
  items_.reserve(1024);
  cameraViews_.reserve(4);
}

RenderSystem::~RenderSystem() {
  if (gfx_ && target_) gfx_->destroyTexture(target_);
}

Camera* RenderSystem::mainCamera() {
  Camera* c = main_.get();
  if (!c || !c->isActiveAndEnabled() || !c->isMain()) {
    c = Camera::findMain(world_);
    main_ = c;
  }
  return c;
}

Vec2i RenderSystem::targetSizeFor(const Camera& cam, float pixelsPerUnit) {
  Vec2 h = cam.halfExtents();
  auto side = [&](float half) {
    float v = 2.0f * half * pixelsPerUnit;
    if (!(v >= 1)) return 1;  // NaN too
    return static_cast<int>(std::lround(std::min(v, static_cast<float>(kMaxTargetSide))));
  };
  return {side(h.x), side(h.y)};
}

bool RenderSystem::ensureTarget(Vec2i size) {
  if (target_ && size == targetSize_ && gfx_->textureSize(target_) == size) return true;
  if (target_) gfx_->destroyTexture(target_);
  target_ = gfx_->createTarget(size.x, size.y, true);
  targetSize_ = target_ ? size : Vec2i{};
  return target_ != 0;
}

void RenderSystem::collectBodies(float alpha) {
  bodies_.clear();
  for (auto* c : world_.componentsOfType(Rigidbody2D::staticType())) {
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* rb = static_cast<Rigidbody2D*>(c);
    // Kinematic and static bodies are moved by code between steps: they are drawn where
    // they are. Only bodies Box2D moves lag behind the frame.
    Vec2 off = rb->bodyType == BodyType::Dynamic ? rb->interpolatedOffset(alpha) : Vec2{};
    bodies_.emplace_back(&rb->entity(), off);
  }
  std::sort(bodies_.begin(), bodies_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Most bodies are drawn where they are (offset zero) and have no moving body above them either: every
  // entity under them ends up at zero, as it does with none of them in the list. Only the others are kept, so
  // that the search each renderer makes runs over a handful of entries.
  auto plainZero = [](Vec2 v) { return v.x == 0 && v.y == 0 && !std::signbit(v.x) && !std::signbit(v.y); };
  auto nearest = [this](const Entity* p) -> const std::pair<const Entity*, Vec2>* {
    for (; p; p = p->parent()) {
      auto it = std::lower_bound(bodies_.begin(), bodies_.end(), p,
                                 [](const auto& a, const Entity* k) { return a.first < k; });
      if (it != bodies_.end() && it->first == p) return &*it;
    }
    return nullptr;
  };
  moving_.clear();
  for (const auto& b : bodies_) {
    if (!plainZero(b.second)) {
      moving_.push_back(b);
      continue;
    }
    // Kept only when something above it moves: then it stops that offset for the entities under it.
    for (const Entity* p = b.first->parent(); p; p = p->parent()) {
      const auto* above = nearest(p);
      if (!above) break;
      if (!plainZero(above->second)) {
        moving_.push_back(b);
        break;
      }
      p = above->first;
    }
  }
}

Vec2 RenderSystem::offsetOf(const Entity& e) const {
  if (moving_.empty()) return {};
  // The nearest body at or above the entity is the one that moves it.
  for (const Entity* p = &e; p; p = p->parent()) {
    auto it = std::lower_bound(moving_.begin(), moving_.end(), p,
                               [](const auto& a, const Entity* k) { return a.first < k; });
    if (it != moving_.end() && it->first == p) return it->second;
  }
  return {};
}

void RenderSystem::consider(Renderer* r, Kind kind, bool drawing, const Bounds* mainView) {
  if (!r) return;
  if (!r->isActiveAndEnabled()) {
    r->visible_ = false;
    return;
  }
  Vec2 off = kind == Kind::Particles ? Vec2{} : offsetOf(r->entity());
  Bounds b = shifted(r->bounds(), off);
  bool seen = false;
  for (auto& v : cameraViews_)
    if (v.overlaps(b)) {
      seen = true;
      break;
    }
  r->visible_ = seen;
  if (seen) ++stats_.visible;
  if (!drawing) return;
  if (!mainView->overlaps(b)) {
    ++stats_.culled;
    return;
  }
  items_.push_back({sortKey(r->sortingLayerIndex(), r->sortingOrder), r->creationSerial(), r, kind, off});
}

void RenderSystem::cull() { pass(world_.time().fixedAlpha, false); }

void RenderSystem::draw(float alpha) { pass(alpha, gfx_ != nullptr); }

void RenderSystem::pass(float alpha, bool drawing) {
  stats_ = {};
  items_.clear();
  cameraViews_.clear();
  for (auto* c : world_.componentsOfType(Camera::staticType()))
    if (c && c->isActiveAndEnabled()) cameraViews_.push_back(static_cast<Camera*>(c)->drawnViewBounds());
  Camera* cam = drawing ? mainCamera() : nullptr;
  if (drawing && (!cam || !ensureTarget(targetSizeFor(*cam, ppu_)))) {
    // Nothing to look through: an empty window rather than last frame's leftovers.
    gfx_->setTarget(0);
    gfx_->clear(Color{0, 0, 0, 1});
    drawing = false;
  }

  if (drawing) {
    Bounds vb = cam->drawnViewBounds();
    view_.scale = {static_cast<float>(targetSize_.x) / vb.size().x, static_cast<float>(targetSize_.y) / vb.size().y};
    // Whole target pixels for the view's corner: everything on the pixel grid stays on it
    // while the camera scrolls.
    Vec2 corner{snap(vb.min.x * view_.scale.x) / view_.scale.x, snap(vb.max.y * view_.scale.y) / view_.scale.y};
    view_.world = {{corner.x, corner.y - vb.size().y}, {corner.x + vb.size().x, corner.y}};
  }

  collectBodies(alpha);
  const Bounds* mv = drawing ? &view_.world : nullptr;
  for (auto* c : world_.componentsOfType(TileLayerRenderer::staticType()))
    consider(static_cast<Renderer*>(static_cast<TileLayerRenderer*>(c)), Kind::Tiles, drawing, mv);
  for (auto* c : world_.componentsOfType(SpriteRenderer::staticType()))
    consider(static_cast<SpriteRenderer*>(c), Kind::Sprite, drawing, mv);
  for (auto* c : world_.componentsOfType(LineRenderer::staticType()))
    consider(static_cast<LineRenderer*>(c), Kind::Line, drawing, mv);
  for (auto* c : world_.componentsOfType(ParticleSystem::staticType()))
    consider(static_cast<ParticleSystem*>(c), Kind::Particles, drawing, mv);
  for (auto* c : world_.componentsOfType(TextMesh::staticType()))
    consider(static_cast<TextMesh*>(c), Kind::Text, drawing, mv);
  if (!drawing) return;

  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.serial < b.serial;
  });
  gfx_->setTarget(target_);
  gfx_->clear(cam->backgroundColor);
  for (const Item& it : items_) {
    switch (it.kind) {
      case Kind::Sprite: drawSprite(*static_cast<SpriteRenderer*>(it.r), it.offset); break;
      case Kind::Tiles: drawTiles(*static_cast<TileLayerRenderer*>(it.r), it.offset); break;
      case Kind::Line: drawLine(*static_cast<LineRenderer*>(it.r), it.offset); break;
      case Kind::Particles: drawParticles(*static_cast<ParticleSystem*>(it.r)); break;
      case Kind::Text: drawTextMesh(*static_cast<TextMesh*>(it.r), it.offset); break;
    }
  }
  gfx_->setTarget(0);
  Vec2i win = gfx_->windowSize();
  gfx_->blit(target_, RectF{0, 0, static_cast<float>(win.x), static_cast<float>(win.y)});
}

void RenderSystem::drawSprite(const SpriteRenderer& s, Vec2 offset) {
  const Sprite* sp = s.sprite;
  if (!sp || s.color.a <= 0) return;
  Vec2 lo, hi;
  s.localRect(lo, hi);
  Transform2D a = Transform2D::of(s.entity());
  a.origin += offset;
  bool mirrored = a.mirrored();
  float sx = a.ax.length(), sy = a.ay.length();
  float w = static_cast<float>(sp->w) / sp->ppu * sx * view_.scale.x;
  float h = static_cast<float>(sp->h) / sp->ppu * sy * view_.scale.y;
  if (!(w > 0) || !(h > 0)) return;  // scaled to nothing: how the game hides things
  // A mirror is drawn as a horizontal flip; what remains of the transform is a turn.
  Vec2 xAxis = mirrored ? -a.ax : a.ax;
  float angle = -std::atan2(xAxis.y, xAxis.x) * kRad2Deg;
  if (std::fabs(angle) < 0.01f) angle = 0;
  Vec2 c = view_.px(a.apply((lo + hi) * 0.5f));
  RectF dst{snap(c.x - w * 0.5f), snap(c.y - h * 0.5f), w, h};
  gfx_->drawTexture(sp->texture, RectI{sp->x, sp->y, sp->w, sp->h}, dst, angle, Vec2{w * 0.5f, h * 0.5f},
                    s.flipX != mirrored, s.flipY, s.color);
  ++stats_.sprites;
}

void RenderSystem::drawTiles(const TileLayerRenderer& t, Vec2 offset) {
  const auto& sets = t.tilesets();
  if (t.nonEmptyTiles() == 0 || sets.empty()) return;
  Color tint = t.color;
  tint.a *= t.opacity;
  if (tint.a <= 0) return;
  Transform2D a = Transform2D::of(t.entity());
  Vec2 origin = a.origin + offset;
  float cw = t.cellSize.x * a.ax.length(), ch = t.cellSize.y * a.ay.length();
  if (!(cw > 0) || !(ch > 0)) return;

  // The cells under the view, widened by how far big tiles hang up and right.
  const Bounds& vb = view_.world;
  Vec2i reach = t.maxTileCells();
  // Clamped as floats first: a camera far away must not overflow the conversion.
  auto cellOf = [](float v, int limit) {
    if (std::isnan(v)) return -1;
    return static_cast<int>(std::clamp(std::floor(v), -1.0f, static_cast<float>(limit)));
  };
  int c0 = std::max(0, cellOf((vb.min.x - origin.x) / cw, t.width()) - (reach.x - 1));
  int c1 = std::min(t.width() - 1, cellOf((vb.max.x - origin.x) / cw, t.width()));
  int r0 = std::max(0, cellOf((origin.y - vb.max.y) / ch, t.height()));
  int r1 = std::min(t.height() - 1, cellOf((origin.y - vb.min.y) / ch, t.height()) + (reach.y - 1));
  if (c0 > c1 || r0 > r1) return;

  Vec2 o = view_.px(origin);
  o = {snap(o.x), snap(o.y)};
  float cpw = cw * view_.scale.x, cph = ch * view_.scale.y;
  Vec2i mt = t.mapTilePixels();
  bool batched = tileMode_ == TileDrawMode::Batched;
  if (batched) {
    turned_.clear();
    if (batches_.size() < sets.size()) batches_.resize(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
      Batch& b = batches_[i];
      b.v.clear();
      b.idx.clear();
      Vec2i ts = gfx_->textureSize(sets[i].texture);
      b.invTex = {ts.x > 0 ? 1.0f / static_cast<float>(ts.x) : 0.0f,
                  ts.y > 0 ? 1.0f / static_cast<float>(ts.y) : 0.0f};
    }
  }
  const auto& cells = t.cells();
  for (int r = r0; r <= r1; ++r) {
    float bottom = snap(o.y + static_cast<float>(r + 1) * cph);
    for (int c = c0; c <= c1; ++c) {
      const auto& cell = cells[static_cast<size_t>(r) * static_cast<size_t>(t.width()) + static_cast<size_t>(c)];
      if (cell.set < 0) continue;
      const TileSet& ts = sets[static_cast<size_t>(cell.set)];
      int tc = static_cast<int>(cell.local % static_cast<uint32_t>(ts.columns));
      int tr = static_cast<int>(cell.local / static_cast<uint32_t>(ts.columns));
      RectI src{ts.margin + tc * (ts.tileWidth + ts.spacing), ts.margin + tr * (ts.tileHeight + ts.spacing),
                ts.tileWidth, ts.tileHeight};
      float w = static_cast<float>(ts.tileWidth) / static_cast<float>(mt.x) * cpw;
      float h = static_cast<float>(ts.tileHeight) / static_cast<float>(mt.y) * cph;
      float left = snap(o.x + static_cast<float>(c) * cpw);
      RectF dst{left, bottom - h, w, h};
      ++stats_.tiles;
      if (!batched)
        drawTile(ts.texture, src, dst, cell.flip, tint);
      else if (cell.flip.diagonal)
        turned_.push_back({ts.texture, src, dst, cell.flip});
      else
        appendTile(batches_[static_cast<size_t>(cell.set)], src, dst, cell.flip, tint);
    }
  }
  if (!batched) return;
  for (size_t i = 0; i < sets.size(); ++i) {
    Batch& b = batches_[i];
    if (b.v.empty()) continue;
    gfx_->drawGeometry(sets[i].texture, b.v.data(), static_cast<int>(b.v.size()), b.idx.data(),
                       static_cast<int>(b.idx.size()));
    ++stats_.tileBatches;
  }
  // SDL's software renderer turns rectangular geometry into plain copies and loses a swap of the
  // texture axes on the way, so tiles flipped on the diagonal go as turned copies.
  for (const Turned& q : turned_) drawTile(q.texture, q.src, q.dst, q.flip, tint);
}

void RenderSystem::appendTile(Batch& b, const RectI& src, const RectF& dst, TileFlip f, Color tint) {
  // Corners top-left, top-right, bottom-right, bottom-left of the cell, each told which
  // corner of the tile image it shows: vertical, then horizontal, then diagonal undone
  // in the reverse of the order the map editor applies them.
  static constexpr float kCorner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int base = static_cast<int>(b.v.size());
  for (auto& k : kCorner) {
    float x = k[0], y = k[1];
    float u = f.horizontal ? 1 - x : x;
    float v = f.vertical ? 1 - y : y;
    if (f.diagonal) std::swap(u, v);
    Vec2 uv{(static_cast<float>(src.x) + u * static_cast<float>(src.w)) * b.invTex.x,
            (static_cast<float>(src.y) + v * static_cast<float>(src.h)) * b.invTex.y};
    b.v.push_back({{dst.x + x * dst.w, dst.y + y * dst.h}, tint, uv});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) b.idx.push_back(base + i);
}

void RenderSystem::drawTile(TextureId tex, const RectI& src, const RectF& dst, TileFlip f, Color tint) {
  float angle = 0;
  bool fx = f.horizontal, fy = f.vertical;
  if (f.diagonal) {
    // The diagonal flip as a quarter turn (clockwise on screen) of a mirrored image.
    if (!f.horizontal && !f.vertical) {
      angle = 90;
      fx = false;
      fy = true;
    } else if (f.horizontal && !f.vertical) {
      angle = 90;
      fx = fy = false;
    } else if (!f.horizontal && f.vertical) {
      angle = -90;
      fx = fy = false;
    } else {
      angle = 90;
      fx = true;
      fy = false;
    }
  }
  gfx_->drawTexture(tex, src, dst, angle, Vec2{dst.w * 0.5f, dst.h * 0.5f}, fx, fy, tint);
}

void RenderSystem::drawLine(const LineRenderer& l, Vec2 offset) {
  int n = l.positionCount();
  if (n < 2 || l.color.a <= 0) return;
  linePoints_.clear();
  Vec2 off = l.useWorldSpace ? Vec2{} : offset;
  for (int i = 0; i < n; ++i) linePoints_.push_back(view_.px(l.worldPoint(i) + off));
  float width = l.width * view_.scale.y;
  int segments = l.loop && n > 2 ? n : n - 1;
  for (int i = 0; i < segments; ++i)
    gfx_->drawLine(linePoints_[static_cast<size_t>(i)], linePoints_[static_cast<size_t>((i + 1) % n)], l.color,
                   width);
  stats_.lineSegments += segments;
}

void RenderSystem::drawParticles(const ParticleSystem& p) {
  const Sprite* sp = p.sprite;
  if (!sp) return;
  RectI src{sp->x, sp->y, sp->w, sp->h};
  for (auto& q : p.particles()) {
    Color col = p.colorOf(q);
    float size = p.sizeOf(q);
    if (col.a <= 0 || !(size > 0)) continue;
    float w = static_cast<float>(sp->w) / sp->ppu * size * view_.scale.x;
    float h = static_cast<float>(sp->h) / sp->ppu * size * view_.scale.y;
    Vec2 c = view_.px(p.worldPosition(q));
    RectF dst{snap(c.x - w * 0.5f), snap(c.y - h * 0.5f), w, h};
    gfx_->drawTexture(sp->texture, src, dst, 0, Vec2{w * 0.5f, h * 0.5f}, false, false, col);
    ++stats_.particles;
  }
}

void RenderSystem::drawTextMesh(const TextMesh& t, Vec2 offset) {
  if (t.text.empty() || t.color.a <= 0 || !(t.size > 0)) return;
  Transform2D a = Transform2D::of(t.entity());
  float sx = a.ax.length(), sy = a.ay.length();
  if (!(sx > 0) || !(sy > 0)) return;
  // Rasterised at the height it covers in the target, so it is as crisp as the sprites around it.
  float pxf = t.size * sy * view_.scale.y;
  if (!(pxf >= 1) || pxf > 1024) return;
  int px = static_cast<int>(std::lround(pxf));
  FontId font = t.fontFor(*gfx_, px);
  if (!font) return;
  TextureId tex = gfx_->renderText(font, t.text, 0, t.lineAlign());
  if (!tex) return;
  Vec2i ts = gfx_->textureSize(tex);
  // Measured in the font's pixels; only a scale wider than tall stretches it.
  Vec2 box{static_cast<float>(ts.x) * sx / sy * view_.scale.x / view_.scale.y, static_cast<float>(ts.y)};
  Vec2 anchor = view_.px(a.origin + offset);
  Vec2 corner = t.cornerFor(box);  // lower-left relative to the anchor, y up
  RectF dst{snap(anchor.x + corner.x), snap(anchor.y - corner.y - box.y), box.x, box.y};
  const Vec2 mid{box.x * 0.5f, box.y * 0.5f};
  Color ring = t.outlineColor;
  ring.a *= t.color.a;
  if (ring.a > 0) {
    static constexpr float kRing[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (auto& d : kRing)
      gfx_->drawTexture(tex, RectI{}, RectF{dst.x + d[0], dst.y + d[1], dst.w, dst.h}, 0, mid, false, false, ring);
  }
  gfx_->drawTexture(tex, RectI{}, dst, 0, mid, false, false, t.color);
  ++stats_.texts;
}

}  // namespace leap
