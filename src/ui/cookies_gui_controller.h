// CookiesGUIController: the consent panel that the menu shows once per installation (StartGame decides when).
// At its first frame it writes its title, message and button texts from StaticStrings; "Read more" opens the
// privacy-policy page in the desktop's browser and closes the panel, "OK" closes it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class CookiesGUIController final : public ComponentT<CookiesGUIController> {
 public:
  LEAP_TYPE(CookiesGUIController)

  // Each carries a Text on itself or on a child (a button's label).
  Ref<Entity> TitleText, messageText, okButton, readmoreButton;
  Ref<Entity> gui;  // the panel, hidden by scale

  static void describe(TypeBuilder<CookiesGUIController>& t);

  void start() override;
  void OpenBrowserAndReadMore();
  void CloseDialog();
};

}  // namespace leap
