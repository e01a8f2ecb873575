// The shapes of the colliders, and the checks that keep Box2D from asserting on them.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/physics/physics.h"
#include "platform/physics/detail/physics_detail.h"
#include "platform/physics/detail/physics_world.h"

namespace leap {

LEAP_COMPONENT(BoxCollider2D)
LEAP_COMPONENT(CircleCollider2D)
LEAP_COMPONENT(PolygonCollider2D)
LEAP_COMPONENT(ChainCollider2D)

namespace physics_detail {

// A convex, simple polygon of 3 to 8 points whose corners are at least
// minEdge apart and whose area is at least minArea. Straight corners are
// allowed (Box2D drops them).
bool checkConvex(const std::vector<Vec2>& pts, float minEdge, float minArea, std::string& why) {
  size_t n = pts.size();
  if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) {
    why = "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, has " + std::to_string(n);
    return false;
  }
  float extent = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!finite(pts[i])) {
      why = "polygon point " + std::to_string(i) + " is not a number";
      return false;
    }
    extent = std::max({extent, std::fabs(pts[i].x), std::fabs(pts[i].y)});
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (!(Vec2::distance(pts[i], pts[j]) >= minEdge)) {
        why = "polygon points " + std::to_string(i) + " and " + std::to_string(j) + " coincide";
        return false;
      }
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += cross(pts[i], pts[(i + 1) % n]);
  area *= 0.5f;
  if (!(std::fabs(area) >= minArea)) {
    why = "polygon has no area";
    return false;
  }
  // Every point on the inner side of every edge: convex, and winding once.
  float sign = area > 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = pts[i], e = pts[(i + 1) % n] - a;
    float tol = 1e-5f * e.length() * (1.0f + extent);
    for (size_t j = 0; j < n; ++j) {
      if (j == i || j == (i + 1) % n) continue;
      if (cross(e, pts[j] - a) * sign < -tol) {
        why = "polygon is not convex";
        return false;
      }
    }
  }
  return true;
}

bool checkChain(const std::vector<Vec2>& pts, bool loop, float minGap, std::string& why) {
  size_t need = loop ? 3 : 2;
  if (pts.size() < need) {
    why = std::string(loop ? "a closed" : "an open") + " chain needs at least " + std::to_string(need) +
          " points, has " + std::to_string(pts.size());
    return false;
  }
  for (size_t i = 0; i < pts.size(); ++i)
    if (!finite(pts[i])) {
      why = "chain point " + std::to_string(i) + " is not a number";
      return false;
    }
  size_t edges = loop ? pts.size() : pts.size() - 1;
  for (size_t i = 0; i < edges; ++i) {
    size_t j = (i + 1) % pts.size();
    if (!(Vec2::distance(pts[i], pts[j]) >= minGap)) {
      why = "chain points " + std::to_string(i) + " and " + std::to_string(j) + " coincide";
      return false;
    }
  }
  return true;
}

namespace {

// No rotation and unit scale (most entities of a level), compared as bits: cheaper than seven float compares,
// and a rotation written with -0 simply goes the long way.
bool plain(const Entity& e) {
  static constexpr Quat kNone{};
  static constexpr Vec3 kOne{1, 1, 1};
  const Quat r = e.localRotation();
  const Vec3 s = e.localScale();
  return std::memcmp(&r, &kNone, sizeof r) == 0 && std::memcmp(&s, &kOne, sizeof s) == 0;
}

// Finite with no negative zero. Scaling such a vector by 1 and turning it by a plain rotation gives it back
// to the bit: the rotation's terms are all zeros then, and adding a zero changes neither a non-zero nor +0
// (it would turn -0 into +0, and infinities into NaN).
bool tame(float f) {
  const uint32_t b = std::bit_cast<uint32_t>(f);
  return (b & 0x7f800000u) != 0x7f800000u && b != 0x80000000u;
}
bool tame(Vec3 v) { return tame(v.x) && tame(v.y) && tame(v.z); }

}  // namespace

