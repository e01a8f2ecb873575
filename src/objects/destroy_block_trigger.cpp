/*
 * Passes trigger contacts on to the DestroyBlock of the `parent` entity, which decides what counts
 * as a hit; without that entity or component the contact is ignored.
 */
#include "objects/destroy_block_trigger.h"

#include "objects/destroy_block.h"
#include "platform/scene/world.h"

namespace leap {

void DestroyBlockTrigger::describe(TypeBuilder<DestroyBlockTrigger>& t) { t.field("parent", &DestroyBlockTrigger::parent); }

void DestroyBlockTrigger::onTriggerEnter2D(Collider2D& other) {
  if (Entity* p = parent.get())
    if (auto* block = p->getComponent<DestroyBlock>()) block->TriggerEnter2D(other);
}

LEAP_COMPONENT(DestroyBlockTrigger)

}  // namespace leap
