// Bodies, the sync of entities and Box2D around each step, and fixtures.
// Contacts are in physics_contacts.cpp, shapes in physics_shapes.cpp, queries
// in physics_queries.cpp.
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/detail/physics_detail.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/scene/world.h"

namespace leap {

LEAP_COMPONENT(Rigidbody2D)

using namespace physics_detail;

namespace {

PhysicsWorld& physicsOf(const Component& c) { return physicsWorldOf(c.world().physics()); }

b2BodyType toB2Type(BodyType t) {
  return t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
}

// The direction of a body's x axis as Box2D sees it: mirroring taken out.
Vec2 bodyAxis(Vec2 x, Vec2 y) {
  Vec2 u = cross(x, y) < 0 ? -x : x;
  float len = u.length();
  return len > 0 && finite(len) ? u / len : Vec2{1, 0};
}

// Equal but for rounding: `rel` of the size, at least `rel` absolute.
bool near(Vec2 a, Vec2 b, float rel = 1e-5f) {
  auto close = [rel](float p, float q) { return std::fabs(p - q) <= rel * (1.0f + std::fabs(p)); };
  return close(a.x, b.x) && close(a.y, b.y);
}

// The newest transform stamp from `e` up to, not including, `stop`.
uint64_t stampBelow(const Entity* e, const Entity* stop) {
  uint64_t s = 0;
  for (; e && e != stop; e = e->parent()) s = std::max(s, e->transformStamp());
  return s;
}

// Asks the cache for the `size` bytes at `p` (no effect on what the program does).
void warm(const void* p, size_t size) {
  for (size_t o = 0; o < size; o += 64) __builtin_prefetch(static_cast<const char*>(p) + o);
}

// One of the four collider types (cheaper than a dynamic_cast on every component of a tree).
Collider2D* asCollider(Component* c) {
  const TypeInfo* t = &c->type();
  if (t == &BoxCollider2D::staticType() || t == &CircleCollider2D::staticType() ||
      t == &PolygonCollider2D::staticType() || t == &ChainCollider2D::staticType())
    return static_cast<Collider2D*>(c);
  return nullptr;
}

// The entity's first live Rigidbody2D (the type is final: comparing types is the cast, without its name compares).
Rigidbody2D* ownBody(const Entity* x) {
  for (auto& c : x->components())
    if (!c->destroyed() && &c->type() == &Rigidbody2D::staticType()) return static_cast<Rigidbody2D*>(c.get());
  return nullptr;
}

Rigidbody2D* bodyFor(Entity* e) {
  for (Entity* x = e; x; x = x->parent()) {
    auto* rb = ownBody(x);
    if (rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

}  // namespace

// Records Box2D's contact begin and end; the world delivers them after the step.
struct PhysicsWorld::Listener final : public b2ContactListener {
  PhysicsWorld* p;
  explicit Listener(PhysicsWorld* owner) : p(owner) {}
  void record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    uint64_t a = fa->GetUserData().pointer, b = fb->GetUserData().pointer;
    if (!a || !b || a == b) return;
    Event ev{begin, a, b, fa->IsSensor() || fb->IsSensor(), {}, {}, {}, 0};
    if (begin && !ev.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      ev.normal = fromB2(wm.normal);  // from A to B
      ev.points = contact->GetManifold()->pointCount;
      if (ev.points > 0) ev.point = fromB2(wm.points[0]);
      ev.relVel = fromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    }
    if (a > b) {
      std::swap(ev.a, ev.b);
      ev.normal = -ev.normal;
      ev.relVel = -ev.relVel;
    }
    p->events_.push_back(ev);
  }
  void BeginContact(b2Contact* c) override { record(c, true); }
  void EndContact(b2Contact* c) override { record(c, false); }
};

// ---------------------------------------------------------------- colliders

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_; }

bool Collider2D::live() const { return fixture_ && fixture_->GetBody()->IsEnabled(); }

void Collider2D::onEnable() { physicsOf(*this).attach(this); }
void Collider2D::onDisable() { physicsOf(*this).detach(this, false); }
void Collider2D::onDestroy() { physicsOf(*this).detach(this, true); }

// ---------------------------------------------------------------- bodies

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
  t.field("bodyType", &Rigidbody2D::bodyType)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("mass", &Rigidbody2D::mass)
      .field("linearDrag", &Rigidbody2D::linearDrag)
      .field("angularDrag", &Rigidbody2D::angularDrag)
      .field("freezeRotation", &Rigidbody2D::freezeRotation)
      .field("bullet", &Rigidbody2D::bullet);
}

void Rigidbody2D::onEnable() {
  auto& p = physicsOf(*this);
  if (!body_)
    p.createBody(this);
  else
    p.enableBody(this, true);
  p.reattachColliders(&entity());
}
// A disabled body takes its colliders out of the simulation with it.
void Rigidbody2D::onDisable() { physicsOf(*this).enableBody(this, false); }
void Rigidbody2D::onDestroy() { physicsOf(*this).destroyBody(this); }

static bool refuse(const Rigidbody2D& rb, const char* what, Vec2 v) {
  if (finite(v)) return false;
  rb.world().error("Rigidbody2D on \"" + rb.entity().name + "\": " + what + " (" + num(v.x) + ", " + num(v.y) +
                   ") is not a number; ignored");
  return true;
}

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }
void Rigidbody2D::setVelocity(Vec2 v) {
  if (body_ && !refuse(*this, "velocity", v)) body_->SetLinearVelocity(toB2(v));
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0; }
void Rigidbody2D::setAngularVelocity(float d) {
  if (body_ && !refuse(*this, "angular velocity", {d, 0})) body_->SetAngularVelocity(d * kDeg2Rad);
}
void Rigidbody2D::addImpulse(Vec2 i) {
  if (body_ && !refuse(*this, "impulse", i)) body_->ApplyLinearImpulseToCenter(toB2(i), true);
}
void Rigidbody2D::addForce(Vec2 f) {
  if (body_ && !refuse(*this, "force", f)) body_->ApplyForceToCenter(toB2(f), true);
}
void Rigidbody2D::setGravityScale(float g) {
  if (refuse(*this, "gravity scale", {g, 0})) return;
  gravityScale = g;
  if (body_ && body_->GetGravityScale() != g) {
    body_->SetGravityScale(g);
    body_->SetAwake(true);  // a resting body would not notice otherwise
  }
}
void Rigidbody2D::setLinearDrag(float d) {
  if (refuse(*this, "linear drag", {d, 0})) return;
  linearDrag = d;
  if (body_) body_->SetLinearDamping(std::max(0.0f, d));
}
void Rigidbody2D::setBodyType(BodyType t) {
  bodyType = t;
  if (!body_ || body_->GetType() == toB2Type(t)) return;
  body_->SetType(toB2Type(t));
  if (t == BodyType::Dynamic) physicsOf(*this).applyMass(this);
  body_->SetAwake(true);
}
void Rigidbody2D::setMass(float m) {
  mass = m;
  physicsOf(*this).applyMass(this);
}
void Rigidbody2D::setPosition(Vec2 p) {
  if (refuse(*this, "position", p)) return;
  Vec3 cur = entity().position();
  entity().setPosition({p.x, p.y, cur.z});
  if (!body_) return;
  Vec2 at = entity().position().xy();
  body_->SetTransform(toB2(at), body_->GetAngle());
  if (body_->GetType() == b2_staticBody)
    physicsOf(*this).wakeTouching(body_);
  else
    body_->SetAwake(true);
  prev_ = cur_ = at;
}
void Rigidbody2D::carry(Vec2 d) {
  const Vec2 from = prev_;
  const bool had = hasPrev_;
  setPosition(position() + d);
  if (body_ && had) prev_ = from;
}
Vec2 Rigidbody2D::position() const { return body_ ? fromB2(body_->GetPosition()) : entity().position().xy(); }
Vec2 Rigidbody2D::interpolatedOffset(float alpha) const {
  if (!body_ || !hasPrev_ || bodyType == BodyType::Static) return {};
  return lerp(prev_, cur_, alpha) - cur_;
}

