/*
 * Keeps a Box2D world in line with entities and turns its contacts into component callbacks. An
 * enabled collider owns one fixture, placed on the nearest active Rigidbody2D at or above its
 * entity, or else on a static body of its own. A step pushes entity and field changes into Box2D,
 * simulates, writes poses back, looks for the sensor overlaps Box2D leaves out, and finally
 * delivers events. Fixtures and events carry collider ids instead of pointers, so a collider that
 * has gone is simply not found. Removed entries in the body and collider lists become null, so
 * every loop over them must skip nulls.
 */
#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace leap {

LEAP_COMPONENT(Rigidbody2D)
LEAP_COMPONENT(BoxCollider2D)
LEAP_COMPONENT(CircleCollider2D)
LEAP_COMPONENT(PolygonCollider2D)
LEAP_COMPONENT(ChainCollider2D)

namespace {
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
Physics2D& physicsOf(const Component& c) { return c.world().physics(); }
}  // namespace

// Records Box2D's contact begin and end; the world delivers them after the step.
struct Physics2D::Listener final : public b2ContactListener {
  Physics2D* p;
  explicit Listener(Physics2D* owner) : p(owner) {}
  void record(b2Contact* contact, Event::Kind kind) {
    auto* fa = contact->GetFixtureA();
    auto* fb = contact->GetFixtureB();
    uint64_t a = fa->GetUserData().pointer, b = fb->GetUserData().pointer;
    // destroyBody sets the ids of a body's fixtures to 0, so the contacts ended by that
    // destruction leave no event.
    if (!a || !b) return;
    Event ev{kind, a, b, {}, {}, 0, fa->IsSensor() || fb->IsSensor()};
    // Geometry is recorded just for solid contacts that begin; sensor and end events keep zero
    // normal, point and count.
    if (kind == Event::Begin && !ev.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      ev.normal = fromB2(wm.normal);  // from A to B
      ev.points = contact->GetManifold()->pointCount;
      // Of a manifold with two points the first is kept, while the count still says 2.
      if (ev.points > 0) ev.point = fromB2(wm.points[0]);
    }
    p->events_.push_back(ev);
  }
  void BeginContact(b2Contact* c) override { record(c, Event::Begin); }
  void EndContact(b2Contact* c) override { record(c, Event::End); }
};

// ---------------------------------------------------------------- colliders

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_; }

// A chain has one child shape per edge, so all child boxes are merged. Without a fixture the
// result is the default Bounds. The boxes follow the Box2D body, so an entity moved by code shows
// here after the next sync.
Bounds Collider2D::bounds() const {
  if (!fixture_) return {};
  b2AABB box = fixture_->GetAABB(0);
  for (int i = 1; i < fixture_->GetShape()->GetChildCount(); ++i) box.Combine(fixture_->GetAABB(i));
  return {fromB2(box.lowerBound), fromB2(box.upperBound)};
}

// Disabling drops the fixture but keeps the id and list slot, so enabling again reuses them;
// destruction gives up both.
void Collider2D::onEnable() { physicsOf(*this).attach(this); }
void Collider2D::onDisable() { physicsOf(*this).detach(this, false); }
void Collider2D::onDestroy() { physicsOf(*this).detach(this, true); }

bool BoxCollider2D::localShape(LocalShape& out, std::string& why) const {
  // Written as a negated >= so that a NaN size is refused too, since comparisons with NaN are
  // false.
  if (!(size.x >= kMinSize && size.y >= kMinSize)) {
    why = "box size " + std::to_string(size.x) + " x " + std::to_string(size.y) + " is too small";
    return false;
  }
  Vec2 h = size * 0.5f;
  out.kind = ShapeKind::Polygon;
  // The corners run counterclockwise from the lower left: size 2 x 1 at offset 0 gives (-1,-0.5),
  // (1,-0.5), (1,0.5), (-1,0.5).
  out.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                offset + Vec2{-h.x, h.y}};
  return true;
}

bool CircleCollider2D::localShape(LocalShape& out, std::string& why) const {
  if (!(radius >= kMinSize)) {
    why = "circle radius " + std::to_string(radius) + " is too small";
    return false;
  }
  out.kind = ShapeKind::Circle;
  out.center = offset;
  out.radius = radius;
  return true;
}

// Used twice per polygon: on the collider's own points, and again in buildFixture once scale has
// been applied, because scaling can flatten a valid shape.
static bool convexAndSized(const std::vector<Vec2>& pts, std::string& why) {
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) {
    why = "a polygon needs 3 to 8 points, has " + std::to_string(pts.size());
    return false;
  }
  float area = 0;
  int sign = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
    // The shoelace sum gives twice the signed area: a unit square adds up to 2 or -2 depending on
    // its winding, hence the halving and fabs below.
    area += a.x * b.y - b.x * a.y;
    float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    // The cross product is near zero for three points in a line, and also for a repeated point,
    // which is refused with the same message.
    int s = cross > 1e-7f ? 1 : (cross < -1e-7f ? -1 : 0);
    if (s == 0) {
      why = "polygon has three points in a line";
      return false;
    }
    // The first corner sets the expected turn, so both clockwise and counterclockwise polygons
    // pass.
    if (sign == 0) sign = s;
    if (s != sign) {
      why = "polygon is not convex";
      return false;
    }
  }
  if (std::fabs(area) * 0.5f < Collider2D::kMinSize * Collider2D::kMinSize) {
    why = "polygon has no area";
    return false;
  }
  return true;
}

