// A small least-recently-used map: find() refreshes an entry, put() drops the stalest entry when full.
// Allocates only when an entry is added.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace leap {

template <class K, class V, class Hash = std::hash<K>>
class LruCache {
 public:
  explicit LruCache(size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // The value for k, now the most recent; nullptr when absent.
  V* find(const K& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  // Adds or replaces k. When that overflows the capacity, the stalest entry goes and onEvict(key, value) is
  // called for it (also for a replaced value).
  template <class OnEvict>
  void put(const K& k, V v, OnEvict&& onEvict) {
    if (auto it = index_.find(k); it != index_.end()) {
      onEvict(it->first, it->second->second);
      it->second->second = std::move(v);
      order_.splice(order_.begin(), order_, it->second);
      return;
    }
    order_.emplace_front(k, std::move(v));
    index_.emplace(k, order_.begin());
    while (order_.size() > capacity_) {
      auto& last = order_.back();
      onEvict(last.first, last.second);
      index_.erase(last.first);
      order_.pop_back();
    }
  }

  // Removes every entry for which pred(key, value) is true, without calling any eviction hook.
  template <class Pred>
  void eraseIf(Pred&& pred) {
    for (auto it = order_.begin(); it != order_.end();) {
      if (pred(it->first, it->second)) {
        index_.erase(it->first);
        it = order_.erase(it);
      } else {
        ++it;
      }
    }
  }

  template <class Fn>
  void forEach(Fn&& fn) const {
    for (const auto& [k, v] : order_) fn(k, v);
  }

  size_t size() const { return order_.size(); }
  size_t capacity() const { return capacity_; }

 private:
  size_t capacity_;
  std::list<std::pair<K, V>> order_;  // most recent first
  std::unordered_map<K, typename std::list<std::pair<K, V>>::iterator, Hash> index_;
};

}  // namespace leap
