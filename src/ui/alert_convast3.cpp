/*
 * Keeps a single alert canvas through the shared static reference, which awake() passes to
 * keepOne() and onDestroy() to forgetOne(), while OkayBtn() hides the panel.
 */
#include "ui/alert_convast3.h"

#include "ui/hud_helpers.h"
#include "ui/keep_one.h"

namespace leap {

Ref<AlertConvast3> AlertConvast3::instance;

void AlertConvast3::describe(TypeBuilder<AlertConvast3>& t) { t.op("OkayBtn", &AlertConvast3::OkayBtn); }

void AlertConvast3::awake() { keepOne(*this, instance); }

void AlertConvast3::onDestroy() { forgetOne(*this, instance); }

void AlertConvast3::OkayBtn() { hud::setShown(entity().find("ShowAlert"), false); }

LEAP_COMPONENT(AlertConvast3)

}  // namespace leap
