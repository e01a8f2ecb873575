// Text: a line or paragraph in a TrueType font, laid out in its RectTransform's rectangle. The font is a file
// of data/fonts; while it is missing the renderer falls back to DejaVu Sans Bold (and says so once in the log).
// UiRenderer rasterises it at fontSize times the canvas scale in pixels, so it stays crisp in any window; the
// gfx caches the rendered text, so an unchanged text costs a lookup per frame.
#pragma once

#include <string>

#include "platform/scene/colorable.h"
#include "platform/scene/component.h"
#include "platform/device/gfx.h"
#include "platform/base/math.h"

namespace leap {

// Where the text sits in its rectangle. Left/centre/right also align the lines of a wrapped text.
enum class TextAnchor : int {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text final : public ComponentT<Text>, public Colorable {
 public:
  LEAP_TYPE(Text)
  std::string text;
  std::string font = "game.ttf";  // a file name under data/fonts
  int fontSize = 14;              // canvas units
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width (and always at '\n')
  bool raycastTarget = false;

  static void describe(TypeBuilder<Text>& t);

  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
  bool receivesPointer() const override { return raycastTarget; }

 private:
  friend class UiRenderer;
  // The renderer's font for this text: reloaded only when the name or the pixel size changes.
  mutable FontId fontId_ = 0;
  mutable int fontPx_ = 0;  // 0: not looked up yet
  mutable std::string fontName_;
};

}  // namespace leap
