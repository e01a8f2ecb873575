// AlertConvast3: keeps one alert canvas ("Canvas_3", with its "ShowAlert" panel) alive across scene loads. The
// first one created registers itself and survives; one that a later scene brings along removes itself. Nothing
// in the game opens the alert; the rewarded-video holder's OK button hides it again.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class AlertConvast3 final : public ComponentT<AlertConvast3> {
 public:
  LEAP_TYPE(AlertConvast3)

  static Ref<AlertConvast3> instance;  // the live alert canvas

  static void describe(TypeBuilder<AlertConvast3>&) {}

  void awake() override;
  void onDestroy() override;
};

}  // namespace leap