// ---------------------------------------------------------------- the physics world

PhysicsWorld::PhysicsWorld(World& w) : owner_(w), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  listener_ = std::make_unique<Listener>(this);
  world_->SetContactListener(listener_.get());
  for (auto& m : matrix_) m = 0xFFFF;
}

PhysicsWorld::~PhysicsWorld() {
  // The world destroys every entity first; nothing of ours is touched from here on.
  world_->SetContactListener(nullptr);
}

void PhysicsWorld::setGravity(Vec2 g) {
  if (finite(g)) world_->SetGravity(toB2(g));
}
Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

void PhysicsWorld::setCollisionMatrix(const std::vector<std::pair<int, int>>& ignorePairs) {
  for (auto& m : matrix_) m = 0xFFFF;
  for (auto [a, b] : ignorePairs) ignoreLayerCollision(a, b, true);
  for (auto* c : colliders_) applyFilter(c);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 15 || b < 0 || b > 15) {
    owner_.error("layer collision " + std::to_string(a) + " / " + std::to_string(b) +
                 ": physics layers are 0 to 15; ignored");
    return;
  }
  if (ignore) {
    matrix_[a] &= static_cast<uint16_t>(~(1u << b));
    matrix_[b] &= static_cast<uint16_t>(~(1u << a));
  } else {
    matrix_[a] |= static_cast<uint16_t>(1u << b);
    matrix_[b] |= static_cast<uint16_t>(1u << a);
  }
  for (auto* c : colliders_) applyFilter(c);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 15 || b < 0 || b > 15) return true;
  return (matrix_[a] >> b) & 1u;
}

uint16_t PhysicsWorld::maskFor(int layer) const { return matrix_[std::clamp(layer, 0, 15)]; }

void PhysicsWorld::applyFilter(Collider2D* c) {
  if (!c->fixture_) return;
  int layer = std::clamp(c->entity().layer, 0, 15);
  b2Filter f;
  f.categoryBits = static_cast<uint16_t>(1u << layer);
  f.maskBits = maskFor(layer);
  const b2Filter& old = c->fixture_->GetFilterData();
  // Box2D ends the contacts that no longer pass at its next step.
  if (old.categoryBits != f.categoryBits || old.maskBits != f.maskBits) c->fixture_->SetFilterData(f);
}

