// Where input scripts point: UI elements named by entity name (or path), and points in their local space
// (origin at the element's pivot, y up, canvas units) as window pixels (y down), the space of pointer events.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace leap {

class Entity;
class World;

// The active entity of that name or "Root/Child" path that lies under a Canvas; null with `err` saying why.
Entity* findUiElement(World& world, std::string_view nameOrPath, std::string& err);

// The window point of a local point of the element, or of its rectangle's centre when `local` is null.
// False with `err` when the element is flattened (a scale of 0) or under no canvas.
bool uiElementScreenPoint(const Entity& element, const Vec2* local, Vec2& screen, std::string& err);
// The local point of the element under a window point; false when the element is flattened or under no canvas.
bool uiElementLocalPoint(const Entity& element, Vec2 screen, Vec2& local);

// A name that finds this element again with findUiElement: its own name when that is the first match, else its
// path from its top-level entity.
std::string uiElementName(const Entity& element);

}  // namespace leap
