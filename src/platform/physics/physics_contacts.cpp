// Contact bookkeeping and delivery: Box2D's begin and end reports and the
// kinematic overlap pass become enter, stay and exit calls on components.
#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/physics/detail/physics_detail.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/scene/world.h"

namespace leap {

using namespace physics_detail;

PhysicsWorld::PairState* PhysicsWorld::pairFor(uint64_t a, uint64_t b) {
  auto it = pairs_.find(PairKey{a, b});
  if (it != pairs_.end()) return &it->second;
  Collider2D* ca = byId_.find(a);
  Collider2D* cb = byId_.find(b);
  if (!ca || !cb) return nullptr;
  PairState& s = pairs_[PairKey{a, b}];
  s.a = ca;
  s.b = cb;
  return &s;
}

void PhysicsWorld::markDirty(PairState* s) {
  if (s->dirty) return;
  s->dirty = true;
  dirty_.push_back(s);
}

void PhysicsWorld::kinematicOverlaps() {
  // Box2D makes no contacts between two non-dynamic bodies; triggers on
  // kinematic bodies still need to see static and kinematic colliders.
  struct Q final : b2QueryCallback {
    std::vector<b2Fixture*>* hits;
    bool ReportFixture(b2Fixture* x) override {
      hits->push_back(x);
      return true;
    }
  } q;
  q.hits = &hits_;
  // A fixture destroyed since the last pass may have left its address to a new one: forget everything then.
  if (memoEpoch_ != fixtureEpoch_) memo_.clear();
  memoEpoch_ = fixtureEpoch_;
  memoNext_.clear();
  memoAt_ = 0;
  for (auto* rb : kinematic_) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      uint64_t ida = f->GetUserData().pointer;
      if (!ida) continue;
      const b2Filter& fa = f->GetFilterData();
      for (int ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) {
        hits_.clear();
        const b2AABB& box = f->GetAABB(ci);
        world_->QueryAABB(&q, box);
        // Only the children of a chain that come near the box can touch it (a level's ground is one chain of
        // hundreds of edges); the margin keeps this a pure shortcut of the exact test below.
        b2AABB near = box;
        near.lowerBound -= b2Vec2(b2_linearSlop, b2_linearSlop);
        near.upperBound += b2Vec2(b2_linearSlop, b2_linearSlop);
        chainsSeen_.clear();
        for (b2Fixture* g : hits_) {
          int children = g->GetShape()->GetChildCount();
          // A chain is reported once per child in the box; one test of the fixture answers for all of them.
          if (children > 1) {
            if (std::find(chainsSeen_.begin(), chainsSeen_.end(), g) != chainsSeen_.end()) continue;
            chainsSeen_.push_back(g);
          }
          b2Body* gb = g->GetBody();
          if (gb == body || gb->GetType() == b2_dynamicBody) continue;
          if (!f->IsSensor() && !g->IsSensor()) continue;
          uint64_t idb = g->GetUserData().pointer;
          if (!idb) continue;
          // Two kinematic bodies find each other twice; one is enough.
          if (gb->GetType() == b2_kinematicBody && idb < ida) continue;
          const b2Filter& fb = g->GetFilterData();
          if (!(fa.maskBits & fb.categoryBits) || !(fb.maskBits & fa.categoryBits)) continue;
          const b2Transform& xa = body->GetTransform();
          const b2Transform& xb = gb->GetTransform();
          const OverlapMemo* m = findMemo(f, ci, g, xa, xb);
          bool touch = m && m->touch;
          if (!m) {
            for (int cj = 0; cj < children && !touch; ++cj)
              touch = (children == 1 || b2TestOverlap(near, g->GetAABB(cj))) &&
                      b2TestOverlap(f->GetShape(), ci, g->GetShape(), cj, xa, xb);
          }
          memoNext_.push_back({f, g, ci, {xa.p.x, xa.p.y, xa.q.s, xa.q.c}, {xb.p.x, xb.p.y, xb.q.s, xb.q.c}, touch});
          if (!touch) continue;
          if (PairState* s = pairFor(std::min(ida, idb), std::max(ida, idb))) {
            s->manualTouch = true;
            markDirty(s);
          }
        }
      }
    }
  }
  memo_.swap(memoNext_);
}

namespace {
bool sameTransform(const float (&m)[4], const b2Transform& x) {
  return m[0] == x.p.x && m[1] == x.p.y && m[2] == x.q.s && m[3] == x.q.c;
}
}  // namespace

