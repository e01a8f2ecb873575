// TextMesh: a line of text in the world (a score that pops up over the level, a sign), drawn by the render
// system among the sprites in its sorting place, at the world target's native pixel size, so it looks like the
// rest of the pixel art.
//
// `size` is the font size in world units (1 = one tile: a 16 px font at the native 16 pixels per unit). The
// entity's position is the anchor point: `alignment` says which point of the text's box sits there
// (MiddleCenter: the middle of the box). The entity's scale stretches the text; rotations and mirrors do not
// turn it (it stays readable). '\n' breaks lines; lines are aligned left, centred or right with the anchor.
//
// Fonts are files of data/fonts, as for UI texts; a missing one falls back to DejaVu Sans Bold (reported once
// in the log). Colour tweens and fades reach it through Colorable (tint = color; the outline follows its alpha).
#pragma once

#include <string>

#include "platform/device/gfx.h"
#include "platform/render/renderer_base.h"
#include "platform/scene/colorable.h"
#include "platform/ui/ui_text.h"

namespace leap {

class TextMesh final : public ComponentT<TextMesh, Renderer>, public Colorable {
 public:
  LEAP_TYPE(TextMesh)
  // --- fields ---
  std::string text;
  std::string font = "game.ttf";  // a file name under data/fonts
  float size = 1;                 // world units
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // A one-pixel ring around the letters, so a light text reads on a light sky. Alpha 0 (the default): none.
  // Fades with the text: its alpha is multiplied by the text's.
  Color outlineColor = Color::clear();
  // Glyphs without smoothing, like the pixel art around them (the bundled game.ttf is a 16-dot font: crisp
  // at size 1). Off: smoothed edges, for fonts that are not drawn in dots.
  bool crisp = true;

  static constexpr float kReferencePixelsPerUnit = 16;

  static void describe(TypeBuilder<TextMesh>& t);

  // World-space box of the text at the entity's position (measured through the world's gfx; estimated from
  // the number of characters when there is none). Empty at the entity's position for an empty text.
  Bounds bounds() const override;
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }

  // For the render system: the font at a pixel size (loaded once per size and name; 0 when no font at all).
  FontId fontFor(Gfx& gfx, int pixelSize) const;
  // The text box's lower-left corner relative to the anchor, for a box of `extent`, both in the same units.
  Vec2 cornerFor(Vec2 extent) const;
  // The renderText `align` argument: TextAlign of the lines, kTextCrisp when crisp.
  int lineAlign() const;

 private:
  // Size of the text in world units before the entity's scale.
  Vec2 extent() const;
  mutable FontId fontId_ = 0;
  mutable int fontPx_ = 0;
  mutable std::string fontName_;
  mutable bool reported_ = false;
  // Last measurement, kept while text, size and font stay the same.
  mutable std::string measuredText_, measuredFont_;
  mutable int measuredPx_ = 0;
  mutable Vec2 measured_{};
};

}  // namespace leap
