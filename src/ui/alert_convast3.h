// AlertConvast3: keeps one alert canvas ("Canvas_3", with its "ShowAlert" panel) alive across scene loads. The
// first one created registers itself and survives; one that a later scene brings along removes itself. Nothing
// in the game opens the alert; its OK button hides it again. That is the rewarded-video holder's OkayBtn, but
// the holder lives only in the game scene and the alert in every scene, so the button calls the canvas's own
// OkayBtn, which hides the same panel.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace leap {

class AlertConvast3 final : public ComponentT<AlertConvast3> {
 public:
  LEAP_TYPE(AlertConvast3)

  static Ref<AlertConvast3> instance;  // the live alert canvas

  static void describe(TypeBuilder<AlertConvast3>& t);

  void awake() override;
  void onDestroy() override;
  // Hides the "ShowAlert" panel (scale 0).
  void OkayBtn();
};

}  // namespace leap
