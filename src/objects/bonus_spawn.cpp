/*
 * Picks one template by bonus type and places a copy of it through a shared helper, which yields
 * null for an unset template; the balloon alone needs a further call to set it moving.
 */
#include "objects/bonus_spawn.h"

#include "objects/baloon_bonus_block.h"
#include "objects/object_links.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace leap::objects {

Entity* createBonus(World& w, Enums::BonusType type, Vec3 at, const BonusTemplates& t) {
  auto make = [&](Entity* tpl, Vec3 p) -> Entity* { return tpl ? w.instantiate(*tpl, p, Quat::identity()) : nullptr; };
  switch (type) {
    case Enums::Coin:
      return make(t.coin, at);
    case Enums::Diamond:
      return make(t.diamond, at);
    case Enums::Star:
      return make(t.star, at);
    case Enums::Mushroom: {
      PlayerController* pc = player(w);
      // One life counts as small, and so does having no player; with 2 lives the flower is made.
      const bool small = !pc || pc->GetLifesCount() == 1;
      return make(small ? t.mushroom : t.flower, at);
    }
    case Enums::Baloon: {
      Entity* b = make(t.baloon, {at.x, kBaloonStartY, 0});
      // The block's height is passed, not the balloon's own, since start adds its offset to it.
      if (b)
        if (auto* balloon = b->getComponent<Baloon_Bonus_Block>()) balloon->start(at.y);
      return b;
    }
  }
  return nullptr;
}

}  // namespace leap::objects
