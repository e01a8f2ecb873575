// Queries of the physics world: raycast, overlapBox, overlapPoint.
#include <algorithm>

#include "platform/physics/detail/physics_detail.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"

namespace leap {

namespace {
// Every fixture whose broad-phase box overlaps `aabb`, in the tree's order.
std::vector<b2Fixture*> fixturesIn(b2World& world, const b2AABB& aabb) {
  // Only collects, and returns true so the tree walk runs to its end. A fixture with several
  // children, such as a chain, can be reported once per child, so the list may hold duplicates.
  struct Q final : b2QueryCallback {
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* x) override {
      hits.push_back(x);
      return true;
    }
  } q;
  world.QueryAABB(&q, aabb);
  return std::move(q.hits);
}
}  // namespace

using namespace physics_detail;

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask, bool triggers) {
  RaycastHit2D best;
  float len = dir.length();
  // The negated comparisons also reject NaN. An infinite distance passes here and is cut to 1e6
  // below, since the ray needs a finite end point.
  if (!finite(origin) || !(len > 0) || !finite(len) || !(distance > 0)) return best;
  Vec2 d = dir / len;
  if (!finite(distance)) distance = 1e6f;
  b2Vec2 a = toB2(origin), b = toB2(origin + d * distance);
  if (!(b2DistanceSquared(a, b) > 0)) return best;  // Box2D asserts on an empty ray
  struct R final : b2RayCastCallback {
    PhysicsWorld* p;
    uint32_t mask;
    bool triggers;
    RaycastHit2D* hit;
    float distance;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      // Returning -1 makes Box2D skip this fixture and leave the ray at its current length.
      if (f->IsSensor() && !triggers) return -1;
      if (!(mask & f->GetFilterData().categoryBits)) return -1;
      Collider2D* c = p->byId_.find(f->GetUserData().pointer);
      if (!c) return -1;
      hit->collider = c;
      hit->point = fromB2(point);
      hit->normal = fromB2(normal);
      hit->distance = fraction * distance;
      // Cuts the ray at this hit, so a later report can only be as near or nearer and the last one
      // written wins. With distance 10, a hit at 0.6 (6 units) may be replaced by one at 0.25 (2.5
      // units).
      return fraction;
    }
  } cb;
  cb.p = this;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.hit = &best;
  cb.distance = distance;
  world_->RayCast(&cb, a, b);
  return best;
}

std::vector<Collider2D*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, uint32_t layerMask, bool triggers) {
  std::vector<Collider2D*> r;
  Vec2 h = size * 0.5f;
  if (!finite(center) || !finite(h) || !(h.x > 0) || !(h.y > 0)) return r;
  b2PolygonShape box;
  box.SetAsBox(h.x, h.y);
  // Drops the polygon skin that SetAsBox gives, which would let the query reach shapes slightly
  // outside the box.
  box.m_radius = 0;
  b2Transform xf;
  xf.Set(toB2(center), 0);
  b2AABB aabb;
  aabb.lowerBound = toB2(center - h);
  aabb.upperBound = toB2(center + h);
  for (b2Fixture* f : fixturesIn(*world_, aabb)) {
    if (f->IsSensor() && !triggers) continue;
    if (!(layerMask & f->GetFilterData().categoryBits)) continue;
    bool touch = false;
    for (int i = 0; i < f->GetShape()->GetChildCount() && !touch; ++i)
      touch = b2TestOverlap(&box, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform());
    if (!touch) continue;
    Collider2D* c = byId_.find(f->GetUserData().pointer);
    if (c && std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
  }
  // Ordering by id makes the result independent of the tree's order.
  std::sort(r.begin(), r.end(), [](Collider2D* a, Collider2D* b) { return a->id() < b->id(); });
  return r;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 p, uint32_t layerMask, bool triggers) {
  if (!finite(p)) return nullptr;
  b2AABB aabb;
  aabb.lowerBound = toB2(p - Vec2{1e-4f, 1e-4f});
  aabb.upperBound = toB2(p + Vec2{1e-4f, 1e-4f});
  Collider2D* best = nullptr;
  for (b2Fixture* f : fixturesIn(*world_, aabb)) {
    if (f->IsSensor() && !triggers) continue;
    if (!(layerMask & f->GetFilterData().categoryBits)) continue;
    // The small box only picks candidates; this test decides. Box2D answers false here for edges
    // and chains, which have no inside, so a chain is never returned.
    if (!f->TestPoint(toB2(p))) continue;
    Collider2D* c = byId_.find(f->GetUserData().pointer);
    if (c && (!best || c->id() < best->id())) best = c;
  }
  return best;
}

}  // namespace leap
