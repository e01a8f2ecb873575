// The four weapons as the rewarded videos name them ("Fire", "Leaser", "bomb", "Bullet"): the HUD button tag,
// the ammunition field of GameManager, the preference key, the air-drop amount, and the tails of the offer and
// grant texts. One table, so the badge, the dialog, the reward and the air drop can never disagree.
#pragma once

#include <string_view>

#include "state/game_manager.h"

namespace leap {

struct WeaponRow {
  const char* name;        // value of WatchRewardedVideoFor / WeaponseNeededIs
  const char* buttonTag;   // the weapon's HUD button
  const char* valueTag;    // its counter text
  const char* prefKey;     // where its ammunition is stored
  const char* offerTail;   // "View ad to receive (+N" + this
  const char* grantTail;   // "congratulations you received (+N" + this
  int GameManager::*ammo;
  int GameManager::*dropAmount;
};

inline constexpr WeaponRow kWeaponRows[] = {
    {"Fire", "Fire_Button", "FlameVal", "FlameVal", ") Flame", ") Flame .", &GameManager::FlameVal,
     &GameManager::FlameDropVal},
    {"Leaser", "Leaser_Button", "LeaserVal", "LeaserVal", ") Laser", ") Laser .", &GameManager::LeaserVal,
     &GameManager::LeaserDropVal},
    {"bomb", "bomb_Button", "BombVal", "BombVal", ") Bomb", ") Bomb .", &GameManager::BombVal,
     &GameManager::BombDropVal},
    {"Bullet", "Bullet_Button", "BulletVal", "BulletVal", ") Bullet", ") Bullet .", &GameManager::BulletVal,
     &GameManager::BulletDropVal},
};

// The row of that weapon name, or null for any other text.
inline const WeaponRow* weaponRow(std::string_view name) {
  for (const WeaponRow& r : kWeaponRows)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace leap
