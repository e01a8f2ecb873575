/*
 * Forwards whatever enters the sensor to the hidden block named by `parent`, without filtering;
 * with no parent, or no Block_Bonus_Hidden on it, the contact is ignored.
 */
#include "objects/bonus_block_hidden_trigger.h"

#include "objects/block_bonus_hidden.h"
#include "platform/scene/world.h"

namespace leap {

void BonusBlockHiddenTrigger::describe(TypeBuilder<BonusBlockHiddenTrigger>& t) { t.field("parent", &BonusBlockHiddenTrigger::parent); }

void BonusBlockHiddenTrigger::onTriggerEnter2D(Collider2D& other) {
  if (Entity* p = parent.get())
    if (auto* block = p->getComponent<Block_Bonus_Hidden>()) block->TriggerEnter2D(other);
}

LEAP_COMPONENT(BonusBlockHiddenTrigger)

}  // namespace leap
