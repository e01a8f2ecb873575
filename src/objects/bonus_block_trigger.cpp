/*
 * Relays sensor contacts to the Block_Bonus on `parent`, leaving the head test to the block; a
 * missing parent or component drops the contact.
 */
#include "objects/bonus_block_trigger.h"

#include "objects/block_bonus.h"
#include "platform/scene/world.h"

namespace leap {

void BonusBlockTrigger::describe(TypeBuilder<BonusBlockTrigger>& t) { t.field("parent", &BonusBlockTrigger::parent); }

void BonusBlockTrigger::onTriggerEnter2D(Collider2D& other) {
  if (Entity* p = parent.get())
    if (auto* block = p->getComponent<Block_Bonus>()) block->TriggerEnter2D(other);
}

LEAP_COMPONENT(BonusBlockTrigger)

}  // namespace leap
