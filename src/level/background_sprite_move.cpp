/*
 * Keeps one tile of a background layer in place and showing the right image. Widths are measured
 * once in awake, the GameBackground and the camera are looked up in start, and from then on update
 * refreshes the image while lateUpdate moves the tile. Each tile moves only itself and reads its
 * partner's position, so both tiles need this component, each naming the other.
 */
#include "level/background_sprite_move.h"

#include <cmath>

#include "level/game_background.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace leap {
namespace {

// Gives 0 when the entity, its renderer or its sprite is missing. The width uses the local scale,
// so a scaled parent is not counted.
float widthOf(const Entity* e) {
  if (!e) return 0;
  const auto* r = e->getComponent<SpriteRenderer>();
  if (!r || !r->sprite) return 0;
  return r->sprite->sizeUnits().x * e->localScale().x;
}

}  // namespace

void BackgroundSpriteMove::describe(TypeBuilder<BackgroundSpriteMove>& t) {
  using B = BackgroundSpriteMove;
  t.field("cam", &B::cam)
      .field("secondBack", &B::secondBack)
      .field("BackgroundObject", &B::BackgroundObject)
      .field("isForeground", &B::isForeground)
      .state("sizeX", &B::sizeX)
      .state("sizeXSecond", &B::sizeXSecond);
}

void BackgroundSpriteMove::awake() {
  render = getComponent<SpriteRenderer>();
  sizeX = widthOf(&entity());
  sizeXSecond = widthOf(secondBack.get());
}

void BackgroundSpriteMove::start() {
  if (Entity* b = BackgroundObject.get()) gameBack = b->getComponent<GameBackground>();
  if (!gameBack)
    world().error("BackgroundSpriteMove on \"" + entity().name + "\": BackgroundObject has no GameBackground");
  if (SpriteRenderer* r = render.get()) r->sprite = current();
  // Without a main camera, the value of `cam` set in the scene stays.
  if (Camera* c = Camera::findMain(world())) cam = &c->entity();
}

const Sprite* BackgroundSpriteMove::current() const {
  // Without a GameBackground this returns the sprite already shown, so update finds no difference
  // and changes nothing.
  const GameBackground* g = gameBack.get();
  if (!g) return render ? render->sprite : nullptr;
  return isForeground ? g->back1 : g->back2;
}

void BackgroundSpriteMove::update() {
  if (world().timeScale() == 0) return;
  SpriteRenderer* r = render.get();
  if (r && r->sprite != current()) r->sprite = current();
}

void BackgroundSpriteMove::lateUpdate() {
  if (world().timeScale() == 0) return;
  Entity* c = cam.get();
  Entity* partner = secondBack.get();
  if (!c || !partner) return;
  Vec3 p = entity().position();
  const float a = c->position().x - p.x;
  if (std::fabs(a) <= sizeX) return;
  const float px = partner->position().x;
  // With both widths 20, the partner at 30, this tile at 10 and the camera at 31, `a` is 21 and
  // the tile jumps to 30 + 20 - 0.0625 = 49.9375.
  p.x = a > 0 ? px + sizeXSecond - kOverlap : px - sizeXSecond + kOverlap;
  entity().setPosition(p);
}

LEAP_COMPONENT(BackgroundSpriteMove)

}  // namespace leap