void PhysicsWorld::report(Collider2D* c, const std::string& why) {
  if (c->reportedBad_) return;
  c->reportedBad_ = true;
  owner_.error(c->type().name + " on \"" + c->entity().name + "\": " + why + "; the collider is left out");
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

void PhysicsWorld::wakeTouching(b2Body* b) {
  for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  wakeAround(b);
}

namespace {
// Box2D only updates contacts that have an awake body: a sleeper that a static
// shape appears on (or moves onto) would never notice it.
void wakeAroundFixture(b2World& w, b2Fixture* f) {
  struct Q final : b2QueryCallback {
    bool ReportFixture(b2Fixture* x) override {
      if (x->GetBody()->GetType() != b2_staticBody) x->GetBody()->SetAwake(true);
      return true;
    }
  } q;
  for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) w.QueryAABB(&q, f->GetAABB(i));
}
}  // namespace

void PhysicsWorld::wakeAround(b2Body* b) {
  if (!b->IsEnabled()) return;  // no proxies, no boxes
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) wakeAroundFixture(*world_, f);
}

void PhysicsWorld::wakeContactsOf(b2Fixture* f) {
  for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next)
    if (ce->contact->GetFixtureA() == f || ce->contact->GetFixtureB() == f) {
      ce->contact->GetFixtureA()->GetBody()->SetAwake(true);
      ce->contact->GetFixtureB()->GetBody()->SetAwake(true);
    }
}

void PhysicsWorld::createBody(Rigidbody2D* rb) {
  refreshPose(rb);
  Pose pose{rb->posePos_, rb->poseX_, rb->poseY_};
  if (!finite(pose.p) || !finite(pose.x) || !finite(pose.y)) {
    owner_.error("Rigidbody2D on \"" + rb->entity().name + "\": its position is not a number; the body starts at 0, 0");
    pose = {{0, 0}, {1, 0}, {0, 1}};
  }
  Vec2 u = bodyAxis(pose.x, pose.y);
  b2BodyDef def;
  def.type = toB2Type(rb->bodyType);
  def.position = toB2(pose.p);
  def.angle = std::atan2(u.y, u.x);
  def.gravityScale = finite(rb->gravityScale) ? rb->gravityScale : 1.0f;
  // Box2D asserts on negative damping.
  def.linearDamping = finite(rb->linearDrag) ? std::max(0.0f, rb->linearDrag) : 0.0f;
  def.angularDamping = finite(rb->angularDrag) ? std::max(0.0f, rb->angularDrag) : 0.0f;
  def.fixedRotation = rb->freezeRotation;
  def.bullet = rb->bullet;
  rb->body_ = world_->CreateBody(&def);
  noteApplied(rb);
  rb->syncedStamp_ = rb->entity().worldTransformStamp();
  rb->syncedAngle_ = def.angle;
  rb->prev_ = rb->cur_ = pose.p;
  rb->hasPrev_ = false;
  rb->index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
  applyMass(rb);
}

void PhysicsWorld::enableBody(Rigidbody2D* rb, bool on) {
  if (!rb->body_) return;
  rb->body_->SetEnabled(on);
  if (on && rb->body_->GetType() != b2_staticBody && !rb->body_->IsAwake()) anyAsleep_ = true;
  if (on && rb->index_ < 0) {
    rb->index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
  } else if (!on && rb->index_ >= 0) {
    bodies_[rb->index_] = bodies_.back();
    bodies_[rb->index_]->index_ = rb->index_;
    bodies_.pop_back();
    rb->index_ = -1;
  }
}

void PhysicsWorld::beginTeardown() {
  tearingDown_ = true;
  world_->SetContactListener(nullptr);
}

void PhysicsWorld::destroyBody(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b) return;
  if (tearingDown_) {
    enableBody(rb, false);
    rb->body_ = nullptr;
    return;
  }
  enableBody(rb, false);
  rb->body_ = nullptr;
  // Colliders on this body move to the next body up, or a static body of their own, at the next step.
  auto release = [&](Collider2D* c) {
    if (c->body_ != rb) return;
    c->fixture_ = nullptr;  // goes with the body
    c->body_ = nullptr;
    c->built_ = false;
  };
  for (auto* c : colliders_) release(c);
  for (auto* c : doomed_) release(c);
  // Box2D ends the body's contacts here; their exits go out with the next delivery.
  world_->DestroyBody(b);
  ++fixtureEpoch_;
}

void PhysicsWorld::applyMass(Rigidbody2D* rb) {
  if (!rb->body_ || rb->body_->GetType() != b2_dynamicBody) return;
  b2Body* b = rb->body_;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float m = rb->mass > 0 && finite(rb->mass) ? rb->mass : 1.0f;
  // Keep the shapes' centre and scale their rotational inertia to the mass. Box2D
  // subtracts m * |c|^2 again and asserts on what is left, so keep that clearly positive.
  float c2 = b2Dot(md.center, md.center);
  float ic = md.mass > 0 ? (md.I - md.mass * c2) * (m / md.mass) : 0.0f;
  ic = std::max(ic, 1e-4f * m * (1.0f + c2));
  md.mass = m;
  md.I = ic + m * c2;
  b->SetMassData(&md);
}

