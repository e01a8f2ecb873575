/*
 * Fills the consent panel's texts once in start() and closes the panel from either button by
 * hiding gui; no answer is recorded here.
 */
#include "ui/cookies_gui_controller.h"

#include <string>

#include "config/static_strings.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "ui/hud_helpers.h"
#include "ui/menu_helpers.h"

namespace leap {

namespace {

// Serves titles and buttons alike, since the search covers the entity and its children; a null
// entity or one without a Text is skipped.
void setLabel(Entity* e, const std::string& text) {
  if (!e) return;
  if (auto* t = e->getComponentInChildren<Text>(true)) t->text = text;
}

}  // namespace

void CookiesGUIController::describe(TypeBuilder<CookiesGUIController>& t) {
  t.field("TitleText", &CookiesGUIController::TitleText)
      .field("messageText", &CookiesGUIController::messageText)
      .field("okButton", &CookiesGUIController::okButton)
      .field("readmoreButton", &CookiesGUIController::readmoreButton)
      .field("gui", &CookiesGUIController::gui)
      .op("OpenBrowserAndReadMore", &CookiesGUIController::OpenBrowserAndReadMore)
      .op("CloseDialog", &CookiesGUIController::CloseDialog);
}

void CookiesGUIController::start() {
  setLabel(TitleText.get(), StaticStrings::cookiesDialogTitle);
  setLabel(messageText.get(), StaticStrings::cookiesDialogMessage);
  setLabel(okButton.get(), StaticStrings::cookiesOkButton);
  setLabel(readmoreButton.get(), StaticStrings::cookiesReadMoreButton);
}

void CookiesGUIController::OpenBrowserAndReadMore() {
  // The panel is hidden after the request whatever comes of it, as no result is looked at here.
  menu::openOutsideUrl(world(), StaticStrings::cookiesPolicyUrl);
  hud::setShown(gui.get(), false);
}

void CookiesGUIController::CloseDialog() { hud::setShown(gui.get(), false); }

LEAP_COMPONENT(CookiesGUIController)

}  // namespace leap