bool PolygonCollider2D::localShape(LocalShape& out, std::string& why) const {
  out.kind = ShapeKind::Polygon;
  out.points.clear();
  for (auto p : points) out.points.push_back(p + offset);
  return convexAndSized(out.points, why);
}

// Checks just the number of points; buildFixture counts again after merging points that end up too
// close together.
bool ChainCollider2D::localShape(LocalShape& out, std::string& why) const {
  out.kind = ShapeKind::Chain;
  out.loop = loop;
  out.points.clear();
  for (auto p : points) out.points.push_back(p + offset);
  size_t need = loop ? 3 : 2;
  if (out.points.size() < need) {
    why = "a chain needs at least " + std::to_string(need) + " points";
    return false;
  }
  return true;
}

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

// The body is made at the first enable and kept from then on. Colliders are moved after it exists,
// because buildFixture gives up on a rigidbody that has no Box2D body.
void Rigidbody2D::onEnable() {
  auto& p = physicsOf(*this);
  if (!body_) p.createBody(this);
  else body_->SetEnabled(true);
  p.reattachColliders(&entity());
}
// The body keeps its fixtures and velocity for the next enable, but Box2D ends its contacts now.
void Rigidbody2D::onDisable() {
  if (body_) body_->SetEnabled(false);
}
void Rigidbody2D::onDestroy() { physicsOf(*this).destroyBody(this); }

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }
void Rigidbody2D::setVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(toB2(v));
}
// Angles are degrees on this side and radians in Box2D; both accessors convert.
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0; }
void Rigidbody2D::setAngularVelocity(float d) {
  if (body_) body_->SetAngularVelocity(d * kDeg2Rad);
}
// Changes the velocity at once by impulse / mass: 6 on a mass of 3 adds 2. The true flag wakes a
// sleeping body.
void Rigidbody2D::addImpulse(Vec2 i) {
  if (body_) body_->ApplyLinearImpulseToCenter(toB2(i), true);
}
// Acts over the next step only, so a steady push must be repeated: force 60 on mass 1 over a 1/60
// s step adds 1 to the velocity.
void Rigidbody2D::addForce(Vec2 f) {
  if (body_) body_->ApplyForceToCenter(toB2(f), true);
}
void Rigidbody2D::setGravityScale(float g) {
  gravityScale = g;
  if (body_) body_->SetGravityScale(g);
}
void Rigidbody2D::setLinearDrag(float d) {
  linearDrag = d;
  if (body_) body_->SetLinearDamping(d);
}
// Box2D recomputes the mass from the fixtures' densities when the type changes, so a body turned
// dynamic needs applyMass to get its set mass back.
void Rigidbody2D::setBodyType(BodyType t) {
  bodyType = t;
  if (!body_) return;
  body_->SetType(t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody);
  if (t == BodyType::Dynamic) physicsOf(*this).applyMass(this);
  body_->SetAwake(true);
}
void Rigidbody2D::setMass(float m) {
  mass = m;
  physicsOf(*this).applyMass(this);
}
// A teleport: besides moving entity and body it sets both interpolation ends to the target.
// Otherwise a jump from 0 to 10 would be drawn at 5 for alpha 0.5. Recording synced_ stops the
// next sync from treating it as a fresh move.
void Rigidbody2D::setPosition(Vec2 p) {
  Vec3 cur = entity().position();
  entity().setPosition({p.x, p.y, cur.z});
  if (body_) {
    body_->SetTransform(toB2(p), body_->GetAngle());
    synced_ = p;
    prev_ = cur_ = p;
  }
}
Vec2 Rigidbody2D::position() const { return body_ ? fromB2(body_->GetPosition()) : entity().position().xy(); }
// Gives what to add to the current position for drawing: prev 1, cur 2 and alpha 0.25 give 1.25 -
// 2 = -0.75. It is zero until the first writeBack has supplied a previous position.
Vec2 Rigidbody2D::interpolatedOffset(float alpha) const {
  if (!body_ || !hasPrev_ || bodyType == BodyType::Static) return {};
  return lerp(prev_, cur_, alpha) - cur_;
}

// ---------------------------------------------------------------- the physics world

Physics2D::Physics2D(World& w) : owner_(w), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  listener_ = std::make_unique<Listener>(this);
  world_->SetContactListener(listener_.get());
  // One row per layer and one bit per other layer; all bits set means everything collides.
  for (auto& m : matrix_) m = 0xFFFF;
}

Physics2D::~Physics2D() {
  // Components outlive nothing here: the world destroys entities first.
  world_->SetContactListener(nullptr);
}

void Physics2D::setGravity(Vec2 g) { world_->SetGravity(toB2(g)); }
Vec2 Physics2D::gravity() const { return fromB2(world_->GetGravity()); }

