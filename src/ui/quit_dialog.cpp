/*
 * Shows, hides and answers the quit question; the panel's scale is its only state, so shown()
 * reads it back from the entity.
 */
#include "ui/quit_dialog.h"

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "ui/hud_helpers.h"

namespace leap {

void QuitDialog::describe(TypeBuilder<QuitDialog>& t) {
  t.field("noButton", &QuitDialog::noButton);
  t.op("Open", &QuitDialog::Open).op("Close", &QuitDialog::Close).op("Quit", &QuitDialog::Quit);
}

// Starts hidden whatever scale the scene gave it.
void QuitDialog::awake() { hud::setShown(&entity(), false); }

bool QuitDialog::shown() const { return hud::isShown(&entity()); }

void QuitDialog::Open() {
  hud::setShown(&entity(), true);
  if (Entity* e = noButton.get())
    if (auto* b = e->getComponent<Button>()) b->focus();
}

void QuitDialog::Close() { hud::setShown(&entity(), false); }

void QuitDialog::Quit() {
  if (Log* log = world().log()) log->line("Quit");
  // The quit request is optional: where the world has none, only the log line is written and the
  // dialog stays up.
  if (world().services().requestQuit) world().services().requestQuit();
}

LEAP_COMPONENT(QuitDialog)

}  // namespace leap
