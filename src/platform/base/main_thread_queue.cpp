#include "platform/base/main_thread_queue.h"

#include <iterator>
#include <utility>

namespace leap {

void MainThreadQueue::post(Work work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

std::size_t MainThreadQueue::drain() {
  std::vector<Work> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  // Run outside the lock: work may post, and workers must never wait on game code.
  std::size_t i = 0;
  try {
    for (; i < batch.size(); ++i) batch[i]();
  } catch (...) {
    // Keep what has not run yet, ahead of anything posted meanwhile, so order holds.
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                  std::make_move_iterator(batch.end()));
    throw;
  }
  return batch.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace leap
