/*
 * Keeps a usable button focused while the keyboard or a gamepad is in use, and draws the frame
 * round it. Each update reads the arrows, tests the focused button with a raycast, and gathers all
 * candidates only when the focus is lost or has to move. Positions are compared in window pixels,
 * so buttons on different canvases can be weighed against each other. The frame is made of
 * entities under the focused button, remembered by handle between updates.
 */
#include "ui/menu_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/device/gfx.h"
#include "platform/device/input.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect_transform.h"
#include "platform/ui/ui_walk.h"

namespace leap {

void MenuFocus::describe(TypeBuilder<MenuFocus>& t) {
  t.field("exclude", &MenuFocus::exclude)
      .field("frameColor", &MenuFocus::frameColor)
      .field("frameWidth", &MenuFocus::frameWidth);
}

MenuFocus::~MenuFocus() = default;

// hold is static and outlives the scene: leaving while it is set would block the arrows in the
// next scene too.
void MenuFocus::onDestroy() { hold = false; }

bool MenuFocus::excluded(const Entity& e) const {
  // The walk starts at the entity itself, so an excluded entity rules out its own button as well
  // as those below it.
  for (const Entity* p = &e; p; p = p->parent())
    for (const Ref<Entity>& r : exclude)
      if (r.get() == p) return true;
  return false;
}

bool MenuFocus::pressable(const Button& b, Vec2 centre) {
  // Made at the first need and kept for later raycasts.
  if (!raycaster_) raycaster_ = std::make_unique<EventSystem>(world());
  if (const Gfx* g = world().services().gfx) {
    const Vec2i size = g->windowSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > float(size.x) || centre.y > float(size.y)) return false;
  }
  // The ray may hit a child such as the button's label, so the hit's parents are searched for the
  // button.
  for (const Entity* hit = raycaster_->raycast(centre); hit; hit = hit->parent())
    if (hit == &b.entity()) return true;
  return false;
}

std::vector<MenuFocus::Candidate> MenuFocus::candidates() {
  std::vector<Candidate> out;
  std::vector<Canvas*> canvases;
  Canvas::collectRoots(world(), canvases);
  for (Canvas* canvas : canvases) {
    std::vector<std::pair<Button*, Vec2>> found;
    walkUi(*canvas, [&](const Entity& e, const UiFrame& f) {
      auto* b = const_cast<Entity&>(e).getComponent<Button>();
      if (!b || !b->isActiveAndEnabled() || !b->interactable) return;
      const Vec2 mid{f.rect.x + f.rect.w / 2, f.rect.y + f.rect.h / 2};
      // The centre goes from the element's own space to the canvas and from there to window
      // pixels.
      found.emplace_back(b, canvas->canvasToScreen(f.toCanvas.apply(mid)));
    });
    // Checked after the walk: a raycast walks the canvases itself.
    for (auto& [b, at] : found)
      if (!excluded(b->entity()) && pressable(*b, at)) out.push_back({b, at});
  }
  return out;
}

Button* MenuFocus::nearest(const std::vector<Candidate>& all, Vec2 from, Vec2 dir, const Button* current) {
  Button* best = nullptr;
  float bestScore = 0;
  for (const Candidate& c : all) {
    if (c.button == current) continue;
    const Vec2 v{c.centre.x - from.x, c.centre.y - from.y};
    // dir is a unit step along one axis, so along is the distance that way and across the distance
    // to the side. Going down from (100, 100), a button at (100, 200) scores 100, while one at
    // (130, 160) scores 60 + 2 * 30 = 120 and loses although it is nearer.
    const float along = v.x * dir.x + v.y * dir.y;
    const float across = std::fabs(v.x * dir.y - v.y * dir.x);
    // Only what lies that way: within a cone of about 56 degrees either side, and not level with it.
    if (along < 8 || across > 1.5f * along) continue;
    // Sideways distance counts double, so Down picks the button below before a nearer one off to the side.
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = c.button;
      bestScore = score;
    }
  }
  return best;
}

