/*
 * Fills in the rating dialog's texts and handles its three answers. Opening the store and refusing
 * for good both store a lasting "done" mark, while "later" only hides the dialog. This code writes
 * the mark but does not read it.
 */
#include "ui/rate_gui_controller.h"

#include <string>

#include "config/static_strings.h"
#include "platform/device/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "ui/hud_helpers.h"
#include "ui/menu_helpers.h"

namespace leap {

namespace {

void setLabel(Entity* e, const std::string& s) {
  if (!e) return;
  if (auto* t = e->getComponentInChildren<Text>(true)) t->text = s;
}

// Flushes at once, so the answer does not wait for a later save; without a store it does nothing.
void rateWasDone(World& w) {
  if (Prefs* p = w.services().prefs) {
    p->setInt(StaticStrings::PrefsRateWasDone, 1);
    p->flush();
  }
}

}  // namespace

void RateGUIController::describe(TypeBuilder<RateGUIController>& t) {
  t.field("text", &RateGUIController::text)
      .field("okButton", &RateGUIController::okButton)
      .field("laterButton", &RateGUIController::laterButton)
      .field("neverButton", &RateGUIController::neverButton)
      .field("gui", &RateGUIController::gui)
      .op("OpenStore", &RateGUIController::OpenStore)
      .op("LaterShow", &RateGUIController::LaterShow)
      .op("NeverShow", &RateGUIController::NeverShow);
}

void RateGUIController::start() {
  setLabel(text.get(), StaticStrings::RateDialogText);
  setLabel(okButton.get(), StaticStrings::RateDialogOkText);
  setLabel(laterButton.get(), StaticStrings::RateDialogLaterText);
  setLabel(neverButton.get(), StaticStrings::RateDialogNeverText);
}

// The mark is stored before the address is opened, and the result of opening is ignored: the
// dialog closes and counts as answered even if no store page appears.
void RateGUIController::OpenStore() {
  rateWasDone(world());
  menu::openOutsideUrl(world(), menu::storePageUrl(world()));
  hud::setShown(gui.get(), false);
}

// Leaves the mark unset, which is the only difference from NeverShow().
void RateGUIController::LaterShow() { hud::setShown(gui.get(), false); }

void RateGUIController::NeverShow() {
  hud::setShown(gui.get(), false);
  rateWasDone(world());
}

LEAP_COMPONENT(RateGUIController)

}  // namespace leap