// The pass tests the same pairs in the same order each step but for what moved (and Box2D's tree shuffling
// the hits of one box), so the search looks only around where the last match left off; a miss is just a
// fresh test.
const PhysicsWorld::OverlapMemo* PhysicsWorld::findMemo(const b2Fixture* f, int child, const b2Fixture* g,
                                                        const b2Transform& xa, const b2Transform& xb) {
  constexpr size_t kReach = 16;
  auto match = [&](const OverlapMemo& m) {
    return m.f == f && m.g == g && m.child == child && sameTransform(m.xa, xa) && sameTransform(m.xb, xb);
  };
  size_t n = memo_.size();
  size_t lo = memoAt_ > kReach ? memoAt_ - kReach : 0, hi = std::min(n, memoAt_ + kReach);
  for (size_t i = memoAt_; i < hi; ++i)
    if (match(memo_[i])) {
      memoAt_ = i + 1;
      return &memo_[i];
    }
  for (size_t i = lo; i < memoAt_ && i < n; ++i)
    if (match(memo_[i])) {
      memoAt_ = i + 1;
      return &memo_[i];
    }
  return nullptr;
}

// Turns the recorded Box2D events and the kinematic pass into deliveries.
// Ordered so that a contact that ended and one that began in the same step
// read naturally: old exits, enters, exits of contacts that began and ended
// within the step, then stays.
void PhysicsWorld::collectDeliveries() {
  out_.clear();
  for (const Event& ev : events_) {
    PairState* s = nullptr;
    if (ev.begin) {
      s = pairFor(ev.a, ev.b);
    } else {
      auto it = pairs_.find(PairKey{ev.a, ev.b});
      if (it != pairs_.end()) s = &it->second;
    }
    if (!s) continue;
    markDirty(s);
    if (!ev.begin) {
      if (s->contacts > 0) --s->contacts;
      continue;
    }
    ++s->contacts;
    if (!s->begun) {
      s->begun = true;
      s->beginTrigger = ev.trigger;
      s->normal = ev.normal;
      s->point = ev.point;
      s->relVel = ev.relVel;
      s->points = ev.points;
    }
  }
  events_.clear();
  // Pairs the kinematic pass saw last time: do they still touch?
  for (PairState* s : manual_) markDirty(s);
  manual_.clear();

  for (PairState* sp : dirty_) {
    PairState& s = *sp;
    s.dirty = false;
    if (s.a->doomed_ || s.b->doomed_ || !s.a->live() || !s.b->live()) {
      s.contacts = 0;
      s.manualTouch = false;
    }
    bool touching = s.contacts > 0 || s.manualTouch;
    auto out = [&](int group, Out kind) { out_.push_back({static_cast<uint8_t>(group), kind, &s}); };
    if (s.entered && (!touching || (s.begun && s.beginTrigger != s.trigger))) {
      out(0, s.trigger ? Out::TriggerExit : Out::CollisionExit);
      s.entered = false;
    }
    if (!s.entered && (touching || s.begun)) {
      s.trigger = s.begun ? s.beginTrigger : true;
      out(1, s.trigger ? Out::TriggerEnter : Out::CollisionEnter);
      s.entered = true;
      if (!touching) {
        out(2, s.trigger ? Out::TriggerExit : Out::CollisionExit);
        s.entered = false;
      }
    }
    bool staying = s.entered && s.trigger;
    if (staying && s.stay < 0) {
      s.stay = static_cast<int>(stays_.size());
      stays_.push_back(&s);
    } else if (!staying && s.stay >= 0) {
      stays_[s.stay] = stays_.back();
      stays_[s.stay]->stay = s.stay;
      stays_.pop_back();
      s.stay = -1;
    }
    if (s.manualTouch) manual_.push_back(&s);
    s.begun = false;
    s.manualTouch = false;  // the kinematic pass sets it again while it holds
    if (!s.entered && s.contacts == 0 && !s.dead) {
      s.dead = true;
      dead_.push_back(&s);
    }
  }
  dirty_.clear();
  std::sort(out_.begin(), out_.end(), [](const Delivery& x, const Delivery& y) {
    if (x.group != y.group) return x.group < y.group;
    if (x.pair->a->id_ != y.pair->a->id_) return x.pair->a->id_ < y.pair->a->id_;
    return x.pair->b->id_ < y.pair->b->id_;
  });
  for (PairState* s : stays_) out_.push_back({3, Out::TriggerStay, s});
}

