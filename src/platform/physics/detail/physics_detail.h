// Helpers shared by the physics sources; not part of the physics contract.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"

namespace leap::physics_detail {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Enabled, not destroyed and on an active entity (Component::isActiveAndEnabled, inline for the step's loops).
inline bool on(const Component* c) { return c->enabled() && !c->destroyed() && c->entity().activeInHierarchy(); }

// An entity's world origin and axes in the view plane: what position(), transformVector({1, 0, 0}) and
// transformVector({0, 1, 0}) give, to the bit, in one walk up the tree instead of three.
struct Pose {
  Vec2 p, x, y;
};
Pose poseOf(const Entity& e);
// b2PolygonShape::SetAsBox(hx, hy, centre, 0) to the bit, for half sizes that are finite and not zero (a box
// Box2D accepts). Box2D turns each corner by sine 0 and cosine 1: x * 1 - (+-0) + p is x + p for such x, and
// the turned normals are constants.
inline void setUprightBox(b2PolygonShape& s, float hx, float hy, b2Vec2 centre) {
  s.m_count = 4;
  s.m_centroid = centre;
  s.m_vertices[0].Set(-hx + centre.x, -hy + centre.y);
  s.m_vertices[1].Set(hx + centre.x, -hy + centre.y);
  s.m_vertices[2].Set(hx + centre.x, hy + centre.y);
  s.m_vertices[3].Set(-hx + centre.x, hy + centre.y);
  s.m_normals[0].Set(0.0f, -1.0f);
  s.m_normals[1].Set(1.0f, 0.0f);
  s.m_normals[2].Set(0.0f, 1.0f);
  s.m_normals[3].Set(-1.0f, 0.0f);
}

// A number for a message ("0.5", "nan").
std::string num(float v);
// A convex, simple polygon of 3 to 8 points whose corners are at least
// minEdge apart and whose area is at least minArea; else false and why.
bool checkConvex(const std::vector<Vec2>& pts, float minEdge, float minArea, std::string& why);
// A chain of at least 2 points (3 for a loop) whose neighbours are at least minGap apart.
bool checkChain(const std::vector<Vec2>& pts, bool loop, float minGap, std::string& why);
// The exact world box of a fixture (Box2D's own boxes carry the polygon skin).
b2AABB exactBox(const b2Fixture* f);

}  // namespace leap::physics_detail
