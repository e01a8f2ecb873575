// Screen-space UI: canvases, anchored rectangles, images, texts, buttons and pointer events. Include this header
// to implement pointer hooks (it defines PointerEventData).
//
// Wiring, once per frame: windowEvents.poll(input); eventSystem.process(); world.frame(dt); <draw the world>;
// uiRenderer.draw(); gfx.present(); input.endFrame().
#pragma once

#include "platform/base/math.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect_transform.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_text.h"

namespace leap {

class Entity;

// What a pointer hook is told. The entity pointers are valid during the call only; keep Ref<Entity> for later.
struct PointerEventData {
  int pointerId = 0;     // 0: the mouse (left button), 1..: fingers
  Vec2 position;         // window pixels, y down (for RectTransform::screenToLocal)
  Vec2 delta;            // movement since this pointer's previous event, window pixels
  Vec2 pressPosition;    // where the pointer went down (its position when not down)
  bool pressed = false;  // the pointer is down
  Entity* pressEntity = nullptr;  // the entity that took the press, null when none
  Entity* enterEntity = nullptr;  // the raycast target under the pointer, null when none
};

}  // namespace leap