void PhysicsWorld::send(std::vector<Delivery>& out) {
  // Handlers cannot add or remove pairs (Box2D's reports wait in events_), so
  // the pairs named here stay put until the dead ones go below.
  for (size_t i = 0; i < out.size(); ++i) {
    sendOne(out[i], true);
    sendOne(out[i], false);
  }
  out.clear();
  for (PairState* s : dead_)
    if (s->dead) pairs_.erase(PairKey{s->a->id_, s->b->id_});
  dead_.clear();
}

void PhysicsWorld::sendOne(const Delivery& d, bool sideA) {
  PairState& p = *d.pair;
  Collider2D* self = sideA ? p.a : p.b;
  Collider2D* other = sideA ? p.b : p.a;
  bool& heard = sideA ? p.heardA : p.heardB;
  bool exit = d.kind == Out::TriggerExit || d.kind == Out::CollisionExit;
  if (exit) {
    if (!heard) return;
    heard = false;
  } else if (d.kind == Out::TriggerStay) {
    if (!heard || other->destroyed()) return;
  } else {
    heard = false;
    if (other->destroyed()) return;
  }
  // Only live objects hear anything; a collider that went away hears no exit.
  if (self->doomed_ || !on(self)) return;
  if (d.kind == Out::TriggerEnter || d.kind == Out::CollisionEnter) heard = true;

  Collision2D col;
  if (d.kind == Out::CollisionEnter || d.kind == Out::CollisionExit) {
    col.collider = other;
    col.otherCollider = self;
    if (d.kind == Out::CollisionEnter) {
      col.normal = sideA ? p.normal : -p.normal;
      col.point = p.point;
      col.relativeVelocity = sideA ? p.relVel : -p.relVel;
      col.contactCount = p.points;
    }
  }
  Entity& e = self->entity();
  for (size_t i = 0; i < e.components().size(); ++i) {
    Component* comp = e.components()[i].get();
    if (comp->destroyed() || !comp->enabled()) continue;
    switch (d.kind) {
      case Out::TriggerEnter: comp->onTriggerEnter2D(*other); break;
      case Out::TriggerStay: comp->onTriggerStay2D(*other); break;
      case Out::TriggerExit: comp->onTriggerExit2D(*other); break;
      case Out::CollisionEnter: comp->onCollisionEnter2D(col); break;
      case Out::CollisionExit: comp->onCollisionExit2D(col); break;
    }
    // A handler may switch its own collider or entity off: the rest hear nothing more.
    if (!on(self)) break;
  }
}

void PhysicsWorld::flushDestroyed() {
  // Handlers may destroy more colliders; they are freed with this frame too,
  // so go round until none is left (after a few rounds, without telling).
  for (int round = 0; !doomed_.empty(); ++round) {
    std::vector<Collider2D*> gone;
    gone.swap(doomed_);
    auto doomedId = [&](uint64_t id) {
      const Collider2D* c = byId_.find(id);
      return !c || c->doomed_;
    };
    events_.erase(std::remove_if(events_.begin(), events_.end(),
                                 [&](const Event& ev) { return doomedId(ev.a) || doomedId(ev.b); }),
                  events_.end());
    out_.clear();
    for (auto& [k, s] : pairs_) {
      if (!s.a->doomed_ && !s.b->doomed_) continue;
      if (s.entered && round < 8) out_.push_back({0, s.trigger ? Out::TriggerExit : Out::CollisionExit, &s});
      s.entered = false;
      s.contacts = 0;
      s.manualTouch = false;
      if (s.stay >= 0) {
        stays_[s.stay] = stays_.back();
        stays_[s.stay]->stay = s.stay;
        stays_.pop_back();
        s.stay = -1;
      }
      if (!s.dead) {
        s.dead = true;
        dead_.push_back(&s);
      }
    }
    manual_.erase(std::remove_if(manual_.begin(), manual_.end(), [](PairState* s) { return s->dead; }), manual_.end());
    std::sort(out_.begin(), out_.end(), [](const Delivery& x, const Delivery& y) {
      if (x.pair->a->id_ != y.pair->a->id_) return x.pair->a->id_ < y.pair->a->id_;
      return x.pair->b->id_ < y.pair->b->id_;
    });
    send(out_);
    for (auto* c : gone) byId_.erase(c->id_);
  }
}

}  // namespace leap
