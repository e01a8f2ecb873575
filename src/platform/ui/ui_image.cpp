/*
 * Registers Image and binds its data fields by name; stateTint is left out, so data never sets it
 * and it begins at its default colour.
 */
#include "platform/ui/ui_image.h"

namespace leap {

LEAP_COMPONENT(Image)

void Image::describe(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("type", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect)
      .field("borderScale", &Image::borderScale)
      .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace leap
