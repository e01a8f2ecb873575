/*
 * Plays the appear sound and starts a steady one-second rise when the entity is made; nothing here
 * removes it, so its end has to come from elsewhere.
 */
#include "objects/flower_bonus_block.h"

#include "audio/game_sounds.h"
#include "objects/object_links.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace leap {

void Flower_Bonus_Block::describe(TypeBuilder<Flower_Bonus_Block>&) {}

void Flower_Bonus_Block::awake() {
  if (GameSounds* snd = objects::sounds(world())) snd->PlayMushroomAppearSound();
  TweenParams p;
  p.time = 1;
  p.ease = Ease::Linear;
  world().tweens().moveBy(&entity(), {0, kRise, 0}, p);
}

LEAP_COMPONENT(Flower_Bonus_Block)

}  // namespace leap
