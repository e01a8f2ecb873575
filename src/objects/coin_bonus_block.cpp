/*
 * Pays out a block's coin the moment it is made: awake plays the sound, queues the flight up and
 * down and adds the score, and the end of the second tween calls Destroy by name.
 */
#include "objects/coin_bonus_block.h"

#include "audio/game_sounds.h"
#include "objects/object_links.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace leap {

void Coin_Bonus_Block::describe(TypeBuilder<Coin_Bonus_Block>& t) { t.op("Destroy", &Coin_Bonus_Block::Destroy); }

void Coin_Bonus_Block::awake() {
  World& w = world();
  if (GameSounds* snd = objects::sounds(w)) snd->PlayCoinSound();
  Vec3 p = entity().position();
  p.y += kJump;
  entity().setPosition(p);
  TweenParams up;
  up.time = kFlightSeconds;
  up.ease = Ease::EaseOutCubic;
  // p.y already includes the jump: from a start at y 3 the coin flies from 5 to 7.8 and returns to
  // 5.
  w.tweens().moveY(&entity(), p.y + kFlight, up);
  TweenParams down;
  down.time = kFlightSeconds;
  // Waits out the rise, so the two tweens never move y at the same time.
  down.delay = kFlightSeconds;
  down.ease = Ease::Linear;
  down.onComplete = "Destroy";
  w.tweens().moveY(&entity(), p.y, down);
  objects::addScore(w, kPoints);
  objects::addCoins(w, 1);
}

void Coin_Bonus_Block::Destroy() { world().destroy(&entity()); }

LEAP_COMPONENT(Coin_Bonus_Block)

}  // namespace leap
