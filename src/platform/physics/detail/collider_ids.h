// ColliderIds: the colliders of a physics world by id, for the contact listener and the queries (Box2D's
// fixtures carry the id, not a pointer, so a freed collider is simply not found).
//
// Ids only grow, and a level makes most of its colliders together, so the table is a window of slots from the
// oldest live id up: adding and finding are an index. The window's front moves on as the oldest ones go; when a
// few long-lived colliders would hold a mostly empty window open, they move to a small side map, so the memory
// stays in proportion to the live colliders however many were made over a session.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace leap {

class Collider2D;

class ColliderIds {
 public:
  // `id` is above every id added before (0 is never an id).
  void add(uint64_t id, Collider2D* c) {
    if (slots_.empty()) base_ = id;
    while (base_ + slots_.size() < id) slots_.push_back(nullptr);
    slots_.push_back(c);
    ++live_;
  }

  // Null when no collider of this id is in the table.
  Collider2D* find(uint64_t id) const {
    if (id >= base_) {
      const uint64_t i = id - base_;
      return i < slots_.size() ? slots_[static_cast<size_t>(i)] : nullptr;
    }
    const auto it = old_.find(id);
    return it == old_.end() ? nullptr : it->second;
  }

  void erase(uint64_t id) {
    if (id < base_) {
      live_ -= old_.erase(id);
      return;
    }
    const uint64_t i = id - base_;
    if (i >= slots_.size() || !slots_[static_cast<size_t>(i)]) return;
    slots_[static_cast<size_t>(i)] = nullptr;
    --live_;
    trimFront();
    // Mostly holes: the live ones at the front go to the side map until the window is dense again.
    while (slots_.size() > kSlack && slots_.size() > 4 * (live_ - old_.size())) {
      if (slots_.front()) old_.emplace(base_, slots_.front());
      slots_.pop_front();
      ++base_;
      trimFront();
    }
  }

  size_t size() const { return live_; }
  // Slots held by the window, for the memory bound (tests).
  size_t windowSlots() const { return slots_.size(); }

 private:
  static constexpr size_t kSlack = 4096;  // a window this small is never worth compacting

  void trimFront() {
    while (!slots_.empty() && !slots_.front()) {
      slots_.pop_front();
      ++base_;
    }
  }

  std::deque<Collider2D*> slots_;
  uint64_t base_ = 1;  // id of slots_.front()
  size_t live_ = 0;    // in the window and the side map
  std::unordered_map<uint64_t, Collider2D*> old_;
};

}  // namespace leap