void PhysicsWorld::attach(Collider2D* c) {
  if (c->doomed_) return;
  if (!c->id_) {
    c->id_ = nextId_++;
    byId_.add(c->id_, c);
  }
  if (c->index_ < 0) {
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
  }
  // A body's onEnable builds the colliders beside it before their own onEnable runs; building again from the
  // same fields and transform would only destroy and recreate an identical fixture (and costs a broad-phase scan).
  if (c->built_ && c->fixture_ && !c->doomed_ && c->body_ == bodyFor(&c->entity()) &&
      c->fixture_->GetBody() == (c->body_ ? c->body_->body_ : c->ownBody_) &&
      c->isTrigger == c->builtTrigger_ && c->offset == c->builtOffset_ && c->friction == c->builtFriction_ &&
      c->bounciness == c->builtBounciness_ && c->density == c->builtDensity_ && c->entity().layer == c->builtLayer_ &&
      !c->shapeChanged()) {
    uint64_t stamp = c->body_ ? stampBelow(&c->entity(), &c->body_->entity()) : c->entity().worldTransformStamp();
    if (stamp == c->frameStamp_) return;
  }
  if (batchDepth_ > 0 && !c->fixture_) {
    c->built_ = false;  // a step before the batch closes builds it too
    if (!c->pending_) {
      c->pending_ = true;
      pending_.push_back(c);
    }
    return;
  }
  buildFixture(c, false);
}

void PhysicsWorld::unpend(Collider2D* c) {
  if (!c->pending_) return;
  c->pending_ = false;
  auto it = std::find(pending_.begin(), pending_.end(), c);
  if (it != pending_.end()) pending_.erase(it);
}

// Box2D moves the centre of mass with the body's velocity as it goes (v += w x dc). With no turn and no
// negative zero in the velocity that changes nothing, so the mass may be worked out once at the end.
void PhysicsWorld::noteApplied(Rigidbody2D* rb) {
  rb->applied_ = {rb->bodyType, rb->gravityScale, rb->mass, rb->linearDrag, rb->angularDrag, rb->freezeRotation,
                  rb->bullet};
}

bool PhysicsWorld::massCanWait(const b2Body* b) {
  const b2Vec2& v = b->GetLinearVelocity();
  return b->GetAngularVelocity() == 0 && !std::signbit(v.x) && !std::signbit(v.y);
}

void PhysicsWorld::placeBare(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b || b->GetFixtureList() || rb->entity().worldTransformStamp() == rb->syncedStamp_) return;
  refreshPose(rb);
  if (!finite(rb->posePos_) || !finite(rb->poseX_) || !finite(rb->poseY_)) return;  // the step reports it
  Vec2 u = bodyAxis(rb->poseX_, rb->poseY_);
  float angle = std::atan2(u.y, u.x);
  b->SetTransform(toB2(rb->posePos_), angle);
  rb->syncedStamp_ = rb->entity().worldTransformStamp();
  rb->syncedAngle_ = angle;
  rb->prev_ = rb->cur_ = rb->posePos_;
}

void PhysicsWorld::endBatch() {
  if (batchDepth_ <= 0 || --batchDepth_ > 0) return;
  // Building may enable nothing new, but take the list first all the same.
  std::vector<Collider2D*> list;
  list.swap(pending_);
  batching_ = true;
  // The colliders and entities of a new level are mostly out of the cache: ask for the next ones while Box2D
  // inserts this one (a collider, then its entity, then what bodyFor reads of it).
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Collider2D* c = list[i];
    if (i + 3 < n) warm(list[i + 3], sizeof(BoxCollider2D));
    if (i + 2 < n) warm(&list[i + 2]->entity(), sizeof(Entity));
    if (i + 1 < n) {
      const Entity& e = list[i + 1]->entity();
      if (!e.components().empty()) warm(e.components().data(), e.components().size() * sizeof(void*));
      for (auto& comp : e.components()) __builtin_prefetch(comp.get());
      if (e.parent()) warm(e.parent(), sizeof(Entity));
    }
    if (!c->pending_) continue;
    c->pending_ = false;
    if (c->index_ < 0 || c->doomed_ || c->fixture_) continue;
    c->built_ = false;
    if (!on(c)) {
      dropOwnBody(c);
      c->body_ = nullptr;
      continue;
    }
    Rigidbody2D* rb = bodyFor(&c->entity());
    // A body moved since it was made (a copy placed after instantiating) goes there before it has fixtures:
    // moving it afterwards would move every proxy in the broad phase.
    if (rb) placeBare(rb);
    buildOn(c, rb, false);
  }
  batching_ = false;
  for (const DensityLater& d : densityLater_) d.fixture->SetDensity(d.density);
  densityLater_.clear();
  for (Rigidbody2D* rb : massLater_) {
    rb->massLater_ = false;
    applyMass(rb);
  }
  massLater_.clear();
}

