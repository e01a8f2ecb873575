/*
 * Finds tintable components by dynamic_cast, since Colorable is not itself a Component, and
 * returns raw pointers the entities still own.
 */
#include "platform/scene/colorable.h"

#include "platform/scene/component.h"
#include "platform/scene/entity.h"

namespace leap {

void collectColorables(const Entity& e, std::vector<Colorable*>& out) {
  for (auto& c : e.components())
    if (!c->destroyed())
      if (auto* col = dynamic_cast<Colorable*>(c.get())) out.push_back(col);
  for (auto* ch : e.children()) collectColorables(*ch, out);
}

}  // namespace leap
