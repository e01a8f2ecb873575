/*
 * Adds a click listener to the Button beside it, which looks up the options entity by name at each
 * click, so that entity need not exist yet at start.
 */
#include "ui/open_options.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "ui/options_screen.h"

namespace leap {

void OpenOptions::describe(TypeBuilder<OpenOptions>& t) { t.field("options", &OpenOptions::options); }

void OpenOptions::start() {
  auto* b = getComponent<Button>();
  if (!b) return;
  World* w = &world();
  std::string name = options;
  b->addListener([w, name] {
    if (Entity* e = w->find(name))
      if (auto* o = e->getComponent<OptionsScreen>()) o->Open();
  });
}

LEAP_COMPONENT(OpenOptions)

}  // namespace leap
