/*
 * Gives riding platforms their shared start, carrying and turning. start finds the body and the
 * player, and fixedUpdate runs the step hook and then waits for the camera to come near. The
 * trigger callbacks track the player's feet and move a standing player by the change in x since
 * `lastXPos`. Derived platforms turn through the Change methods, which keep goUp and goRight in
 * step with the velocity.
 */
#include "objects/moving_platform_base.h"

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap {

namespace {
constexpr const char* kFeetTag = "PlayerFeet";
}

void MovingPlatformBase::start() {
  rigid = getComponent<Rigidbody2D>();
  lastXPos = entity().position().x;
  if (Entity* p = world().findWithTag("Player")) {
    player = p;
    playerRigid = p->getComponent<Rigidbody2D>();
  }
  Init();
}

void MovingPlatformBase::fixedUpdate() {
  updatePlatform();
  // setStarted also sets this flag, and a platform marked that way never gets StartMovement from
  // here.
  if (!started && cameraWithin(kStartWidths, true)) {
    StartMovement();
    started = true;
  }
}

bool MovingPlatformBase::cameraWithin(float widths, bool inclusive) {
  Camera* cam = mainCamera_.get();
  // The camera is kept between calls and searched for again only when it is gone or inactive.
  if (!cam || !cam->isActiveAndEnabled()) {
    cam = Camera::findMain(world());
    mainCamera_ = cam;
  }
  if (!cam) return false;
  const float dx = std::fabs(entity().position().x - cam->entity().position().x);
  // With a camera width of 20 and 0.75 widths the limit is 15; a distance of exactly 15 counts
  // only when inclusive.
  const float limit = widths * GameManager::Instance().cameraWidth;
  return inclusive ? dx <= limit : dx < limit;
}

void MovingPlatformBase::onTriggerEnter2D(Collider2D& other) {
  if (other.entity().tag != kFeetTag) return;
  collidesWithPlayer = true;
  // Starts measuring at the contact, so that distance covered before the player landed is not
  // added to the first carry.
  lastXPos = entity().position().x;
}

void MovingPlatformBase::onTriggerExit2D(Collider2D& other) {
  if (other.entity().tag == kFeetTag) collidesWithPlayer = false;
}

void MovingPlatformBase::onTriggerStay2D(Collider2D& other) {
  if (other.entity().tag != kFeetTag) return;
  const float x = entity().position().x;
  if (x != lastXPos) {
    Entity* p = livePlayer();
    PlayerController* pc = GameManager::Instance().playerController.get();
    const bool walking = pc && pc->walkActivated;
    if (p && !walking) {
      const float dx = x - lastXPos;
      if (Rigidbody2D* rb = playerRigid.get())
        rb->carry({dx, 0});
      else
        p->setPosition({p->position().x + dx, p->position().y, 0});
    }
  }
  // Updated even while the player walks; otherwise the motion skipped then would be added in one
  // jump when the player stops.
  lastXPos = x;
}

Entity* MovingPlatformBase::livePlayer() {
  if (Entity* p = player.get()) return p;
  // A player made after the platform's first frame (a test, a level built in another order): the one the level
  // registered.
  Entity* p = GameManager::Instance().player.get();
  // The game manager is shared, so a player registered from another world is refused.
  if (!p || &p->world() != &world()) return nullptr;
  player = p;
  playerRigid = p->getComponent<Rigidbody2D>();
  return p;
}

Vec2 MovingPlatformBase::bodyVelocity() const {
  const Rigidbody2D* rb = rigid.get();
  return rb ? rb->velocity() : Vec2{0, 0};
}

void MovingPlatformBase::setBodyVelocity(Vec2 v) {
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity(v);
}

void MovingPlatformBase::ChangeHorizontalVelocity() {
  const Vec2 v = bodyVelocity();
  setBodyVelocity({-v.x, v.y});
  goRight = -v.x > 0;
}

void MovingPlatformBase::ChangeVerticalVelocity() {
  const Vec2 v = bodyVelocity();
  const float newY = -v.y;
  setBodyVelocity({v.x, newY});
  // Only a turn from rising to sinking is handed on: at 7 up, the platform and the player both get
  // -7.
  if (v.y > 0 && collidesWithPlayer && newY < 0) setPlayerVelocity({0, newY});
  goUp = newY > 0;
}

void MovingPlatformBase::setPlayerVelocity(Vec2 vel) {
  if (!collidesWithPlayer || !livePlayer()) return;
  if (Rigidbody2D* rb = playerRigid.get()) rb->setVelocity({rb->velocity().x, vel.y});
}

}  // namespace leap
