#include "objects/mushroom_bonus.h"

#include "audio/game_sounds.h"
#include "objects/mushroom_trigger.h"
#include "objects/object_links.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace leap {

void MushroomBonus::describe(TypeBuilder<MushroomBonus>& t) {
  using M = MushroomBonus;
  t.field("child", &M::child)
      .field("velocity", &M::velocity)
      .state("goRight", &M::goRight)
      .state("started", &M::started)
      .op("Activate", &M::Activate)
      .op("ActivateInvoke", &M::ActivateInvoke);
}

void MushroomBonus::awake() {
  if (GameSounds* snd = objects::sounds(world())) snd->PlayMushroomAppearSound();
  rigid = getComponent<Rigidbody2D>();
  coll = getComponent<BoxCollider2D>();
  if (Entity* c = child.get()) collider2 = c->getComponent<BoxCollider2D>();
  TweenParams p;
  p.time = 1;
  p.ease = Ease::Linear;
  p.onComplete = "Activate";
  world().tweens().moveBy(&entity(), {0, kRise, 0}, p);
}

void MushroomBonus::Activate() {
  // In front of the block it came out of from now on.
  if (auto* r = getComponentInChildren<SpriteRenderer>()) {
    r->sortingLayer = "Default";
    r->sortingOrder = 5;
  }
  if (BoxCollider2D* c = coll.get()) c->setEnabled(true);
  if (BoxCollider2D* c = collider2.get()) c->setEnabled(true);
  // Kinematic while it rises, so the body gathers no falling speed under the tween. The sensor comes on with
  // the body's new kind, so that it meets walls from now on.
  if (Rigidbody2D* rb = rigid.get()) {
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity({0, 0});
  }
  for (Entity* c : entity().children())
    if (auto* sensor = c->getComponent<Mushroom_Trigger>()) sensor->Activate();
  invoke("ActivateInvoke", 0.1f);
}

void MushroomBonus::ActivateInvoke() {
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({velocity, 0});
  started = true;
}

void MushroomBonus::update() {
  Rigidbody2D* rb = rigid.get();
  if (started && rb) {
    const Vec2 v = rb->velocity();
    if (v.x * v.x + v.y * v.y < 1e-10f) {
      world().destroy(&entity());
      return;
    }
  }
  if (entity().position().y <= kFallenY) world().destroy(&entity());
}

void MushroomBonus::TriggerEnter2D(Collider2D& other) {
  Rigidbody2D* rb = rigid.get();
  // Rising out of its block it meets nothing yet.
  BoxCollider2D* c = coll.get();
  if (!rb || !c || !c->enabled()) return;
  const Vec2 v = rb->velocity();
  const std::string& tag = other.entity().tag;
  if (tag == "Physics") {
    rb->setVelocity({goRight ? -velocity : velocity, v.y});
    goRight = !goRight;
  } else if (tag == "BlockTrigger" && v.y == 0) {
    // Hop away from the bump.
    const bool left = entity().position().x <= other.entity().position().x;
    rb->setVelocity({left ? -velocity : velocity, kHop});
  }
}

LEAP_COMPONENT(MushroomBonus)

}  // namespace leap
