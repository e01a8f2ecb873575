#include "ui/alert_convast3.h"

#include "ui/keep_one.h"

namespace leap {

Ref<AlertConvast3> AlertConvast3::instance;

void AlertConvast3::awake() { keepOne(*this, instance); }

void AlertConvast3::onDestroy() { forgetOne(*this, instance); }

LEAP_COMPONENT(AlertConvast3)

}  // namespace leap
