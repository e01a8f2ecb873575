/*
 * Measures a world text and places its box around the entity's anchor point. The bounds come from
 * the text's extent, stretched by the entity's scale and shifted by the alignment. The extent is
 * measured with a font at a reference pixel size, or estimated without a gfx. Font and measurement
 * are both cached in mutable members, so the const methods refresh them when the text, font or
 * size changes.
 */
#include "platform/render/text_mesh.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/log.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_renderer.h"

namespace leap {

namespace {

// Font names are plain file names under data/fonts: nothing that walks out of the folder.
bool plainFontName(const std::string& n) {
  if (n.empty() || n.size() > 128 || n[0] == '.') return false;
  return n.find('/') == std::string::npos && n.find('\\') == std::string::npos && n.find("..") == std::string::npos;
}

// The nine anchors run in rows of three from the top left, so value 5 is column 2, row 1; the
// clamp keeps a stray value inside that grid.
int column(TextAnchor a) { return std::clamp(static_cast<int>(a), 0, 8) % 3; }
int row(TextAnchor a) { return std::clamp(static_cast<int>(a), 0, 8) / 3; }

}  // namespace

void TextMesh::describe(TypeBuilder<TextMesh>& t) {
  t.field("text", &TextMesh::text)
      .field("font", &TextMesh::font)
      .field("size", &TextMesh::size)
      .field("color", &TextMesh::color)
      .field("alignment", &TextMesh::alignment)
      .field("outlineColor", &TextMesh::outlineColor)
      .field("crisp", &TextMesh::crisp);
  describeBase(t);
}

FontId TextMesh::fontFor(Gfx& gfx, int px) const {
  // A result of 0 is kept as well, so a font that failed to load is not tried again until the name
  // or pixel size changes.
  if (fontPx_ == px && fontName_ == font) return fontId_;
  fontName_ = font;
  fontPx_ = px;
  auto report = [&](const std::string& what) {
    if (reported_) return;
    reported_ = true;
    if (Log* log = world().log()) log->line(what + "; using " + UiRenderer::kFallbackFont);
  };
  std::string path;
  // A rejected name leaves path empty, which skips the first load and goes straight to the
  // fallback font.
  if (!plainFontName(font)) {
    report(detail::entityLabel(entity()) + ": font \"" + font + "\" is not a file name of data/fonts");
  } else {
    std::string candidate = world().services().dataDir + "/fonts/" + font;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec))
      path = candidate;
    else
      report(detail::entityLabel(entity()) + ": font " + candidate + " not found");
  }
  std::string err;
  FontId id = path.empty() ? 0 : gfx.loadFont(path, px, &err);
  if (!id && !path.empty()) report(err);
  if (!id) id = gfx.loadFont(UiRenderer::kFallbackFont, px, &err);
  if (!id) world().error("no font for world texts: " + err);
  fontId_ = id;
  return id;
}

Vec2 TextMesh::extent() const {
  // Written as a negated test so that a NaN size also counts as empty.
  if (text.empty() || !(size > 0)) return {};
  // Size 1 measures at 16 pixels. The cap bounds only the font's pixels, at 4096; larger texts are
  // scaled up from that measurement, and tiny sizes use at least 1 pixel.
  const int px = std::max(1, static_cast<int>(std::lround(std::min(size, 256.0f) * kReferencePixelsPerUnit)));
  if (measuredPx_ == px && measuredText_ == text && measuredFont_ == font) return measured_;
  measuredText_ = text;
  measuredFont_ = font;
  measuredPx_ = px;
  Gfx* gfx = world().services().gfx;
  FontId f = gfx ? fontFor(*gfx, px) : 0;
  if (f) {
    Vec2i m = gfx->measureText(f, text, 0);
    // Pixels go back to world units by size / px: 40 pixels measured at 16 for size 1 make 2.5
    // units.
    measured_ = {static_cast<float>(m.x) * size / static_cast<float>(px),
                 static_cast<float>(m.y) * size / static_cast<float>(px)};
  } else {
    // No gfx to measure with (plain headless worlds): the longest line at about 0.6 em a character.
    size_t longest = 0, lines = 1, run = 0;
    // UTF-8 continuation bytes are skipped, so an accented letter counts once. "ab", a line break
    // and "abc" at size 1 give 1.8 x 2.4.
    for (char c : text) {
      if (c == '\n') {
        ++lines;
        run = 0;
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        longest = std::max(longest, ++run);
      }
    }
    measured_ = {0.6f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines)};
  }
  return measured_;
}

Vec2 TextMesh::cornerFor(Vec2 e) const {
  const int c = column(alignment), r = row(alignment);
  // World y points up, so a top anchor puts the corner a full height below it; a centred 4 x 2 box
  // starts at -2, -1.
  return {c == 0 ? 0 : c == 1 ? -e.x * 0.5f : -e.x, r == 0 ? -e.y : r == 1 ? -e.y * 0.5f : 0};
}

int TextMesh::lineAlign() const {
  const int c = column(alignment);
  return (c == 0 ? kAlignLeft : c == 1 ? kAlignCenter : kAlignRight) | (crisp ? kTextCrisp : 0);
}

Bounds TextMesh::bounds() const {
  Transform2D a = Transform2D::of(entity());
  Vec2 e = extent();
  // Axis lengths keep the scale but drop rotation and mirroring, which do not turn the text.
  e = {e.x * a.ax.length(), e.y * a.ay.length()};
  Vec2 lo = a.origin + cornerFor(e);
  return {lo, lo + e};
}

LEAP_COMPONENT(TextMesh)

}  // namespace leap
