// Anything with a tint that fades and colour tweens can drive: sprite
// renderers, UI images and texts.
#pragma once

#include <vector>

#include "platform/base/math.h"

namespace leap {

class Entity;

class Colorable {
 public:
  virtual ~Colorable() = default;
  virtual Color tint() const = 0;
  virtual void setTint(Color c) = 0;
};

// Everything tinted on `e` and below it, `e` first, depth first: what a fade, a colour tween or an animator's
// colour track drives. Destroyed components are skipped; `out` is appended to.
void collectColorables(const Entity& e, std::vector<Colorable*>& out);

}  // namespace leap
