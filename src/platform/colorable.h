// Anything with a tint that fades and colour tweens can drive: sprite
// renderers, UI images and texts.
#pragma once

#include "platform/math.h"

namespace leap {

class Colorable {
 public:
  virtual ~Colorable() = default;
  virtual Color tint() const = 0;
  virtual void setTint(Color c) = 0;
};

}  // namespace leap
