// EventSystem: turns the frame's pointer input into UI events, as the usual engine does.
//
// For each pointer event of the Input (window pixels, y down; pointer 0 the mouse, 1.. the fingers) it finds the
// topmost shown raycast target under the point (canvases by sortingOrder, then hierarchy order: later siblings
// are on top) and sends the Component pointer hooks:
//   enter/exit   to the entities that the pointer comes over / leaves, from the hit entity up to (not
//                including) the ancestor the old and new hover share; fingers only hover while down, so a finger
//                sliding from one button onto another exits the first and enters the second;
//   down         to the first entity from the hit one upwards that has a down or up hook (the press entity);
//   drag         on every move while down, to the first entity upwards from the press hit with a drag hook;
//   up           to the press entity, wherever the pointer is by then;
//   click        on up, when the first entity with a click hook under the pointer is the one found at the
//                press.
// A hook goes to every active, enabled component of the chosen entity. Each pointer keeps its own press, so a
// finger holding the d-pad keeps receiving drags and its up while another finger taps a button. Enter clicks
// the focused Button.
//
// Handlers may change the scene freely: the event system keeps handles, not pointers, between events.
#pragma once

#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"

namespace leap {

class World;
class Entity;
class Canvas;
struct PointerEvent;
struct PointerEventData;

class EventSystem {
 public:
  // Reads the world's Input (services().input) and window size (services().gfx); either may be null.
  explicit EventSystem(World& world);

  // Once per frame, after WindowEvents::poll and before World::frame (so handlers run before the frame's updates).
  void process();
  // One event, for tests and input scripts that bypass Input.
  void handle(const PointerEvent& ev);

  // The topmost shown raycast target under a window point, or null.
  Entity* raycast(Vec2 screenPos) const;
  // The entity a pointer is pressing now, or null.
  Entity* pressEntity(int pointerId) const;
  // The entity a pointer is over now, or null.
  Entity* hoverEntity(int pointerId) const;

 private:
  struct PointerState {
    int id = 0;
    bool down = false;
    Vec2 position, pressPosition;
    EntityHandle hover, press, click, drag;
  };
  PointerState& state(int id);
  void setHover(PointerState& st, Entity* hit, PointerEventData& data);
  void fill(PointerEventData& data, const PointerState& st, Vec2 delta) const;

  World& world_;
  std::vector<PointerState> pointers_;
  mutable std::vector<Canvas*> canvases_;  // kept so that a raycast allocates nothing
};

}  // namespace leap
