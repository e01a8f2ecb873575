/*
 * Registers Text and binds its data fields by name; the renderer's cached font members are not
 * among them.
 */
#include "platform/ui/ui_text.h"

namespace leap {

LEAP_COMPONENT(Text)

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace leap