// Replaces the whole matrix, so pairs ignored earlier collide again unless they are listed.
void Physics2D::setCollisionMatrix(const std::vector<std::pair<int, int>>& ignorePairs) {
  for (auto& m : matrix_) m = 0xFFFF;
  for (auto [a, b] : ignorePairs) ignoreLayerCollision(a, b, true);
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 15 || b < 0 || b > 15) return;
  if (ignore) {
    // Both rows change so the matrix stays symmetric: for layers 3 and 5, row 3 loses bit 5 (0x20)
    // and row 5 loses bit 3 (0x08).
    matrix_[a] &= static_cast<uint16_t>(~(1u << b));
    matrix_[b] &= static_cast<uint16_t>(~(1u << a));
  } else {
    matrix_[a] |= static_cast<uint16_t>(1u << b);
    matrix_[b] |= static_cast<uint16_t>(1u << a);
  }
  // Existing fixtures pick the new filter up at their next rebuild check.
  for (auto* c : colliders_)
    if (c) c->signature_.clear();
}

bool Physics2D::layersCollide(int a, int b) const {
  // Layers outside the matrix count as colliding, which agrees with the full mask from maskFor.
  if (a < 0 || a > 15 || b < 0 || b > 15) return true;
  return (matrix_[a] >> b) & 1u;
}

uint16_t Physics2D::maskFor(int layer) const { return layer >= 0 && layer < 16 ? matrix_[layer] : 0xFFFF; }

int Physics2D::bodyCount() const { return world_->GetBodyCount(); }

void Physics2D::createBody(Rigidbody2D* rb) {
  Entity& e = rb->entity();
  b2BodyDef def;
  def.type = rb->bodyType == BodyType::Dynamic ? b2_dynamicBody
             : rb->bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
  Vec3 p = e.position();
  def.position = {p.x, p.y};
  def.angle = e.angle2D() * kDeg2Rad;
  def.gravityScale = rb->gravityScale;
  def.linearDamping = rb->linearDrag;
  def.angularDamping = rb->angularDrag;
  def.fixedRotation = rb->freezeRotation;
  def.bullet = rb->bullet;
  rb->body_ = world_->CreateBody(&def);
  // Recording the starting pose as synced keeps the first syncBeforeStep from seeing a move that
  // code never made.
  rb->synced_ = {p.x, p.y};
  rb->syncedAngle_ = e.angle2D();
  rb->prev_ = rb->cur_ = rb->synced_;
  rb->hasPrev_ = false;
  bodies_.push_back(rb);
  applyMass(rb);
}

void Physics2D::destroyBody(Rigidbody2D* rb) {
  // Colliders on this body move to the next body up, or their own static body.
  b2Body* b = rb->body_;
  rb->body_ = nullptr;
  // The slot is nulled instead of erased so that a loop over the list keeps valid positions.
  std::replace(bodies_.begin(), bodies_.end(), rb, static_cast<Rigidbody2D*>(nullptr));
  for (auto* c : colliders_)
    if (c && c->body_ == rb) {
      c->fixture_ = nullptr;  // goes with the body
      c->body_ = nullptr;
      // An empty signature matches no real one, so the next sync rebuilds this collider on
      // whatever bodyFor finds then.
      c->signature_.clear();
    }
  if (b) {
    // This must come before DestroyBody, which ends the contacts at once: the listener drops
    // events whose id is 0.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
    world_->DestroyBody(b);
  }
}

// Box2D derives mass from density, but here the component's mass rules. The reset gets centre and
// inertia from the current fixtures, then inertia is scaled: shapes giving mass 2 and inertia 0.5,
// with a wanted mass of 6, end with inertia 1.5. A mass of zero or less counts as 1.
void Physics2D::applyMass(Rigidbody2D* rb) {
  if (!rb->body_ || rb->body_->GetType() != b2_dynamicBody) return;
  b2MassData md;
  rb->body_->ResetMassData();
  rb->body_->GetMassData(&md);
  float m = rb->mass > 0 ? rb->mass : 1.0f;
  // Keep the shape's centre and scale the rotational inertia with the mass.
  if (md.mass > 0) md.I = md.I * (m / md.mass);
  md.mass = m;
  // With no inertia to scale, as on a body without fixtures, a small one in proportion to the mass
  // stands in.
  if (md.I <= 0) md.I = m * 0.1f;
  rb->body_->SetMassData(&md);
}

