#include "ui/menu_button_sound.h"

#include "audio/sounds_manager.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"

namespace leap {

void MenuButtonSound::describe(TypeBuilder<MenuButtonSound>& t) {
  t.field("soundsManager", &MenuButtonSound::soundsManager);
}

void MenuButtonSound::start() {
  auto* button = getComponent<Button>();
  if (!button) return;
  // The listener lives with the button; it reaches this component through a handle in case it is removed.
  Ref<Entity> self(&entity());
  button->addListener([self, name = soundsManager] {
    Entity* e = self.get();
    if (!e) return;
    if (Entity* sounds = e->world().find(name))
      if (auto* manager = sounds->getComponent<SoundsManager>()) manager->PlayButtonClick();
  });
}

LEAP_COMPONENT(MenuButtonSound)

}  // namespace leap