Pose poseOf(const Entity& e) {
  // The same operations in the same order as Entity's own walks, so the same floats; a plain level is left
  // out only where doing it would give back what it was given.
  Vec3 p = e.localPosition(), x{1, 0, 0}, y{0, 1, 0};
  bool axesTame = true;
  if (!plain(e)) {
    const Quat r = e.localRotation();
    const Vec3 s = e.localScale();
    x = r.rotate(scale(Vec3{1, 0, 0}, s));
    y = r.rotate(scale(Vec3{0, 1, 0}, s));
    axesTame = tame(x) && tame(y);
  }
  for (const Entity* a = e.parent(); a; a = a->parent()) {
    if (axesTame && plain(*a) && tame(p)) {
      p = p + a->localPosition();
      continue;
    }
    const Quat ar = a->localRotation();
    const Vec3 as = a->localScale();
    p = ar.rotate(scale(p, as)) + a->localPosition();
    x = ar.rotate(scale(x, as));
    y = ar.rotate(scale(y, as));
    axesTame = tame(x) && tame(y);
  }
  return {p.xy(), x.xy(), y.xy()};
}

// The exact world box of a fixture (Box2D's own boxes carry the polygon skin).
b2AABB exactBox(const b2Fixture* f) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Shape* s = f->GetShape();
  b2AABB box;
  auto start = [&](b2Vec2 v) { box.lowerBound = box.upperBound = v; };
  auto add = [&](b2Vec2 v) {
    box.lowerBound = b2Min(box.lowerBound, v);
    box.upperBound = b2Max(box.upperBound, v);
  };
  switch (s->GetType()) {
    case b2Shape::e_circle: {
      auto* c = static_cast<const b2CircleShape*>(s);
      b2Vec2 p = b2Mul(xf, c->m_p);
      b2Vec2 r(c->m_radius, c->m_radius);
      box.lowerBound = p - r;
      box.upperBound = p + r;
      break;
    }
    case b2Shape::e_polygon: {
      auto* p = static_cast<const b2PolygonShape*>(s);
      start(b2Mul(xf, p->m_vertices[0]));
      for (int i = 1; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]));
      break;
    }
    case b2Shape::e_edge: {
      auto* e = static_cast<const b2EdgeShape*>(s);
      start(b2Mul(xf, e->m_vertex1));
      add(b2Mul(xf, e->m_vertex2));
      break;
    }
    case b2Shape::e_chain: {
      auto* c = static_cast<const b2ChainShape*>(s);
      start(b2Mul(xf, c->m_vertices[0]));
      for (int i = 1; i < c->m_count; ++i) add(b2Mul(xf, c->m_vertices[i]));
      break;
    }
    default:
      box = f->GetAABB(0);
  }
  return box;
}

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace physics_detail

using namespace physics_detail;

Bounds Collider2D::bounds() const {
  if (!fixture_) return {};
  b2AABB box = exactBox(fixture_);
  return {fromB2(box.lowerBound), fromB2(box.upperBound)};
}

bool BoxCollider2D::localShape(LocalShape& out, std::string& why) const {
  if (!(size.x >= kMinSize && size.y >= kMinSize) || !finite(size)) {
    why = "box size " + num(size.x) + " x " + num(size.y) + " is below " + num(kMinSize) + " or not a number";
    return false;
  }
  if (!finite(offset)) {
    why = "offset is not a number";
    return false;
  }
  Vec2 h = size * 0.5f;
  out.kind = ShapeKind::Polygon;
  out.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                offset + Vec2{-h.x, h.y}};
  return true;
}

bool CircleCollider2D::localShape(LocalShape& out, std::string& why) const {
  if (!(radius >= kMinSize) || !finite(radius)) {
    why = "circle radius " + num(radius) + " is below " + num(kMinSize) + " or not a number";
    return false;
  }
  if (!finite(offset)) {
    why = "offset is not a number";
    return false;
  }
  out.kind = ShapeKind::Circle;
  out.center = offset;
  out.radius = radius;
  return true;
}

bool PolygonCollider2D::localShape(LocalShape& out, std::string& why) const {
  out.kind = ShapeKind::Polygon;
  out.points.clear();
  for (auto p : points) out.points.push_back(p + offset);
  return checkConvex(out.points, kMinSize, kMinSize * kMinSize, why);
}

bool ChainCollider2D::localShape(LocalShape& out, std::string& why) const {
  out.kind = ShapeKind::Chain;
  out.loop = loop;
  out.points.clear();
  for (auto p : points) out.points.push_back(p + offset);
  return checkChain(out.points, loop, kMinSize, why);
}

}  // namespace leap