// The search starts at the entity itself. A rigidbody that is disabled or inactive is passed over,
// so the next one up gets the collider.
static Rigidbody2D* bodyFor(Entity* e) {
  for (Entity* x = e; x; x = x->parent()) {
    auto* rb = x->getComponent<Rigidbody2D>();
    if (rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

void Physics2D::attach(Collider2D* c) {
  // An id of 0 means not yet registered. Ids count upward and survive disabling, which also gives
  // overlap results their order.
  if (!c->id_) {
    c->id_ = nextId_++;
    byId_[c->id_] = c;
    colliders_.push_back(c);
  }
  buildFixture(c);
}

void Physics2D::detach(Collider2D* c, bool forget) {
  if (c->fixture_) {
    b2Body* b = c->fixture_->GetBody();
    // Box2D reports the end of this fixture's contacts now; they go out after the next step.
    b->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
    // The remaining shapes have another centre and inertia, so the mass data is worked out again.
    if (c->body_) applyMass(c->body_);
  }
  if (c->ownBody_) {
    world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
  }
  c->body_ = nullptr;
  c->signature_.clear();
  // The end events just queued still name this id; with the entry gone, deliver finds no collider
  // for them.
  if (forget && c->id_) {
    byId_.erase(c->id_);
    std::replace(colliders_.begin(), colliders_.end(), c, static_cast<Collider2D*>(nullptr));
  }
}

void Physics2D::reattachColliders(Entity* e) {
  // A body that appears under colliders takes them over.
  std::vector<Collider2D*> cs = e->getComponentsInChildren<Collider2D>(false);
  // Colliders with a nearer body of their own stay there, because bodyFor stops at the first one
  // going up. The detach also removes a static body the collider may have had.
  for (auto* c : cs)
    if (c->isActiveAndEnabled() && bodyFor(&c->entity()) != c->body_) {
      detach(c, false);
      buildFixture(c);
    }
}

// syncBeforeStep compares this list with the stored one and rebuilds on any difference. A new
// property that shapes the fixture must be added here, or changing it will have no effect on a
// live fixture.
std::vector<float> Physics2D::signatureOf(Collider2D* c) const {
  // What the fixture depends on: the shape in the body's frame, flags, layer.
  std::vector<float> s;
  Entity& ce = c->entity();
  Entity* be = c->body_ ? &c->body_->entity() : nullptr;
  // Where the origin and the two unit axes land captures position, rotation, scale and mirroring
  // in one go.
  Vec3 o = ce.transformPoint({0, 0, 0}), ax = ce.transformPoint({1, 0, 0}), ay = ce.transformPoint({0, 1, 0});
  if (be) {
    o = be->inverseTransformPoint(o);
    ax = be->inverseTransformPoint(ax);
    ay = be->inverseTransformPoint(ay);
    // The body's own scale has to be listed separately, as it cancels out of body-local points:
    // scaling the body from 1 to 2 leaves a child at local (1,0) but doubles the fixture.
    Vec3 bs = be->lossyScale();
    bool bm = be->mirroredX();
    s.insert(s.end(), {bs.x, bs.y, bm ? 1.0f : 0.0f});
  } else {
    // Own static body: anchored at the entity, so only the frame's shape matters.
    Vec3 d1 = ax - o, d2 = ay - o;
    // Position is left out on purpose: syncBeforeStep moves the static body instead, without a
    // rebuild.
    ax = d1;
    ay = d2;
    o = {0, 0, 0};
  }
  s.insert(s.end(), {o.x, o.y, ax.x, ax.y, ay.x, ay.y});
  s.push_back(c->isTrigger ? 1.0f : 0.0f);
  s.push_back(static_cast<float>(ce.layer));
  s.push_back(c->offset.x);
  s.push_back(c->offset.y);
  s.push_back(c->friction);
  s.push_back(c->bounciness);
  s.push_back(c->density);
  if (auto* b = dynamic_cast<BoxCollider2D*>(c)) s.insert(s.end(), {b->size.x, b->size.y});
  if (auto* r = dynamic_cast<CircleCollider2D*>(c)) s.push_back(r->radius);
  if (auto* p = dynamic_cast<PolygonCollider2D*>(c)) {
    s.push_back(static_cast<float>(p->points.size()));
    for (auto v : p->points) s.insert(s.end(), {v.x, v.y});
  }
  if (auto* ch = dynamic_cast<ChainCollider2D*>(c)) {
    // The half marks a loop: 4 points give 4.5 closed and 4 open, so switching the flag changes
    // the signature.
    s.push_back(static_cast<float>(ch->points.size()) + (ch->loop ? 0.5f : 0));
    // Chains are ground outlines: their points are fixed once built; the count is enough.
  }
  return s;
}

// Makes the collider's fixture from scratch and returns false when it ends up with none. The old
// fixture goes first, so a collider that fails any check below stays without one.
bool Physics2D::buildFixture(Collider2D* c) {
  if (c->fixture_) {
    c->fixture_->GetBody()->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
  }
  Entity& ce = c->entity();
  if (!c->isActiveAndEnabled()) return false;
  c->body_ = bodyFor(&ce);
  b2Body* body = nullptr;
  Entity* be = nullptr;
  if (c->body_) {
    // A collider that has come under a rigidbody no longer needs its static body.
    if (c->ownBody_) {
      world_->DestroyBody(c->ownBody_);
      c->ownBody_ = nullptr;
    }
    body = c->body_->body_;
    be = &c->body_->entity();
    // Leaving before signature_ is stored keeps a new collider's signature empty, so the next sync
    // tries again.
    if (!body) return false;
  } else {
    Vec3 p = ce.position();
    if (!c->ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = {p.x, p.y};
      c->ownBody_ = world_->CreateBody(&def);
    } else {
      // The static body stays at angle 0; the entity's rotation and scale go into the points
      // through toBody.
      c->ownBody_->SetTransform({p.x, p.y}, 0);
    }
    body = c->ownBody_;
  }
  // Stored before the shape checks, so a shape that fails is not rebuilt each step while nothing
  // about it has changed.
  c->signature_ = signatureOf(c);

  Collider2D::LocalShape ls;
  std::string why;
  if (!c->localShape(ls, why)) {
    // Reported once per collider. With the flag set and no fixture, syncBeforeStep passes it over
    // until it is attached again.
    if (!c->reportedBad_) {
      c->reportedBad_ = true;
      owner_.error(c->type().name + " on \"" + ce.name + "\": " + why + "; the collider is left out");
    }
    return false;
  }
  // Collider-local -> world -> body-local.
  auto toBody = [&](Vec2 lp) -> b2Vec2 {
    Vec3 w = ce.transformPoint({lp.x, lp.y, 0});
    if (be) {
      Vec3 l = be->inverseTransformPoint(w);
      // The body frame carries the body entity's scale and mirror; Box2D only has position and angle.
      Vec3 v = be->transformVector(l);
      // The vector is scaled and turned as in the world, so undoing the body's angle leaves the
      // scaled offset. With scale 2 and 90 degrees, local (1,0) becomes (0,2) and then (2,0).
      float ang = be->angle2D() * kDeg2Rad;
      float cs = std::cos(-ang), sn = std::sin(-ang);
      return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
    }
    Vec3 o = ce.position();
    return {w.x - o.x, w.y - o.y};
  };

  b2FixtureDef fd;
  fd.isSensor = c->isTrigger;
  fd.friction = c->friction;
  fd.restitution = c->bounciness;
  fd.density = c->density;
  // Box2D lets two fixtures meet if each one's mask holds the other's category bit; layer 3 has
  // the bit 0x0008.
  fd.filter.categoryBits = static_cast<uint16_t>(1u << std::clamp(ce.layer, 0, 15));
  fd.filter.maskBits = maskFor(ce.layer);
  fd.userData.pointer = static_cast<uintptr_t>(c->id_);

  // Declared outside the branches because fd.shape points at one of them until CreateFixture,
  // which makes its own copy.
  b2PolygonShape poly;
  b2CircleShape circle;
  b2ChainShape chain;
  // Box2D asserts that neighbouring chain points lie more than its slop apart. Twice that distance
  // leaves a margin, squared to match b2DistanceSquared.
  const float slop2 = (2 * b2_linearSlop) * (2 * b2_linearSlop);
  if (ls.kind == Collider2D::ShapeKind::Polygon) {
    std::vector<b2Vec2> pts;
    std::vector<Vec2> check;
    for (auto p : ls.points) {
      pts.push_back(toBody(p));
      check.push_back(fromB2(pts.back()));
    }
    if (!convexAndSized(check, why)) return false;  // scaled to nothing: hidden, not an error
    poly.Set(pts.data(), static_cast<int32>(pts.size()));
    fd.shape = &poly;
  } else if (ls.kind == Collider2D::ShapeKind::Circle) {
    b2Vec2 center = toBody(ls.center);
    Vec3 s = ce.lossyScale();
    // Circles cannot become ellipses, so the larger scale wins whatever its sign: radius 0.5 under
    // scale (2,-3) gives 1.5.
    float r = ls.radius * std::max(std::fabs(s.x), std::fabs(s.y));
    if (r < Collider2D::kMinSize) return false;
    circle.m_p = center;
    circle.m_radius = r;
    fd.shape = &circle;
  } else {
    std::vector<b2Vec2> pts;
    for (auto p : ls.points) {
      b2Vec2 q = toBody(p);
      // Compared with the last point kept, not the last one read. With a limit of 0.01, points at
      // x = 0, 0.005 and 0.02 leave 0 and 0.02.
      if (!pts.empty() && b2DistanceSquared(pts.back(), q) <= slop2) continue;
      pts.push_back(q);
    }
    // A loop closes itself, so a last point repeating the first would make an edge of no length.
    if (ls.loop && pts.size() > 1 && b2DistanceSquared(pts.front(), pts.back()) <= slop2) pts.pop_back();
    size_t need = ls.loop ? 3 : 2;
    if (pts.size() < need) {
      if (!c->reportedBad_) {
        c->reportedBad_ = true;
        owner_.error(c->type().name + " on \"" + ce.name + "\": chain points too close together; left out");
      }
      return false;
    }
    if (ls.loop)
      chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
    else
      chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), pts.front(), pts.back());
    fd.shape = &chain;
  }
  c->fixture_ = body->CreateFixture(&fd);
  // CreateFixture has just reset the mass from the densities; this puts the component's mass back.
  if (c->body_) applyMass(c->body_);
  return true;
}

void Physics2D::syncBeforeStep() {
  for (auto* rb : bodies_) {
    if (!rb || !rb->body_ || !rb->isActiveAndEnabled()) continue;
    Entity& e = rb->entity();
    Vec3 p = e.position();
    float ang = e.angle2D();
    // synced_ holds the pose last exchanged with Box2D, so a difference means code moved the
    // entity. The comparison can be exact because writeBack stores the same values it gives the
    // entity.
    if (p.x != rb->synced_.x || p.y != rb->synced_.y || ang != rb->syncedAngle_) {
      // Code moved the entity: the body follows at once.
      rb->body_->SetTransform({p.x, p.y}, ang * kDeg2Rad);
      rb->body_->SetAwake(true);
      rb->synced_ = {p.x, p.y};
      rb->syncedAngle_ = ang;
      // Both interpolation ends jump along, so the move is not drawn as a glide.
      rb->prev_ = rb->cur_ = rb->synced_;
    }
    // Keep Box2D's settings in line with fields set directly.
    if (rb->body_->GetGravityScale() != rb->gravityScale) rb->body_->SetGravityScale(rb->gravityScale);
    if (rb->body_->GetLinearDamping() != rb->linearDrag) rb->body_->SetLinearDamping(rb->linearDrag);
    if (rb->body_->IsFixedRotation() != rb->freezeRotation) rb->body_->SetFixedRotation(rb->freezeRotation);
    b2BodyType want = rb->bodyType == BodyType::Dynamic ? b2_dynamicBody
                      : rb->bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                            : b2_staticBody;
    // Goes through setBodyType and not straight to Box2D, so that the mass is applied again.
    if (rb->body_->GetType() != want) rb->setBodyType(rb->bodyType);
  }
  // Indexing up to the starting size stays valid even if a collider is added meanwhile; that one
  // waits for the next step.
  size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    Collider2D* c = colliders_[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->ownBody_ && !c->body_) {
      Vec3 p = c->entity().position();
      b2Vec2 bp = c->ownBody_->GetPosition();
      if (p.x != bp.x || p.y != bp.y) c->ownBody_->SetTransform({p.x, p.y}, 0);
    }
    if (!c->fixture_ && c->reportedBad_) continue;
    // A rebuild ends the old fixture's contacts before the step and starts new ones in it, so a
    // pair that keeps touching can hear an exit and an enter together.
    if (signatureOf(c) != c->signature_) buildFixture(c);
  }
}

