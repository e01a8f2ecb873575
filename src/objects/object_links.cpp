/*
 * Gives level objects lookups through GameManager, so they need no links of their own to the
 * player, HUD or sounds. The player functions build on one another: velocity and head checks all
 * go through player(w).
 */
#include "objects/object_links.h"

#include "audio/game_sounds.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/hud_view.h"

namespace leap::objects {

PlayerController* player(World& w) {
  const auto& r = GameManager::Instance().playerController;
  // The manager's link can name a player of another world, which this world's objects must not act
  // on.
  if (r.world() != &w) return nullptr;
  return r.get();
}

Rigidbody2D* playerBody(World& w) {
  PlayerController* pc = player(w);
  return pc ? pc->rigid.get() : nullptr;
}

float playerVelocityY(World& w) {
  Rigidbody2D* rb = playerBody(w);
  return rb ? rb->velocity().y : 0.0f;
}

bool headHitFromBelow(World& w, Collider2D& other, bool strictlyRising) {
  if (other.entity().tag != "PlayerHead") return false;
  PlayerController* pc = player(w);
  if (!pc || pc->GetDead()) return false;
  const float vy = playerVelocityY(w);
  // At a speed of -0.5 the lenient case counts a hit and the strict one does not; a player without
  // a body reads 0 and gives the same two answers.
  return strictlyRising ? vy > 0 : vy >= -kStoppedHeadSpeed;
}

void addScore(World& w, int points) {
  if (HudView* h = GameManager::Instance().hud(w)) h->UpdateScoreText(points, false);
}

void addCoins(World& w, int count) {
  if (HudView* h = GameManager::Instance().hud(w)) h->UpdateCoinsText(count, false);
}

GameSounds* sounds(World& w) { return GameManager::Instance().sounds(w); }

}  // namespace leap::objects
