// What the level objects (blocks, collectibles, trampolines, props) need from the rest of the game: the live
// player of their own world, the HUD's score and coin counters and the music manager's sounds. Every call is
// skipped when its target is absent (a test world, a scene without a HUD).
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/reflect.h"

namespace leap {

class World;
class Collider2D;
class PlayerController;
class Rigidbody2D;

namespace objects {

// GameManager's player when it lives in `w`, else null.
PlayerController* player(World& w);
// The player's physics body, or null.
Rigidbody2D* playerBody(World& w);
// The player's vertical speed (0 without a body).
float playerVelocityY(World& w);

// A head coming up into a block: `other` is tagged "PlayerHead", the player lives and rises (vertical speed
// > 0 when `strictlyRising`, >= 0 otherwise).
bool headHitFromBelow(World& w, Collider2D& other, bool strictlyRising);

// The HUD's UpdateScoreText(points, false) and UpdateCoinsText(count, false).
void addScore(World& w, int points);
void addCoins(World& w, int count);

// A sound operation of the music manager ("PlayHitBlockSound"), or PlayClip with one of its clips by the clip's
// name ("coinClip").
void sound(World& w, std::string_view op);
void playClip(World& w, const std::string& clipName);

}  // namespace objects
}  // namespace leap