void Physics2D::writeBack() {
  for (auto* rb : bodies_) {
    if (!rb || !rb->body_ || !rb->isActiveAndEnabled()) continue;
    if (rb->body_->GetType() == b2_staticBody) continue;
    Entity& e = rb->entity();
    b2Vec2 bp = rb->body_->GetPosition();
    Vec3 p = e.position();
    // The first time there is no earlier position, so both ends are the same and nothing is
    // interpolated.
    rb->prev_ = rb->hasPrev_ ? rb->cur_ : Vec2{bp.x, bp.y};
    rb->hasPrev_ = true;
    rb->cur_ = {bp.x, bp.y};
    if (bp.x != p.x || bp.y != p.y) e.setPosition({bp.x, bp.y, p.z});
    float ang = rb->body_->GetAngle() * kRad2Deg;
    // The tolerance, in degrees, keeps rounding between quaternion and angle from rewriting a
    // rotation that has not changed.
    if (!rb->freezeRotation && std::fabs(ang - e.angle2D()) > 1e-4f) {
      bool mirrored = e.mirroredX();
      // A mirrored entity is one turned 180 degrees about y, and seen that way a turn about z runs
      // backwards: a body at 30 degrees gives (0, 180, -30).
      e.setRotation(Quat::euler(0, mirrored ? 180.0f : 0.0f, mirrored ? -ang : ang));
    }
    rb->synced_ = {bp.x, bp.y};
    // Read back from the entity, not copied from ang, because the next sync compares exactly with
    // what angle2D returns.
    rb->syncedAngle_ = e.angle2D();
  }
}

