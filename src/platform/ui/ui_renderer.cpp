#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_walk.h"

namespace leap {

namespace {
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Font names are plain file names under data/fonts: nothing that walks out of the folder.
bool plainFontName(const std::string& n) {
  if (n.empty() || n.size() > 128 || n[0] == '.') return false;
  return n.find('/') == std::string::npos && n.find('\\') == std::string::npos && n.find("..") == std::string::npos;
}
}  // namespace

// Maps rectangles in an element's local space to window pixels and draws them.
class UiRenderer::Painter {
 public:
  Painter(std::vector<Command>& out, float scale, float screenH) : out_(out), s_(scale), h_(screenH) {}

  // The src pixels of `tex` (tex 0: a plain rectangle of `tint`) over `local` of frame `f`. `snap` puts an
  // unturned picture on whole pixels (texts, so they stay sharp).
  void draw(const UiFrame& f, const RectF& local, TextureId tex, const RectI& src, Color tint, bool snap) const {
    if (local.w <= 0 || local.h <= 0) return;
    const Affine2& m = f.toCanvas;
    bool mirrored = m.det() < 0;
    // A mirror is drawn as a horizontal flip; what is left of the linear part is a turn and a scale.
    float ca = mirrored ? -m.a : m.a, cc = mirrored ? -m.c : m.c;
    float sx = std::sqrt(m.a * m.a + m.c * m.c), sy = std::sqrt(m.b * m.b + m.d * m.d);
    float angle = -std::atan2(cc, ca) * kRad2Deg;  // the gfx turns clockwise on a y-down window
    bool turned = std::fabs(angle) > 0.01f;
    Vec2 c = m.apply({local.x + local.w * 0.5f, local.y + local.h * 0.5f});
    float w = local.w * sx * s_, h = local.h * sy * s_;
    if (w <= 0 || h <= 0) return;
    RectF dst{c.x * s_ - w * 0.5f, h_ - c.y * s_ - h * 0.5f, w, h};
    if (snap && !turned) {
      dst.x = std::round(dst.x);
      dst.y = std::round(dst.y);
    }
    Command& cmd = out_.emplace_back();
    cmd.tint = tint;
    if (tex) {
      cmd.kind = Command::Picture;
      cmd.tex = tex;
      cmd.src = src;
      cmd.dst = dst;
      cmd.angle = turned ? angle : 0.0f;
      cmd.center = Vec2{w * 0.5f, h * 0.5f};
      cmd.flipX = mirrored;
    } else if (!turned) {
      cmd.kind = Command::Fill;
      cmd.dst = dst;
    } else {
      cmd.kind = Command::Turned;
      Vec2 p[4] = {m.apply({local.x, local.y}), m.apply({local.x, local.y + local.h}),
                   m.apply({local.x + local.w, local.y + local.h}), m.apply({local.x + local.w, local.y})};
      const int order[6] = {0, 1, 2, 0, 2, 3};
      for (int i = 0; i < 6; ++i) cmd.v[i] = {{p[order[i]].x * s_, h_ - p[order[i]].y * s_}, tint, {0, 0}};
    }
  }

 private:
  std::vector<Command>& out_;
  float s_, h_;
};

bool UiRenderer::Command::operator==(const Command& o) const {
  if (kind != o.kind || !(tint == o.tint)) return false;
  switch (kind) {
    case Picture:
      return tex == o.tex && src == o.src && dst == o.dst && angle == o.angle && center == o.center &&
             flipX == o.flipX;
    case Fill: return dst == o.dst;
    case Turned:
      for (int i = 0; i < 6; ++i)
        if (!(v[i].pos == o.v[i].pos) || !(v[i].color == o.v[i].color)) return false;
      return true;
  }
  return false;
}

void UiRenderer::play(const Command* c, size_t n) {
  for (size_t i = 0; i < n; ++i, ++c) {
    switch (c->kind) {
      case Command::Picture:
        gfx_->drawTexture(c->tex, c->src, c->dst, c->angle, c->center, c->flipX, false, c->tint);
        break;
      case Command::Fill: gfx_->fillRect(c->dst, c->tint); break;
      case Command::Turned: gfx_->drawGeometry(0, c->v, 6, nullptr, 0); break;
    }
  }
}

UiRenderer::UiRenderer(World& world, Gfx* gfx) : world_(world), gfx_(gfx) {}

UiRenderer::~UiRenderer() {
  if (gfx_ && backdrop_) gfx_->destroyTexture(backdrop_);
}

void UiRenderer::draw() {
  if (!gfx_) return;
  if (gfx_->target() != 0) gfx_->setTarget(0);
  Canvas::collectRoots(world_, canvases_);
  commands_.clear();
  for (Canvas* canvas : canvases_) {
    float scale = canvas->scaleFactor();
    Painter painter(commands_, scale, canvas->screenSize().y);
    walkUi(*canvas, [&](const Entity& e, const UiFrame& f) {
      for (size_t i = 0; i < e.components().size(); ++i) {
        const Component* c = e.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (&c->type() == &Image::staticType())
          drawImage(static_cast<const Image&>(*c), f, painter);
        else if (&c->type() == &Text::staticType())
          drawText(static_cast<const Text&>(*c), f, painter, scale);
      }
    });
  }
  // A plain opaque rectangle over the whole window hides everything drawn before it (a screen's own backdrop over
  // the menu behind it): none of that is drawn.
  const Vec2i win = gfx_->windowSize();
  size_t cover = commands_.size();
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (c.kind == Command::Fill && c.tint.a >= 1.0f && c.dst.x <= 0.5f && c.dst.y <= 0.5f &&
        c.dst.x + c.dst.w >= static_cast<float>(win.x) - 0.5f && c.dst.y + c.dst.h >= static_cast<float>(win.y) - 0.5f)
      cover = i;
  }
  if (cover == commands_.size()) {
    skipped_ = 0;
    dropBackdrop();
    play(commands_.data(), commands_.size());
    return;
  }
  skipped_ = static_cast<int>(cover);
  drawOverCover(commands_.data() + cover, commands_.size() - cover, win);
}

