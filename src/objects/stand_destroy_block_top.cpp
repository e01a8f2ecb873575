/*
 * Relays trigger events to the block named by `parent`, which picks out the player's feet itself.
 */
#include "objects/stand_destroy_block_top.h"

#include "objects/stand_destroy_block.h"
#include "platform/scene/world.h"

namespace leap {

void Stand_Destroy_Block_Top::describe(TypeBuilder<Stand_Destroy_Block_Top>& t) {
  t.field("parent", &Stand_Destroy_Block_Top::parent);
}

void Stand_Destroy_Block_Top::onTriggerEnter2D(Collider2D& other) {
  if (Entity* p = parent.get())
    if (auto* b = p->getComponent<Stand_Destroy_Block>()) b->TriggerEnter2D(other);
}

// Without this the block would go on counting the player as standing on it, and its routine would
// wear it to the end.
void Stand_Destroy_Block_Top::onTriggerExit2D(Collider2D& other) {
  if (Entity* p = parent.get())
    if (auto* b = p->getComponent<Stand_Destroy_Block>()) b->TriggerExit2D(other);
}

LEAP_COMPONENT(Stand_Destroy_Block_Top)

}  // namespace leap