void Physics2D::kinematicOverlaps() {
  // Box2D makes no contacts between two non-dynamic bodies; triggers on
  // kinematic bodies still need to see static and kinematic colliders.
  for (auto& [key, st] : pairs_) st.manualTouch = false;
  for (auto* rb : bodies_) {
    if (!rb || !rb->body_ || rb->body_->GetType() != b2_kinematicBody || !rb->isActiveAndEnabled()) continue;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
      uint64_t ida = f->GetUserData().pointer;
      if (!ida) continue;
      for (int ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) {
        struct Q final : b2QueryCallback {
          std::vector<b2Fixture*> hits;
          bool ReportFixture(b2Fixture* x) override {
            hits.push_back(x);
            return true;
          }
        } q;
        // The query compares boxes only and may name a fixture more than once. The exact test
        // follows below, and repeats just set the same flags again.
        world_->QueryAABB(&q, f->GetAABB(ci));
        for (b2Fixture* g : q.hits) {
          // Pairs with a dynamic body are already reported by Box2D, and shapes on one body do not
          // meet each other.
          if (g->GetBody() == f->GetBody() || g->GetBody()->GetType() == b2_dynamicBody) continue;
          if (!f->IsSensor() && !g->IsSensor()) continue;
          uint64_t idb = g->GetUserData().pointer;
          if (!idb) continue;
          const b2Filter& fa = f->GetFilterData();
          const b2Filter& fb = g->GetFilterData();
          // The same two-way layer test that Box2D applies to its own contacts, so ignored layers
          // stay ignored here.
          if (!(fa.maskBits & fb.categoryBits) || !(fb.maskBits & fa.categoryBits)) continue;
          bool touch = false;
          for (int cj = 0; cj < g->GetShape()->GetChildCount() && !touch; ++cj)
            touch = b2TestOverlap(f->GetShape(), ci, g->GetShape(), cj, f->GetBody()->GetTransform(),
                                  g->GetBody()->GetTransform());
          if (!touch) continue;
          // Smaller id first, so the pair has one state whichever side finds it: 9 meeting 4 and 4
          // meeting 9 both use {4, 9}.
          PairKey k{std::min(ida, idb), std::max(ida, idb)};
          auto& st = pairs_[k];
          st.manual = true;
          st.manualTouch = true;
          st.trigger = true;
        }
      }
    }
  }
}

