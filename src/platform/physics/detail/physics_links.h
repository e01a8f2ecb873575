// What the physics world keeps on each collider and body: its Box2D objects, what they were built from, and the
// step's bookkeeping. Private bases of Collider2D and Rigidbody2D; only PhysicsWorld (its friend) reads them.
#pragma once

#include <cstdint>

#include "platform/base/math.h"

class b2Body;
class b2Fixture;

namespace leap {

class Rigidbody2D;
enum class BodyType : int;

namespace physics_detail {

struct ColliderLink {
  // The collider's local axes and origin in its body's frame.
  struct Frame {
    Vec2 o, x, y;
  };
  // What the step checks every time comes first, just before the collider's fields it compares.
  bool built_ = false;   // the built* values describe the current fixture (or its absence)
  bool doomed_ = false;  // destroyed; forgotten at the end of the frame
  bool builtTrigger_ = false;
  bool reportedBad_ = false;
  int builtLayer_ = 0;
  Vec2 builtOffset_{};
  float builtFriction_ = 0, builtBounciness_ = 0, builtDensity_ = 0;
  Rigidbody2D* body_ = nullptr;
  uint64_t frameStamp_ = 0;  // transform stamp frame_ was read at (up to the body's entity)
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body made for a collider without a Rigidbody2D
  uint64_t id_ = 0;
  int index_ = -1;  // in PhysicsWorld's list of enabled colliders
  bool pending_ = false;  // waits in the open build batch for its fixture
  Frame frame_{};
  Vec2 ownPos_{};  // where the own static body stands
};

struct BodyLink {
  // What the step reads every time comes first, just before the body's fields.
  b2Body* body_ = nullptr;
  // The field values Box2D has, so the per-step check stays in our own memory.
  struct Applied {
    BodyType type;
    float gravityScale, mass, linearDrag, angularDrag;
    bool freezeRotation, bullet;
  } applied_{};
  // The entity's transform stamp when it last matched the body: a newer one
  // means code set its transform.
  uint64_t syncedStamp_ = 0;
  uint64_t reshapedStep_ = 0;  // code changed the transform before this step: colliders look again
  Vec2 cur_{};                 // body position after the last step
  float syncedAngle_ = 0;      // radians, as Box2D has it
  int index_ = -1;             // in PhysicsWorld's list of enabled bodies
  bool mirrored_ = false;
  bool hasPrev_ = false;
  bool reportedBad_ = false;
  bool massLater_ = false;  // in PhysicsWorld's massLater_: the closing batch works out its mass
  Vec2 prev_{};
  // The entity's pose as last read, good while its stamp is poseStamp_.
  Vec2 posePos_{}, poseX_{}, poseY_{};
  uint64_t poseStamp_ = ~uint64_t{0};
};

}  // namespace physics_detail
}  // namespace leap
