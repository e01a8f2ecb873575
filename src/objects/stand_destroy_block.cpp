#include "objects/stand_destroy_block.h"

#include "audio/game_sounds.h"
#include "objects/object_links.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace leap {

void Stand_Destroy_Block::describe(TypeBuilder<Stand_Destroy_Block>& t) {
  using S = Stand_Destroy_Block;
  t.field("spriteObject", &S::spriteObject)
      .field("sprites", &S::sprites)
      .field("changeFrameDelay", &S::changeFrameDelay)
      .state("collidesWithPlayer", &S::collidesWithPlayer)
      .state("currentFrame", &S::currentFrame);
}

void Stand_Destroy_Block::awake() {
  if (Entity* s = spriteObject.get()) render = s->getComponent<SpriteRenderer>();
  currentFrame = 1;
}

void Stand_Destroy_Block::TriggerEnter2D(Collider2D& other) {
  if (other.entity().tag != "PlayerFeet") return;
  collidesWithPlayer = true;
  startRoutine(updateState());
}

void Stand_Destroy_Block::TriggerExit2D(Collider2D& other) {
  if (other.entity().tag == "PlayerFeet") collidesWithPlayer = false;
}

Routine Stand_Destroy_Block::updateState() {
  for (;;) {
    co_await WaitSeconds(changeFrameDelay);
    // The frame is read afresh at every step: a second routine of a second landing moves it on too, so two
    // landings wear the block twice as fast.
    const int i = currentFrame;
    if (i >= static_cast<int>(sprites.size())) {
      vanish();
      co_return;
    }
    if (SpriteRenderer* r = render.get()) r->setSprite(sprites[static_cast<size_t>(i)]);
    currentFrame = i + 1;
    if (GameSounds* snd = objects::sounds(world())) snd->PlayIceBlockSound();
    if (!collidesWithPlayer) co_return;
  }
}

void Stand_Destroy_Block::vanish() {
  if (entity().destroyed()) return;  // a second routine came to the end too
  if (collidesWithPlayer)
    if (PlayerController* pc = objects::player(world()); pc && pc->feetContact > 0) {
      // The feet hear this block's exit when it goes, which takes it off their ground count.
      pc->CancelMoveInvoke();
      pc->SetJumpFrame();
      Rigidbody2D* rb = pc->rigid.get();
      if (rb && pc->moveVelocity == pc->moveVelocityFast && rb->velocity().y <= 0)
        rb->setVelocity({rb->velocity().x, kHopSpeed});
    }
  world().destroy(&entity());
}

LEAP_COMPONENT(Stand_Destroy_Block)

}  // namespace leap