// The order matters: entity moves must reach Box2D before it simulates, overlaps need the new
// poses, and callbacks come last because they may move or destroy what the earlier stages use.
void Physics2D::step(float dt) {
  syncBeforeStep();
  stepping_ = true;
  // 8 velocity and 3 position iterations; more would make stacks stiffer at a higher cost.
  world_->Step(dt, 8, 3);
  stepping_ = false;
  writeBack();
  kinematicOverlaps();
  deliver();
}

void Physics2D::deliver() {
  struct Out {
    int kind;  // 0 trigger enter, 1 stay, 2 trigger exit, 3 collision enter, 4 collision exit
    uint64_t a, b;
    Vec2 normal, point;
    int points;
  };
  // All calls are gathered before the first is sent, so callbacks cannot disturb the walk over
  // events_ and pairs_.
  std::vector<Out> out;
  for (auto& ev : events_) {
    PairKey k{std::min(ev.a, ev.b), std::max(ev.a, ev.b)};
    auto& st = pairs_[k];
    if (ev.kind == Event::Begin) {
      // Counts Box2D contacts per pair, since a chain makes one per edge. A box resting on two
      // edges raises the count to 2 but enters once, and leaves when both have ended.
      if (st.contacts++ == 0 && !st.entered) {
        st.entered = true;
        st.trigger = ev.trigger;
        out.push_back({ev.trigger ? 0 : 3, ev.a, ev.b, ev.normal, ev.point, ev.points});
      }
    } else if (st.contacts > 0 && --st.contacts == 0 && !st.manualTouch && st.entered) {
      // The exit uses the kind stored at the enter, so the two calls of a pair match.
      st.entered = false;
      out.push_back({st.trigger ? 2 : 4, ev.a, ev.b, {}, {}, 0});
    }
  }
  // Emptied before any callback runs, so contacts ended by a callback wait for the next step's
  // delivery.
  events_.clear();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    auto& [k, st] = *it;
    if (st.manual) {
      // Pairs found by kinematicOverlaps have no begin or end events; comparing this step's touch
      // with entered takes their place.
      if (st.manualTouch && !st.entered) {
        st.entered = true;
        out.push_back({0, k.a, k.b, {}, {}, 0});
      } else if (!st.manualTouch && st.contacts == 0 && st.entered) {
        st.entered = false;
        out.push_back({2, k.a, k.b, {}, {}, 0});
      }
      // Dropped once the exit is out, so that the entry can be erased below.
      if (!st.manualTouch) st.manual = false;
    }
    // A trigger pair gets its first stay in the same step as its enter, and none in the step it
    // exits.
    if (st.entered && st.trigger) out.push_back({1, k.a, k.b, {}, {}, 0});
    if (!st.entered && st.contacts == 0 && !st.manual)
      it = pairs_.erase(it);
    else
      ++it;
  }
  // Stays come out of a hash map: put them in a fixed order so runs repeat exactly.
  std::stable_sort(out.begin(), out.end(), [](const Out& x, const Out& y) {
    // Stays go after everything else and are ordered by id, while the others keep the order they
    // were gathered in: stay (5,7), enter (2,9), stay (3,8) becomes enter, (3,8), (5,7).
    if ((x.kind == 1) != (y.kind == 1)) return x.kind != 1;
    if (x.kind == 1) return x.a != y.a ? x.a < y.a : x.b < y.b;
    return false;
  });
  eventsLastStep_ = static_cast<int>(out.size());
  for (auto& o : out) {
    // Looked up afresh for each call, as an earlier callback may have destroyed either collider.
    auto ia = byId_.find(o.a), ib = byId_.find(o.b);
    Collider2D* ca = ia == byId_.end() ? nullptr : ia->second;
    Collider2D* cb = ib == byId_.end() ? nullptr : ib->second;
    // Each side hears about the other; a side that is gone hears nothing.
    auto send = [&](Collider2D* self, Collider2D* other, Vec2 normal) {
      // Both colliders must still exist, so destroying one brings no exit call to the other.
      if (!self || !other || self->destroyed() || other->destroyed()) return;
      Entity& e = self->entity();
      if (e.destroyed()) return;
      // Enter and stay only reach live objects; exits also reach ones just switched off.
      if ((o.kind == 0 || o.kind == 1 || o.kind == 3) && !e.activeInHierarchy()) return;
      Collision2D col;
      if (o.kind >= 3) {
        // Told from the receiver's side: collider is what it met and otherCollider is its own.
        col.collider = other;
        col.otherCollider = self;
        col.normal = normal;
        col.point = o.point;
        col.contactCount = o.points;
        Rigidbody2D* ra = self->attachedRigidbody();
        Rigidbody2D* rb = other->attachedRigidbody();
        // Other minus self, using velocities after the step: falling at (0,-2) onto something at
        // rest gives (0,2).
        col.relativeVelocity = (rb ? rb->velocity() : Vec2{}) - (ra ? ra->velocity() : Vec2{});
      }
      // Walks by index and reads the size each time, because a handler may add components to this
      // entity.
      for (size_t i = 0; i < e.components().size(); ++i) {
        Component* comp = e.components()[i].get();
        if (comp->destroyed() || !comp->enabled()) continue;
        switch (o.kind) {
          case 0: comp->onTriggerEnter2D(*other); break;
          case 1: comp->onTriggerStay2D(*other); break;
          case 2: comp->onTriggerExit2D(*other); break;
          case 3: comp->onCollisionEnter2D(col); break;
          case 4: comp->onCollisionExit2D(col); break;
        }
        if (other->destroyed()) break;
      }
    };
    send(ca, cb, o.normal);
    // The recorded normal runs from A to B, so B gets it reversed and both sides see it pointing
    // from themselves to the other.
    send(cb, ca, -o.normal);
  }
}