void MenuFocus::update() {
  Input* in = world().services().input;
  if (!in) return;
  const InputDevice dev = in->lastDevice();
  const bool keys = dev == InputDevice::Keyboard || dev == InputDevice::Gamepad;
  const std::pair<Nav, Vec2> moves[] = {
      {Nav::Up, {0, -1}}, {Nav::Down, {0, 1}}, {Nav::Left, {-1, 0}}, {Nav::Right, {1, 0}}};
  Vec2 dir{0, 0};
  // If several directions are pressed in one frame, the last match in the table wins, so there are
  // no diagonal moves.
  if (!hold)
    for (const auto& [nav, d] : moves)
      if (in->navPressed(nav)) dir = d;
  const bool move = dir.x != 0 || dir.y != 0;

  Button* cur = Button::focusedButton(world());
  Button* framed = nullptr;
  if (move || keys) {
    // The plain check first: is the focused button still one a pointer could press?
    Vec2 at{0, 0};
    bool valid = false;
    if (cur && !excluded(cur->entity()))
      if (auto* rt = cur->entity().getComponent<RectTransform>()) {
        const auto c = rt->worldCorners();
        const Canvas* canvas = nullptr;
        // The nearest Canvas up the parents converts the corners to pixels; without one the button
        // counts as not pressable.
        for (const Entity* p = &cur->entity(); p && !canvas; p = p->parent()) canvas = p->getComponent<Canvas>();
        if (canvas) {
          at = canvas->canvasToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
          valid = pressable(*cur, at);
        }
      }
    // With nothing to focus (play, where the HUD is excluded) the screen is looked over four times a second
    // rather than every frame.
    if (valid) framed = cur;
    // An arrow press skips the wait and searches at once.
    if (!valid && !move && idleFrames_ > 0) {
      --idleFrames_;
    } else if (!valid || move) {
      const std::vector<Candidate> all = candidates();
      // When the focus was lost, an arrow press only sets it on the first button; it does not move
      // on from there in the same frame.
      if (!valid) {
        // Top-left first: the reading order of the screen (rows 20 pixels apart).
        cur = nullptr;
        for (const Candidate& c : all) {
          // Centres at y = 95 and y = 104 both round to row 5, so the smaller x decides. bestRow
          // counts only once cur is set, because until then at may hold the lost button's place.
          const float row = std::round(c.centre.y / 20), bestRow = std::round(at.y / 20);
          if (!cur || row < bestRow || (row == bestRow && c.centre.x < at.x)) {
            cur = c.button;
            at = c.centre;
          }
        }
        if (cur) cur->focus();
        framed = cur;
        idleFrames_ = cur ? 0 : 15;
      } else if (Button* next = nearest(all, at, dir, cur)) {
        next->focus();
        framed = next;
      }
    }
  }
  showFrame(keys ? framed : nullptr);
}

void MenuFocus::showFrame(Button* on) {
  Entity* owner = on ? &on->entity() : nullptr;
  Entity* frame = world().get(frame_);
  // Nothing is rebuilt while the frame still stands on the same button. The handles are looked up
  // each time, since either entity may have been destroyed in between.
  if (owner && frame && world().get(frameOwner_) == owner) return;
  if (frame) world().destroy(frame);
  frame_ = {};
  frameOwner_ = {};
  if (!owner) return;
  // Four bars just outside the button, drawn after its own children.
  frame = world().create("FocusFrame", owner);
  auto* rt = frame->addComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  // Added to the button's size through the stretched anchors: with frameWidth 6 it is 16 units,
  // room for a bar and a gap of 2 on either side.
  rt->sizeDelta = {2 * frameWidth + 4, 2 * frameWidth + 4};
  const float w = frameWidth;
  // Each bar stretches along one edge of the frame. Its pivot lies on that edge, so the thickness
  // grows inward, towards the button.
  const struct {
    Vec2 min, max, pivot, size;
  } bars[] = {{{0, 1}, {1, 1}, {0.5f, 1}, {0, w}},
              {{0, 0}, {1, 0}, {0.5f, 0}, {0, w}},
              {{0, 0}, {0, 1}, {0, 0.5f}, {w, 0}},
              {{1, 0}, {1, 1}, {1, 0.5f}, {w, 0}}};
  for (const auto& b : bars) {
    Entity* bar = world().create("Bar", frame);
    auto* brt = bar->addComponent<RectTransform>();
    brt->anchorMin = b.min;
    brt->anchorMax = b.max;
    brt->pivot = b.pivot;
    brt->sizeDelta = b.size;
    auto* img = bar->addComponent<Image>();
    img->color = frameColor;
    // The bars must not catch the raycast, or one lying over a neighbour's centre would make
    // pressable refuse that neighbour.
    img->raycastTarget = false;
  }
  frame_ = frame->handle();
  frameOwner_ = owner->handle();
}

LEAP_COMPONENT(MenuFocus)

}  // namespace leap
