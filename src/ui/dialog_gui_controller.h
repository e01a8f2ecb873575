// DialogGUIController: keeps one dialog layer (the menu's consent and privacy panels) alive across scene loads.
// The first layer registers and survives; the layer a later visit to the menu brings along removes itself, and
// the menu's parts then reach the surviving layer's panels by name.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class DialogGUIController final : public ComponentT<DialogGUIController> {
 public:
  LEAP_TYPE(DialogGUIController)

  static Ref<DialogGUIController> instance;  // the live dialog layer
  Ref<Entity> Other;                        // set in the scene; not used by the game's code

  static void describe(TypeBuilder<DialogGUIController>& t);

  void awake() override;
  void onDestroy() override;
};

}  // namespace leap
