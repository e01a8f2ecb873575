// What the level objects (blocks, collectibles, trampolines, props) need from the rest of the game: the live
// player of their own world, the HUD's score and coin counters and the sound manager. Every call is
// skipped when its target is absent (a test world, a scene without a HUD).
#pragma once

namespace leap {

class World;
class Collider2D;
class PlayerController;
class Rigidbody2D;
class GameSounds;

namespace objects {

// GameManager's player when it lives in `w`, else null.
PlayerController* player(World& w);
// The player's physics body, or null.
Rigidbody2D* playerBody(World& w);
// The player's vertical speed (0 without a body).
float playerVelocityY(World& w);

// A head coming up into a block: `other` is tagged "PlayerHead", the player lives and rises (vertical speed
// > 0 when `strictlyRising`, >= 0 otherwise). Contacts are told after the physics step in which they began, and
// a solid block has by then stopped the head that met it, often one step of gravity ago: a speed down to
// -kStoppedHeadSpeed still counts as the rise the block stopped (a head cannot come down into the sensor under
// a solid block, the block is in the way).
inline constexpr float kStoppedHeadSpeed = 1;
bool headHitFromBelow(World& w, Collider2D& other, bool strictlyRising);

// The HUD's UpdateScoreText(points, false) and UpdateCoinsText(count, false).
void addScore(World& w, int points);
void addCoins(World& w, int count);

// The level's sound manager, or null.
GameSounds* sounds(World& w);

}  // namespace objects
}  // namespace leap