void PhysicsWorld::detach(Collider2D* c, bool forget) {
  unpend(c);
  if (tearingDown_) {
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
  }
  if (c->fixture_) {
    b2Body* b = c->fixture_->GetBody();
    // Box2D ends this fixture's contacts now; the exits go out with the next delivery.
    b->DestroyFixture(c->fixture_);
    ++fixtureEpoch_;
    c->fixture_ = nullptr;
    if (c->body_ && c->body_->body_ == b) applyMass(c->body_);
  }
  if (c->ownBody_) {
    world_->DestroyBody(c->ownBody_);
    ++fixtureEpoch_;
    c->ownBody_ = nullptr;
  }
  c->body_ = nullptr;
  c->built_ = false;
  if (c->index_ >= 0) {
    colliders_[c->index_] = colliders_.back();
    colliders_[c->index_]->index_ = c->index_;
    colliders_.pop_back();
    c->index_ = -1;
  }
  if (forget && !c->doomed_) {
    c->doomed_ = true;
    // Kept by id until the end of the frame, so the other side can still hear the exit.
    if (c->id_) doomed_.push_back(c);
  }
}

void PhysicsWorld::reattachColliders(Entity* e) {
  // A body that appears over colliders takes them over. Inactive entities are skipped with their children.
  if (!e->activeInHierarchy()) return;
  std::vector<Collider2D*>& found = reattachScratch_;
  const size_t from = found.size();  // attach runs no game code, but keep nested calls apart anyway
  auto collect = [&found](auto& self, Entity* x) -> void {
    for (auto& comp : x->components())
      if (!comp->destroyed())
        if (Collider2D* c = asCollider(comp.get())) found.push_back(c);
    for (Entity* ch : x->children())
      if (ch->activeInHierarchy()) self(self, ch);
  };
  collect(collect, e);
  for (size_t i = from; i < found.size(); ++i) {
    Collider2D* c = found[i];
    if (c->pending_) continue;  // built when the batch closes, on whatever body it belongs to then
    if (c->isActiveAndEnabled() && (!c->built_ || bodyFor(&c->entity()) != c->body_)) {
      detach(c, false);
      attach(c);
    }
  }
  found.resize(from);
}

void PhysicsWorld::refreshPose(Rigidbody2D* rb) {
  uint64_t stamp = rb->entity().worldTransformStamp();
  if (stamp == rb->poseStamp_) return;
  Pose p = poseOf(rb->entity());
  rb->posePos_ = p.p;
  rb->poseX_ = p.x;
  rb->poseY_ = p.y;
  rb->mirrored_ = cross(p.x, p.y) < 0;
  rb->poseStamp_ = stamp;
}

void PhysicsWorld::computeFrame(Collider2D* c, Collider2D::Frame& f, uint64_t& stamp) {
  Entity& ce = c->entity();
  Rigidbody2D* rb = c->body_;
  if (!rb) {
    // Own static body: it stands at the entity's origin, unrotated.
    stamp = ce.worldTransformStamp();
    Pose cp = poseOf(ce);
    f = {{0, 0}, cp.x, cp.y};
    c->ownPos_ = cp.p;
    return;
  }
  Entity* be = &rb->entity();
  stamp = stampBelow(&ce, be);
  refreshPose(rb);
  Pose cp = &ce == be ? Pose{rb->posePos_, rb->poseX_, rb->poseY_} : poseOf(ce);
  Vec2 u = bodyAxis(rb->poseX_, rb->poseY_);
  auto toBody = [u](Vec2 v) { return Vec2{u.x * v.x + u.y * v.y, -u.y * v.x + u.x * v.y}; };
  f = {toBody(cp.p - rb->posePos_), toBody(cp.x), toBody(cp.y)};
}

void PhysicsWorld::dropOwnBody(Collider2D* c) {
  if (!c->ownBody_) return;
  if (tearingDown_) {
    c->ownBody_ = nullptr;
    return;
  }
  world_->DestroyBody(c->ownBody_);
  ++fixtureEpoch_;
  c->ownBody_ = nullptr;
}

bool PhysicsWorld::buildFixture(Collider2D* c, bool reportErrors) {
  if (c->fixture_) {
    b2Body* old = c->fixture_->GetBody();
    // Sleeping bodies in touch would not see the new fixture (and report an exit).
    wakeContactsOf(c->fixture_);
    old->DestroyFixture(c->fixture_);
    ++fixtureEpoch_;
    c->fixture_ = nullptr;
    if (c->body_ && c->body_->body_ == old && c->body_->body_->GetType() == b2_dynamicBody) applyMass(c->body_);
  }
  c->built_ = false;
  if (c->doomed_ || !on(c)) {
    dropOwnBody(c);
    c->body_ = nullptr;
    return false;
  }
  return buildOn(c, bodyFor(&c->entity()), reportErrors);
}

