/*
 * Turns a tap on a weapon's watch badge into a pending reward request. The four button handlers
 * share watch(), which finds the HUD button through the weapon table and leaves the amount,
 * purpose and weapon name in StaticStrings before opening the dialog. The badge text itself is the
 * state that tells a fresh offer from a taken one.
 */
#include "ads/watch_rewarded_video_now.h"

#include <charconv>
#include <string>

#include "ads/weapon_rows.h"
#include "config/static_strings.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_text.h"
#include "ui/game_menus_controller.h"
#include "ui/hud_helpers.h"

namespace leap {

namespace {
constexpr const char* kTaken = "..";

// "+6" or "-2" or "6": a signed whole number; anything else reads as 0.
int parseOffer(const std::string& s) {
  std::string_view v = s;
  // std::from_chars accepts a leading minus but not a plus. It must also consume the whole text,
  // so "6x" gives 0, as does a number too large for int.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  int n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return ec == std::errc() && p == v.data() + v.size() ? n : 0;
}
}  // namespace

void WatchRewardedVideoNow::describe(TypeBuilder<WatchRewardedVideoNow>& t) {
  using W = WatchRewardedVideoNow;
  t.op("WatchForBullet_Button", &W::WatchForBullet_Button)
      .op("WatchForbomb_Button", &W::WatchForbomb_Button)
      .op("WatchForFire_Button", &W::WatchForFire_Button)
      .op("WatchForLeaser_Button", &W::WatchForLeaser_Button);
}

void WatchRewardedVideoNow::start() {
  if (Entity* e = world().find("GameMenusController")) GameMenusController_CS = e->getComponent<GameMenusController>();
}

void WatchRewardedVideoNow::WatchForBullet_Button() { watch("Bullet", Bullet_Button); }
void WatchRewardedVideoNow::WatchForbomb_Button() { watch("bomb", bomb_Button); }
void WatchRewardedVideoNow::WatchForFire_Button() { watch("Fire", Fire_Button); }
void WatchRewardedVideoNow::WatchForLeaser_Button() { watch("Leaser", Leaser_Button); }

void WatchRewardedVideoNow::watch(const char* weapon, Ref<Entity>& button) {
  // weapon has to match a name in kWeaponRows exactly, case included, because row is used without
  // a null test.
  const WeaponRow* row = weaponRow(weapon);
  Entity* b = world().findWithTag(row->buttonTag);
  button = b;
  if (!b) return;
  Entity* value = b->find("Watch/value");
  Text* text = value ? value->getComponent<Text>() : nullptr;
  if (!text) return;
  if (text->text == kTaken) {
    hud::setShown(b->find("Watch"), false);
    return;
  }
  // Read before the text is overwritten; ".." would parse as 0.
  StaticStrings::AddWeaponseValAfterRewarded = parseOffer(text->text);
  text->text = kTaken;
  StaticStrings::HandelRewardedFor = "GetWeaponse";
  StaticStrings::WatchRewardedVideoFor = weapon;
  if (GameMenusController* g = GameMenusController_CS.get()) g->WatchVideoDialogShow();
}

LEAP_COMPONENT(WatchRewardedVideoNow)

}  // namespace leap