void Physics2D::flushDestroyed() {}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask, bool triggers) {
  RaycastHit2D best;
  float len = dir.length();
  // A zero direction cannot be normalised; the empty hit is returned instead.
  if (len <= 0 || distance <= 0) return best;
  Vec2 d = dir / len;
  struct R final : b2RayCastCallback {
    Physics2D* p;
    uint32_t mask;
    bool triggers;
    RaycastHit2D* hit;
    float distance;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      // Returning -1 tells Box2D to ignore this fixture and go on with the ray at its present
      // length.
      if (f->IsSensor() && !triggers) return -1;
      if (!(mask & f->GetFilterData().categoryBits)) return -1;
      auto it = p->byId_.find(f->GetUserData().pointer);
      if (it == p->byId_.end()) return -1;
      hit->collider = it->second;
      hit->point = fromB2(point);
      hit->normal = fromB2(normal);
      hit->distance = fraction * distance;
      // Returning the fraction cuts the ray to this hit, so a later report can only be nearer and
      // the last one stored is the nearest. A hit at 0.4 of a distance of 10 is stored as 4.
      return fraction;
    }
  } cb;
  cb.p = this;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.hit = &best;
  cb.distance = distance;
  b2Vec2 a = toB2(origin), b = toB2(origin + d * distance);
  world_->RayCast(&cb, a, b);
  return best;
}

std::vector<Collider2D*> Physics2D::overlapBox(Vec2 center, Vec2 size, uint32_t layerMask, bool triggers) {
  std::vector<Collider2D*> r;
  b2PolygonShape box;
  Vec2 h = size * 0.5f;
  if (h.x <= 0 || h.y <= 0) return r;
  box.SetAsBox(h.x, h.y);
  b2Transform xf;
  // The box has angle 0, so it lines up with the world axes and with the query box below.
  xf.Set(toB2(center), 0);
  struct Q final : b2QueryCallback {
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* x) override {
      hits.push_back(x);
      return true;
    }
  } q;
  b2AABB aabb;
  aabb.lowerBound = toB2(center - h);
  aabb.upperBound = toB2(center + h);
  world_->QueryAABB(&q, aabb);
  for (b2Fixture* f : q.hits) {
    if (f->IsSensor() && !triggers) continue;
    if (!(layerMask & f->GetFilterData().categoryBits)) continue;
    bool touch = false;
    // The query found boxes that overlap; this tests the true shapes, child by child, until one
    // touches.
    for (int i = 0; i < f->GetShape()->GetChildCount() && !touch; ++i)
      touch = b2TestOverlap(&box, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform());
    if (!touch) continue;
    auto it = byId_.find(f->GetUserData().pointer);
    // A chain can be reported once per edge, so a collider already in the list is not added again.
    if (it != byId_.end() && std::find(r.begin(), r.end(), it->second) == r.end()) r.push_back(it->second);
  }
  // The query's order depends on Box2D's internal tree; sorting by id makes the result repeatable.
  std::sort(r.begin(), r.end(), [](Collider2D* a, Collider2D* b) { return a->id() < b->id(); });
  return r;
}

Collider2D* Physics2D::overlapPoint(Vec2 p, uint32_t layerMask, bool triggers) {
  // A point is tested as a tiny square 0.002 wide, so one just outside an edge can still hit.
  // Among several colliders the lowest id, the one registered first, is returned.
  auto hits = overlapBox(p, {0.002f, 0.002f}, layerMask, triggers);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace leap