// Over an opaque cover, the draws that stayed the same since the last frame (a menu's sky, hills and panels;
// not its drifting clouds or what lies after them) are kept in one window-sized picture and drawn as that: each
// full-window layer costs milliseconds with the software renderer, and as much again in a software GL driver.
void UiRenderer::drawOverCover(const Command* c, size_t n, Vec2i win) {
  const bool fits = backdrop_ && gfx_->textureSize(backdrop_) == win;
  const RectF whole{0, 0, static_cast<float>(win.x), static_cast<float>(win.y)};
  size_t kept = backdropOf_.size();
  if (!(fits && kept > 0 && kept <= n && std::equal(backdropOf_.begin(), backdropOf_.end(), c))) {
    // What has stayed the same since the last frame, from the cover on.
    size_t same = 0;
    while (same < n && same < previous_.size() && c[same] == previous_[same]) ++same;
    previous_.assign(c, c + n);
    backdropOf_.clear();
    if (same < kMinBackdropDraws) {
      play(c, n);
      return;
    }
    if (!fits) {
      if (backdrop_) gfx_->destroyTexture(backdrop_);
      backdrop_ = gfx_->createTarget(win.x, win.y, true);
      if (!backdrop_) {
        play(c, n);
        return;
      }
    }
    gfx_->setTarget(backdrop_);
    play(c, same);
    gfx_->setTarget(0);
    backdropOf_.assign(c, c + same);
    kept = same;
  } else {
    // Still right; what has settled on top of it since (a panel that finished sliding in) joins it.
    size_t same = kept;
    while (same < n && same < previous_.size() && c[same] == previous_[same]) ++same;
    previous_.assign(c, c + n);
    if (same > kept) {
      gfx_->setTarget(backdrop_);
      play(c + kept, same - kept);
      gfx_->setTarget(0);
      backdropOf_.assign(c, c + same);
      kept = same;
    }
  }
  gfx_->blit(backdrop_, whole);
  play(c + kept, n - kept);
}

void UiRenderer::dropBackdrop() {
  if (backdrop_) gfx_->destroyTexture(backdrop_);
  backdrop_ = 0;
  backdropOf_.clear();
  previous_.clear();
}

