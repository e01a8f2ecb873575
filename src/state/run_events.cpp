#include "state/run_events.h"

#include <string>

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace leap {

LEAP_COMPONENT(RunEvents)

std::string_view runEventName(RunEvent e) { return e == RunEvent::Flag ? "flag" : "death"; }

void RunEvents::describe(TypeBuilder<RunEvents>&) {}

void RunEvents::raise(World& world, RunEvent e) {
  if (Log* log = world.log()) log->line("run event: " + std::string(runEventName(e)));
  // Every live one hears it; the app makes one, tests may make more.
  for (Component* c : world.componentsOfType(staticType())) {
    if (!c || c->destroyed()) continue;
    auto* r = static_cast<RunEvents*>(c);
    ++r->counts_[static_cast<int>(e)];
    if (r->listener) r->listener(e);
  }
}

}  // namespace leap
