/*
 * Launches one piece: begin sets its sprite and the velocities of its body once, and update then
 * only watches the height, destroying the entity once it is at or below kFallenY.
 */
#include "objects/destroy_block_tile.h"

#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace leap {

void DestroyBlockTile::describe(TypeBuilder<DestroyBlockTile>&) {}

void DestroyBlockTile::begin(Vec2 vel, float angVel, const Sprite* spr) {
  if (auto* r = getComponentInChildren<SpriteRenderer>()) r->setSprite(spr);
  if (auto* rb = getComponent<Rigidbody2D>()) {
    rb->setVelocity(vel);
    rb->setAngularVelocity(angVel);
  }
}

void DestroyBlockTile::update() {
  if (entity().position().y <= kFallenY) world().destroy(&entity());
}

LEAP_COMPONENT(DestroyBlockTile)

}  // namespace leap