bool PhysicsWorld::buildOn(Collider2D* c, Rigidbody2D* rb, bool reportErrors) {
  Entity& ce = c->entity();
  c->body_ = rb;
  if (rb) dropOwnBody(c);
  if (rb && !rb->body_) return false;  // the body's onEnable attaches us

  // Remember what this build is made from; a change rebuilds.
  computeFrame(c, c->frame_, c->frameStamp_);
  c->builtOffset_ = c->offset;
  c->builtTrigger_ = c->isTrigger;
  c->builtFriction_ = c->friction;
  c->builtBounciness_ = c->bounciness;
  c->builtDensity_ = c->density;
  c->builtLayer_ = ce.layer;
  c->rememberShape();
  c->built_ = true;

  // Boxes, most colliders of a level, skip the outline: a box is always convex.
  auto* box = &c->type() == &BoxCollider2D::staticType() ? static_cast<BoxCollider2D*>(c) : nullptr;
  if (box && !(box->size.x >= Collider2D::kMinSize && box->size.y >= Collider2D::kMinSize && finite(box->size) &&
               finite(box->offset)))
    box = nullptr;  // the outline's checks say why
  Collider2D::LocalShape ls;
  std::string why;
  bool good = box || c->localShape(ls, why);
  if (good && (!finite(c->frame_.o) || !finite(c->frame_.x) || !finite(c->frame_.y) || (!rb && !finite(c->ownPos_)))) {
    good = false;
    why = "its entity's position, rotation or scale is not a number";
  }
  if (!good) {
    dropOwnBody(c);
    if (reportErrors)
      report(c, why);
    else
      c->built_ = false;  // the next step looks again, with the fields code has set by then
    return false;
  }
  if (reportErrors && (ce.layer < 0 || ce.layer > 15))
    owner_.error(c->type().name + " on \"" + ce.name + "\": layer " + std::to_string(ce.layer) +
                 " is outside the physics layers 0 to 15; it collides as layer " +
                 std::to_string(std::clamp(ce.layer, 0, 15)));

  const Collider2D::Frame f = c->frame_;
  auto toBody = [&f](Vec2 p) { return f.o + f.x * p.x + f.y * p.y; };
  bool mirrored = cross(f.x, f.y) < 0;

  // Below, a shape that the transform squeezed too small for Box2D (scale 0 is
  // how things are hidden) simply gets no fixture.
  b2PolygonShape poly;
  b2CircleShape circle;
  std::optional<b2ChainShape> chain;  // only made for chains: its destructor is not inline
  b2EdgeShape edge;
  const b2Shape* shape = nullptr;
  if (box) {
    // A box stays a rectangle unless the transform shears it; then it goes as the polygon it has become.
    const Vec2 h = box->size * 0.5f, ax = f.x * h.x, ay = f.y * h.y;
    const float lx = ax.length(), ly = ay.length();
    if (std::fabs(ax.x * ay.x + ax.y * ay.y) > 1e-6f * lx * ly) {
      c->localShape(ls, why);
      box = nullptr;
    } else {
      const Vec2 centre = toBody(box->offset);
      // Too small for Box2D (corners under its linear slop apart, or no area): no fixture, as for polygons.
      if (!(2 * lx >= b2_linearSlop && 2 * ly >= b2_linearSlop && 4 * lx * ly >= 1e-6f) || !finite(lx) ||
          !finite(ly) || !finite(centre)) {
        dropOwnBody(c);
        return false;
      }
      // Axis-aligned boxes (nearly all) exactly, without a rotation's rounding.
      if (ax.y == 0 && ay.x == 0)
        setUprightBox(poly, lx, ly, toB2(centre));
      else if (ax.x == 0 && ay.y == 0)
        setUprightBox(poly, ly, lx, toB2(centre));
      else
        poly.SetAsBox(lx, ly, toB2(centre), std::atan2(ax.y, ax.x));
      shape = &poly;
    }
  }
  if (shape) {
  } else if (ls.kind == Collider2D::ShapeKind::Polygon) {
    std::vector<Vec2> pts;
    for (auto p : ls.points) pts.push_back(toBody(p));
    if (!checkConvex(pts, b2_linearSlop, 1e-6f, why)) {
      dropOwnBody(c);
      return false;
    }
    b2Vec2 bv[b2_maxPolygonVertices];
    for (size_t i = 0; i < pts.size(); ++i) bv[i] = toB2(pts[i]);
    poly.Set(bv, static_cast<int32>(pts.size()));
    shape = &poly;
  } else if (ls.kind == Collider2D::ShapeKind::Circle) {
    float r = ls.radius * std::max(f.x.length(), f.y.length());
    if (!(r >= b2_linearSlop)) {
      dropOwnBody(c);
      return false;
    }
    circle.m_p = toB2(toBody(ls.center));
    circle.m_radius = r;
    shape = &circle;
  } else {
    std::vector<Vec2> pts;
    for (auto p : ls.points) pts.push_back(toBody(p));
    // Box2D asserts on chain points closer than its linear slop.
    if (!checkChain(pts, ls.loop, 1.5f * b2_linearSlop, why)) {
      dropOwnBody(c);
      return false;
    }
    std::vector<b2Vec2> bv;
    if (ls.loop) {
      // The solid stays on the left of the edges when mirrored.
      if (mirrored) std::reverse(pts.begin(), pts.end());
      for (auto p : pts) bv.push_back(toB2(p));
      chain.emplace().CreateLoop(bv.data(), static_cast<int32>(bv.size()));
      shape = &*chain;
    } else if (pts.size() == 2) {
      edge.SetTwoSided(toB2(pts[0]), toB2(pts[1]));
      shape = &edge;
    } else {
      // Box2D's chains are one-sided; an open line is solid from both sides, so
      // it runs there and back as a loop (smooth along its length, unlike edges).
      for (auto p : pts) bv.push_back(toB2(p));
      for (size_t i = pts.size() - 2; i >= 1; --i) bv.push_back(toB2(pts[i]));
      chain.emplace().CreateLoop(bv.data(), static_cast<int32>(bv.size()));
      shape = &*chain;
    }
  }

  b2Body* body = nullptr;
  if (rb) {
    body = rb->body_;
  } else {
    if (!c->ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = toB2(c->ownPos_);
      c->ownBody_ = world_->CreateBody(&def);
    } else if (!(fromB2(c->ownBody_->GetPosition()) == c->ownPos_) || c->ownBody_->GetAngle() != 0) {
      c->ownBody_->SetTransform(toB2(c->ownPos_), 0);
    }
    body = c->ownBody_;
  }

  int layer = std::clamp(ce.layer, 0, 15);
  b2FixtureDef fd;
  fd.shape = shape;
  fd.isSensor = c->isTrigger;
  fd.friction = finite(c->friction) ? std::max(0.0f, c->friction) : 0.0f;
  fd.restitution = finite(c->bounciness) ? std::max(0.0f, c->bounciness) : 0.0f;
  fd.density = finite(c->density) ? std::max(0.0f, c->density) : 0.0f;
  fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
  fd.filter.maskBits = maskFor(layer);
  fd.userData.pointer = static_cast<uintptr_t>(c->id_);
  // In a batch, a dynamic body's mass is worked out once after its last fixture (endBatch) instead of after
  // each: Box2D sums every fixture again on each. The fixture is made without density (which is all Box2D
  // looks at to redo the mass) and gets it back before that.
  const bool massLater =
      rb && batching_ && (rb->massLater_ || (body->GetType() == b2_dynamicBody && massCanWait(body)));
  const float density = fd.density;
  if (massLater) fd.density = 0;
  c->fixture_ = body->CreateFixture(&fd);
  c->reportedBad_ = false;
  if (massLater) {
    if (density > 0) densityLater_.push_back({c->fixture_, density});
    if (!rb->massLater_) {
      rb->massLater_ = true;
      massLater_.push_back(rb);
    }
  } else if (rb) {
    applyMass(rb);
  }
  // Only the new fixture can have appeared on a sleeper; the body's older fixtures woke theirs when built
  // (querying them all again made building a body of many chains quadratic).
  if (body->GetType() == b2_staticBody) {
    if (anyAsleep_ && body->IsEnabled()) wakeAroundFixture(*world_, c->fixture_);
  } else {
    body->SetAwake(true);
  }
  return true;
}

