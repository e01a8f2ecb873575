// Small helpers the HUD components share: showing and hiding screen elements by scale, writing texts found by
// path, and reaching the advert controller by operation name.
//
// Screen elements are shown with scale (1, 1, 1) and hidden with (0, 0, 0), never by deactivation, so they stay
// findable by tag while hidden (the player and the level-end flag look up HUD elements that way) and keep their
// timed calls. Visibility is read from the horizontal scale.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/reflect.h"

namespace leap {

class Entity;
class World;

namespace hud {

// Null is skipped.
void setShown(Entity* e, bool shown);
bool isShown(const Entity* e);

// The first entity named `name` below `root` (depth first, inactive ones too), or null.
Entity* findDescendant(Entity* root, std::string_view name);

// The Text on `root`'s descendant at `path` ("Panel/Text") gets `text`; skipped when either is missing.
void setChildText(Entity* root, std::string_view path, const std::string& text);

// A named operation on the entity tagged "MainCamera", where the advert controller sits (loadAd). Skipped when
// the camera or the operation is missing: a build without adverts simply shows none.
void mainCamera(World& w, std::string_view op, const OpArg& arg = {});

}  // namespace hud
}  // namespace leap
