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
  Painter(Gfx& g, float scale, float screenH) : gfx_(g), s_(scale), h_(screenH) {}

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
    if (tex) {
      gfx_.drawTexture(tex, src, dst, turned ? angle : 0.0f, Vec2{w * 0.5f, h * 0.5f}, mirrored, false, tint);
    } else if (!turned) {
      gfx_.fillRect(dst, tint);
    } else {
      Vertex v[6];
      Vec2 p[4] = {m.apply({local.x, local.y}), m.apply({local.x, local.y + local.h}),
                   m.apply({local.x + local.w, local.y + local.h}), m.apply({local.x + local.w, local.y})};
      const int order[6] = {0, 1, 2, 0, 2, 3};
      for (int i = 0; i < 6; ++i) v[i] = {{p[order[i]].x * s_, h_ - p[order[i]].y * s_}, tint, {0, 0}};
      gfx_.drawGeometry(0, v, 6, nullptr, 0);
    }
  }

 private:
  Gfx& gfx_;
  float s_, h_;
};

UiRenderer::UiRenderer(World& world, Gfx* gfx) : world_(world), gfx_(gfx) {}

// A plain opaque rectangle over the whole window hides everything drawn before it (a screen's own backdrop over
// the menu behind it): those draws are skipped. Only untextured images count, as a picture may have holes.
bool UiRenderer::coversWindow(const Image& img, const UiFrame& f, float scale, Vec2 screen) {
  if (img.sprite || img.type == ImageType::Filled) return false;
  if (img.color.a * img.stateTint.a < 1.0f) return false;
  const Affine2& m = f.toCanvas;
  if (m.b != 0 || m.c != 0) return false;  // turned
  Vec2 a = m.apply({f.rect.x, f.rect.y}), b = m.apply({f.rect.x + f.rect.w, f.rect.y + f.rect.h});
  const float x0 = std::min(a.x, b.x) * scale, x1 = std::max(a.x, b.x) * scale;
  const float y0 = std::min(a.y, b.y) * scale, y1 = std::max(a.y, b.y) * scale;
  return x0 <= 0.5f && y0 <= 0.5f && x1 >= screen.x - 0.5f && y1 >= screen.y - 0.5f;
}

void UiRenderer::draw() {
  if (!gfx_) return;
  if (gfx_->target() != 0) gfx_->setTarget(0);
  Canvas::collectRoots(world_, canvases_);
  // First the number of the last draw that covers the window, then the draws from it on.
  int index = 0, firstShown = 0;
  for (Canvas* canvas : canvases_) {
    float scale = canvas->scaleFactor();
    Vec2 screen = canvas->screenSize();
    walkUi(*canvas, [&](const Entity& e, const UiFrame& f) {
      for (size_t i = 0; i < e.components().size(); ++i) {
        const Component* c = e.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (&c->type() == &Image::staticType()) {
          if (coversWindow(static_cast<const Image&>(*c), f, scale, screen)) firstShown = index;
          ++index;
        } else if (&c->type() == &Text::staticType()) {
          ++index;
        }
      }
    });
  }
  skipped_ = firstShown;
  index = 0;
  for (Canvas* canvas : canvases_) {
    float scale = canvas->scaleFactor();
    Painter painter(*gfx_, scale, canvas->screenSize().y);
    walkUi(*canvas, [&](const Entity& e, const UiFrame& f) {
      for (size_t i = 0; i < e.components().size(); ++i) {
        const Component* c = e.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (&c->type() == &Image::staticType()) {
          if (index++ >= firstShown) drawImage(static_cast<const Image&>(*c), f, painter);
        } else if (&c->type() == &Text::staticType()) {
          if (index++ >= firstShown) drawText(static_cast<const Text&>(*c), f, painter, scale);
        }
      }
    });
  }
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