void PhysicsWorld::syncBodies() {
  kinematic_.clear();
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->bodyType == BodyType::Kinematic) kinematic_.push_back(rb);
    uint64_t stamp = rb->entity().worldTransformStamp();
    if (stamp != rb->syncedStamp_) {
      // Code changed the transform: the body follows at once, its colliders look again.
      rb->syncedStamp_ = stamp;
      rb->reshapedStep_ = stepCount_;
      refreshPose(rb);
      Vec2 u = bodyAxis(rb->poseX_, rb->poseY_);
      const b2Transform& xf = b->GetTransform();
      // (A child entity reads back its position with rounding; world positions run to hundreds.)
      bool moved = !near(rb->posePos_, fromB2(xf.p), 1e-6f) || !near(u, {xf.q.c, xf.q.s});
      if (moved && (!finite(rb->posePos_) || !finite(rb->poseX_) || !finite(rb->poseY_))) {
        if (!rb->reportedBad_)
          owner_.error("Rigidbody2D on \"" + rb->entity().name + "\": its position is not a number; the body stays");
        rb->reportedBad_ = true;
      } else if (moved) {
        float angle = std::atan2(u.y, u.x);
        b->SetTransform(toB2(rb->posePos_), angle);
        if (b->GetType() == b2_staticBody)
          wakeTouching(b);
        else
          b->SetAwake(true);
        rb->syncedAngle_ = angle;
        rb->prev_ = rb->cur_ = rb->posePos_;
        rb->reportedBad_ = false;
      }
    }
    // Fields set directly take effect here.
    const Rigidbody2D::Applied& a = rb->applied_;
    if (a.type == rb->bodyType && a.gravityScale == rb->gravityScale && a.mass == rb->mass &&
        a.linearDrag == rb->linearDrag && a.angularDrag == rb->angularDrag && a.freezeRotation == rb->freezeRotation &&
        a.bullet == rb->bullet)
      continue;
    if (b->GetType() != toB2Type(rb->bodyType)) rb->setBodyType(rb->bodyType);
    if (b->GetGravityScale() != rb->gravityScale && finite(rb->gravityScale)) {
      b->SetGravityScale(rb->gravityScale);
      b->SetAwake(true);
    }
    float drag = finite(rb->linearDrag) ? std::max(0.0f, rb->linearDrag) : 0.0f;
    if (b->GetLinearDamping() != drag) b->SetLinearDamping(drag);
    float adrag = finite(rb->angularDrag) ? std::max(0.0f, rb->angularDrag) : 0.0f;
    if (b->GetAngularDamping() != adrag) b->SetAngularDamping(adrag);
    if (b->IsFixedRotation() != rb->freezeRotation) b->SetFixedRotation(rb->freezeRotation);  // resets the mass
    if (b->IsBullet() != rb->bullet) b->SetBullet(rb->bullet);
    if (a.mass != rb->mass || a.freezeRotation != rb->freezeRotation || a.type != rb->bodyType) applyMass(rb);
    noteApplied(rb);
  }
}

