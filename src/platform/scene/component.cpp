/*
 * Carries out a component's requests to its world: enabling, operations called by name, timers and
 * routines. Operation names go through requireOp before a call or a new timer, so an unknown one
 * is logged and nothing is called or scheduled. Timers and routines live in the world, filed under
 * this component's pointer.
 */
#include "platform/scene/component.h"

#include <cassert>

#include "platform/scene/world.h"

namespace leap {

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the world is told, so isActiveAndEnabled already gives the new answer during the
  // notification.
  enabled_ = on;
  if (entity_) entity_->world().onComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && entity_ && entity_->activeInHierarchy();
}

void Component::copyFieldsFrom(const Component& src) {
  for (auto& f : src.type().fields)
    if (f.copy) f.copy(*this, src);
}

// With asserts compiled out this returns null, and the callers then do nothing.
static const OpInfo* requireOp(const Component& c, std::string_view op) {
  const OpInfo* info = c.type().op(op);
  if (!info) {
    c.world().error(c.type().name + " on \"" + c.entity().name + "\" has no operation \"" + std::string(op) + "\"");
    assert(false && "unknown operation name");
  }
  return info;
}

void Component::call(std::string_view op, const OpArg& arg) {
  if (const OpInfo* info = requireOp(*this, op)) info->call(*this, arg);
}

void Component::invoke(std::string_view op, float delay, const OpArg& arg) {
  if (const OpInfo* info = requireOp(*this, op))
    world().timers().schedule(this, info, world().time().time, delay, 0, false, arg);
}

void Component::invokeRepeating(std::string_view op, float delay, float interval) {
  if (const OpInfo* info = requireOp(*this, op))
    world().timers().schedule(this, info, world().time().time, delay, interval, true, {});
}

void Component::cancelInvoke() { world().timers().cancelAll(this); }
void Component::cancelInvoke(std::string_view op) { world().timers().cancel(this, op); }
bool Component::isInvoking(std::string_view op) const { return world().timers().isInvoking(this, op); }
bool Component::isInvoking() const { return world().timers().isInvoking(this); }

// Returns 0 when nothing starts. Only the entity's active state is checked, so a disabled
// component can still start a routine.
uint64_t Component::startRoutine(Routine r) {
  // A routine of an inactive object does not start.
  if (!entity_ || !entity_->activeInHierarchy()) return 0;
  return world().routines().start(this, std::move(r), world().routineClock());
}
void Component::stopRoutine(uint64_t id) { world().routines().stop(id); }
void Component::stopAllRoutines() { world().routines().stopAll(this); }

}  // namespace leap
