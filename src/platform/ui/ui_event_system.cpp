#include "platform/ui/ui_event_system.h"

#include "platform/device/input.h"
#include "platform/scene/world.h"
#include "platform/ui/all.h"
#include "platform/ui/ui_walk.h"

namespace leap {

namespace {

bool isRaycastTarget(const Entity& e) {
  for (auto& c : e.components())
    if (c->isActiveAndEnabled() && c->receivesPointer()) return true;
  return false;
}

bool hasHook(const Entity& e, unsigned bits) {
  for (auto& c : e.components())
    if (c->isActiveAndEnabled() && (c->type().pointerHooks & bits)) return true;
  return false;
}

// The first entity from `e` upwards with a component that overrides one of the hooks.
Entity* handlerOf(Entity* e, unsigned bits) {
  for (; e; e = e->parent())
    if (e->activeInHierarchy() && hasHook(*e, bits)) return e;
  return nullptr;
}

// By index and re-checked each time: a handler may add components or destroy the entity.
template <class F>
void sendTo(Entity& e, F&& call) {
  for (size_t i = 0; i < e.components().size(); ++i) {
    Component* c = e.components()[i].get();
    if (c->isActiveAndEnabled()) call(*c);
  }
}

EntityHandle handleOf(const Entity* e) { return e ? e->handle() : EntityHandle{}; }

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

void EventSystem::process() {
  Input* in = world_.services().input;
  if (!in) return;
  const auto& events = in->pointerEvents();
  for (size_t i = 0; i < events.size(); ++i) {
    PointerEvent ev = events[i];  // a copy: handlers may feed the input
    handle(ev);
  }
  if (in->navPressed(Nav::Accept))
    if (Button* b = Button::focusedButton(world_)) b->click();
}

Entity* EventSystem::raycast(Vec2 screenPos) const {
  Canvas::collectRoots(world_, canvases_);
  const Entity* hit = nullptr;
  for (Canvas* canvas : canvases_) {
    Vec2 p = canvas->screenToCanvas(screenPos);
    walkUi(*canvas, [&](const Entity& e, const UiFrame& f) {
      if (!isRaycastTarget(e)) return;
      Affine2 inv;
      if (!f.toCanvas.inverse(inv)) return;
      Vec2 l = inv.apply(p);
      // Later elements are drawn on top, so the last one containing the point wins.
      if (l.x >= f.rect.x && l.x <= f.rect.x + f.rect.w && l.y >= f.rect.y && l.y <= f.rect.y + f.rect.h) hit = &e;
    });
  }
  return const_cast<Entity*>(hit);
}

Entity* EventSystem::pressEntity(int pointerId) const {
  for (auto& p : pointers_)
    if (p.id == pointerId && p.down) return world_.get(p.press);
  return nullptr;
}

Entity* EventSystem::hoverEntity(int pointerId) const {
  for (auto& p : pointers_)
    if (p.id == pointerId) return world_.get(p.hover);
  return nullptr;
}

EventSystem::PointerState& EventSystem::state(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

void EventSystem::fill(PointerEventData& data, const PointerState& st, Vec2 delta) const {
  data.pointerId = st.id;
  data.position = st.position;
  data.delta = delta;
  data.pressPosition = st.down ? st.pressPosition : st.position;
  data.pressed = st.down;
  data.pressEntity = world_.get(st.press);
  data.enterEntity = world_.get(st.hover);
}

void EventSystem::setHover(PointerState& st, Entity* hit, PointerEventData& data) {
  Entity* old = world_.get(st.hover);
  if (old == hit) return;
  EntityHandle hitHandle = handleOf(hit);
  st.hover = hitHandle;
  fill(data, st, {});
  // Exits from the old element up to the ancestor it shares with the new one, then enters the same way.
  for (Entity* e = old; e; e = e->parent()) {
    if (hit && (e == hit || hit->isDescendantOf(e))) break;
    sendTo(*e, [&](Component& c) { c.onPointerExit(data); });
  }
  hit = world_.get(hitHandle);
  old = world_.get(handleOf(old));
  for (Entity* e = hit; e; e = e->parent()) {
    if (old && (e == old || old->isDescendantOf(e))) break;
    sendTo(*e, [&](Component& c) { c.onPointerEnter(data); });
  }
}

void EventSystem::handle(const PointerEvent& ev) {
  bool known = false;
  for (auto& p : pointers_) known = known || p.id == ev.pointerId;
  PointerState& st = state(ev.pointerId);
  int id = st.id;
  Vec2 delta = known ? ev.screenPos - st.position : Vec2{};
  st.position = ev.screenPos;
  PointerEventData data;
  // `st` may move if a handler makes the event system see a new pointer; re-find it after each dispatch.
  auto again = [this, id]() -> PointerState& { return state(id); };

  switch (ev.kind) {
    case PointerEvent::Down: {
      if (st.down) {
        // A down without its up (a lost event): end the old press without a click.
        if (Entity* p = world_.get(st.press)) {
          fill(data, st, {});
          sendTo(*p, [&](Component& c) { c.onPointerUp(data); });
        }
      }
      Entity* hit = raycast(ev.screenPos);
      PointerState& s = again();
      s.down = true;
      s.pressPosition = ev.screenPos;
      s.press = handleOf(handlerOf(hit, kHookPointerDown | kHookPointerUp));
      s.click = handleOf(handlerOf(hit, kHookPointerClick));
      s.drag = handleOf(handlerOf(hit, kHookDrag));
      EntityHandle pressHandle = s.press;
      setHover(s, hit, data);
      if (Entity* p = world_.get(pressHandle)) {
        fill(data, again(), {});
        sendTo(*p, [&](Component& c) { c.onPointerDown(data); });
      }
      break;
    }
    case PointerEvent::Move: {
      // The mouse hovers all the time; a finger only while it touches.
      if (id == 0 || st.down) setHover(st, raycast(ev.screenPos), data);
      PointerState& s = again();
      if (s.down && (delta.x != 0 || delta.y != 0))
        if (Entity* d = world_.get(s.drag)) {
          fill(data, s, delta);
          sendTo(*d, [&](Component& c) { c.onDrag(data); });
        }
      break;
    }
    case PointerEvent::Up: {
      Entity* hit = raycast(ev.screenPos);
      if (!st.down) {
        if (id == 0) setHover(st, hit, data);
        break;
      }
      EntityHandle hitHandle = handleOf(hit);
      EntityHandle clickNow = handleOf(handlerOf(hit, kHookPointerClick));
      EntityHandle press = st.press, click = st.click;
      fill(data, st, delta);
      st.down = false;
      st.press = st.click = st.drag = {};
      data.pressed = false;
      if (Entity* p = world_.get(press)) sendTo(*p, [&](Component& c) { c.onPointerUp(data); });
      if (click && click == clickNow)
        if (Entity* c = world_.get(click)) sendTo(*c, [&](Component& comp) { comp.onPointerClick(data); });
      // A lifted finger leaves whatever it was on.
      setHover(again(), id == 0 ? world_.get(hitHandle) : nullptr, data);
      break;
    }
  }
}

}  // namespace leap
