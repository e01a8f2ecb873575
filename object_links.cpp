/*
 * Reaches the player, the menus controller and the music manager through references held by the
 * GameManager singleton. Each reference must belong to the caller's world, so one left from
 * another world counts as absent. Score, coin and sound messages are then dropped silently, and
 * the player queries give null, zero or false.
 */
#include "objects/object_links.h"

#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap::objects {
namespace {

template <class R>
Entity* entityOf(World& w, const R& ref) {
  // The handle alone doesn't tell its world, so this check must come before the lookup in w.
  if (ref.world() != &w) return nullptr;
  return w.get(ref.handle());
}

void hud(World& w, std::string_view op, const OpArg& arg) {
  if (Entity* e = entityOf(w, GameManager::Instance().gameMenusController)) e->sendMessage(op, arg);
}

void music(World& w, std::string_view op, const OpArg& arg) {
  if (Entity* e = entityOf(w, GameManager::Instance().MusicManager)) e->sendMessage(op, arg);
}

}  // namespace

PlayerController* player(World& w) {
  const auto& r = GameManager::Instance().playerController;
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
  // At exactly 0 only the loose form passes. A player without a body reads as 0 too, so it counts
  // as a hit unless strictlyRising is set.
  return strictlyRising ? vy > 0 : vy >= 0;
}

void addScore(World& w, int points) { hud(w, "UpdateScoreText", points); }
void addCoins(World& w, int count) { hud(w, "UpdateCoinsText", count); }

void sound(World& w, std::string_view op) { music(w, op, {}); }
void playClip(World& w, const std::string& clipName) { music(w, "PlayClip", clipName); }

}  // namespace leap::objects