void PhysicsWorld::syncColliders() {
  size_t n = colliders_.size();
  for (size_t i = 0; i < n && i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (!c->built_) {
      buildFixture(c, true);
      continue;
    }
    Rigidbody2D* rb = c->body_;
    if (rb && rb->index_ < 0) continue;  // out with its disabled body
    if (c->isTrigger != c->builtTrigger_ || !(c->offset == c->builtOffset_) || c->friction != c->builtFriction_ ||
        c->bounciness != c->builtBounciness_ || c->density != c->builtDensity_ || c->shapeChanged()) {
      buildFixture(c, true);
      continue;
    }
    if (c->entity().layer != c->builtLayer_) {
      c->builtLayer_ = c->entity().layer;
      applyFilter(c);
    }
    // The transform only needs a look when a stamp says something was set.
    bool look = rb ? rb->reshapedStep_ == stepCount_ || stampBelow(&c->entity(), &rb->entity()) != c->frameStamp_
                   : c->entity().worldTransformStamp() != c->frameStamp_;
    if (!look) continue;
    Vec2 ownPos = c->ownPos_;
    Collider2D::Frame f;
    uint64_t stamp = 0;
    computeFrame(c, f, stamp);
    if (!near(f.o, c->frame_.o) || !near(f.x, c->frame_.x) || !near(f.y, c->frame_.y)) {
      buildFixture(c, true);
      continue;
    }
    c->frameStamp_ = stamp;
    if (!rb && c->ownBody_ && !(c->ownPos_ == ownPos)) {
      if (finite(c->ownPos_)) {
        c->ownBody_->SetTransform(toB2(c->ownPos_), 0);
        wakeTouching(c->ownBody_);
      } else {
        c->ownPos_ = ownPos;
      }
    }
  }
}

void PhysicsWorld::writeBack() {
  anyAsleep_ = false;
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody) continue;
    if (!b->IsAwake()) anyAsleep_ = true;
    Vec2 bp = fromB2(b->GetPosition());
    float angle = b->GetAngle();
    rb->prev_ = rb->hasPrev_ ? rb->cur_ : bp;
    rb->hasPrev_ = true;
    bool moved = !(bp == rb->cur_);
    bool turned = !rb->freezeRotation && angle != rb->syncedAngle_;
    rb->cur_ = bp;
    if (!moved && !turned) continue;  // resting or asleep: the entity is where the body is
    Entity& e = rb->entity();
    if (moved) {
      if (e.parent())
        e.setPosition({bp.x, bp.y, e.position().z});
      else
        e.setLocalPosition({bp.x, bp.y, e.localPosition().z});
    }
    if (turned) {
      // A turn about the view axis, kept mirrored when the entity is.
      float h = angle * 0.5f;
      e.setRotation(rb->mirrored_ ? Quat{-std::sin(h), std::cos(h), 0, 0} : Quat{0, 0, std::sin(h), std::cos(h)});
      rb->syncedAngle_ = angle;
    }
    rb->syncedStamp_ = e.worldTransformStamp();  // our own change, not code's
  }
}

void PhysicsWorld::step(float dt) {
  ++stepCount_;
  syncBodies();
  syncColliders();
  world_->Step(dt, 8, 3);
  writeBack();
  kinematicOverlaps();
  collectDeliveries();
  eventsLastStep_ = static_cast<int>(out_.size());
  send(out_);
}

// ---------------------------------------------------------------- the contract, on the world behind it

Physics2D::Physics2D(World& w) : impl_(std::make_unique<PhysicsWorld>(w)) {}
Physics2D::~Physics2D() = default;
void Physics2D::setGravity(Vec2 g) { impl_->setGravity(g); }
Vec2 Physics2D::gravity() const { return impl_->gravity(); }
void Physics2D::setCollisionMatrix(const std::vector<std::pair<int, int>>& ignorePairs) {
  impl_->setCollisionMatrix(ignorePairs);
}
void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) { impl_->ignoreLayerCollision(a, b, ignore); }
bool Physics2D::layersCollide(int a, int b) const { return impl_->layersCollide(a, b); }
void Physics2D::step(float dt) { impl_->step(dt); }
void Physics2D::flushDestroyed() { impl_->flushDestroyed(); }
void Physics2D::beginTeardown() { impl_->beginTeardown(); }
RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask, bool triggers) {
  return impl_->raycast(origin, dir, distance, layerMask, triggers);
}
std::vector<Collider2D*> Physics2D::overlapBox(Vec2 center, Vec2 size, uint32_t layerMask, bool triggers) {
  return impl_->overlapBox(center, size, layerMask, triggers);
}
Collider2D* Physics2D::overlapPoint(Vec2 p, uint32_t layerMask, bool triggers) {
  return impl_->overlapPoint(p, layerMask, triggers);
}
int Physics2D::bodyCount() const { return impl_->bodyCount(); }
int Physics2D::contactEventsLastStep() const { return impl_->contactEventsLastStep(); }
void Physics2D::beginBatch() { impl_->beginBatch(); }
void Physics2D::endBatch() { impl_->endBatch(); }

}  // namespace leap