void UiRenderer::drawImage(const Image& img, const UiFrame& f, const Painter& p) {
  Color tint = mul(img.color, img.stateTint);
  if (tint.a <= 0) return;
  RectF r = f.rect;
  const Sprite* sp = img.sprite;
  // A sprite whose sheet did not load draws nothing rather than a white box.
  if (sp && (!sp->texture || sp->w <= 0 || sp->h <= 0)) return;
  TextureId tex = sp ? sp->texture : 0;
  RectI src = sp ? RectI{sp->x, sp->y, sp->w, sp->h} : RectI{};

  if (img.type == ImageType::Sliced && sp && sp->sliced()) {
    float bs = std::max(0.0f, img.borderScale);
    auto border = [&](int i) { return static_cast<float>(sp->border[i]) * bs; };
    float L = border(0), R = border(1), T = border(2), B = border(3);
    // Borders that do not fit shrink together, as the usual engine does.
    if (L + R > r.w && L + R > 0) {
      float k = std::max(0.0f, r.w) / (L + R);
      L *= k;
      R *= k;
    }
    if (T + B > r.h && T + B > 0) {
      float k = std::max(0.0f, r.h) / (T + B);
      T *= k;
      B *= k;
    }
    const float xs[4] = {r.x, r.x + L, r.x + r.w - R, r.x + r.w};
    const float ys[4] = {r.y, r.y + B, r.y + r.h - T, r.y + r.h};  // local rows, bottom up
    const int sxs[4] = {src.x, src.x + sp->border[0], src.x + src.w - sp->border[1], src.x + src.w};
    // The same lines in the sheet, whose rows run top down.
    const int sys[4] = {src.y + src.h, src.y + src.h - sp->border[3], src.y + sp->border[2], src.y};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        RectI s{sxs[col], sys[row + 1], sxs[col + 1] - sxs[col], sys[row] - sys[row + 1]};
        if (s.w <= 0 || s.h <= 0) continue;
        p.draw(f, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, tex, s, tint, false);
      }
    return;
  }

  if (img.preserveAspect && sp && r.w > 0 && r.h > 0) {
    float spriteRatio = static_cast<float>(sp->w) / static_cast<float>(sp->h);
    if (r.w / r.h > spriteRatio) {
      float w = r.h * spriteRatio;
      r.x += (r.w - w) * (-r.x / r.w);  // shrink about the pivot
      r.w = w;
    } else {
      float h = r.w / spriteRatio;
      r.y += (r.h - h) * (-r.y / r.h);
      r.h = h;
    }
  }

  if (img.type == ImageType::Filled) {
    float k = clamp01(img.fillAmount);
    if (k <= 0) return;
    bool fromFar = img.fillOrigin == 1;  // right or top
    if (img.fillMethod == FillMethod::Horizontal) {
      float w = r.w * k;
      if (fromFar) r.x += r.w - w;
      r.w = w;
      if (sp) {
        int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.w) * k)));
        if (fromFar) src.x += src.w - sw;
        src.w = sw;
      }
    } else {
      float h = r.h * k;
      if (fromFar) r.y += r.h - h;
      r.h = h;
      if (sp) {
        int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.h) * k)));
        if (!fromFar) src.y += src.h - sh;  // the bottom rows of the sheet frame
        src.h = sh;
      }
    }
  }
  p.draw(f, r, tex, src, tint, false);
}

FontId UiRenderer::fontFor(const Text& t, int px) {
  if (t.fontPx_ == px && t.fontName_ == t.font) return t.fontId_;
  t.fontName_ = t.font;
  t.fontPx_ = px;
  std::string path;
  auto report = [&](const std::string& what) {
    if (std::find(reportedFonts_.begin(), reportedFonts_.end(), t.font) != reportedFonts_.end()) return;
    reportedFonts_.push_back(t.font);
    if (Log* log = world_.log()) log->line(what + "; using " + kFallbackFont);
  };
  if (!plainFontName(t.font)) {
    report("font \"" + t.font + "\" is not a file name of data/fonts");
  } else {
    std::string candidate = world_.services().dataDir + "/fonts/" + t.font;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec))
      path = candidate;
    else
      report("font " + candidate + " not found");
  }
  std::string err;
  FontId id = path.empty() ? 0 : gfx_->loadFont(path, px, &err);
  if (!id && !path.empty()) report(err);
  if (!id) id = gfx_->loadFont(kFallbackFont, px, &err);
  if (!id) world_.error("no font for texts: " + err);
  t.fontId_ = id;
  return id;
}

void UiRenderer::drawText(const Text& t, const UiFrame& f, const Painter& p, float scale) {
  if (t.text.empty() || t.color.a <= 0) return;
  int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale)));
  FontId font = fontFor(t, px);
  if (!font) return;
  int a = static_cast<int>(t.alignment);
  int column = std::clamp(a, 0, 8) % 3, row = std::clamp(a, 0, 8) / 3;
  const RectF& r = f.rect;
  int wrap = t.wrap && r.w > 0 ? std::max(1, static_cast<int>(std::lround(r.w * scale))) : 0;
  int align = column == 0 ? kAlignLeft : column == 1 ? kAlignCenter : kAlignRight;
  TextureId tex = gfx_->renderText(font, t.text, wrap, align);
  if (!tex) return;
  Vec2i size = gfx_->textureSize(tex);
  float w = static_cast<float>(size.x) / scale, h = static_cast<float>(size.y) / scale;
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
  float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) * 0.5f : r.y;
  p.draw(f, {x, y, w, h}, tex, RectI{}, t.color, true);
}

}  // namespace leap
