// The one hand-over point from worker threads (http, advert networks) to the game thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace leap {

class MainThreadQueue {
 public:
  using Work = std::function<void()>;

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Any thread. Queues `work` to run on the game thread at the next drain(). The work must not
  // block; it may post more work (that waits for the following drain).
  void post(Work work);

  // Game thread only, between frames. Runs, in posting order, everything queued before the call;
  // work posted while draining waits for the next drain. Returns how many items ran.
  // If an item throws, the items after it stay queued and the exception propagates.
  std::size_t drain();

  // Any thread. Items waiting for the next drain.
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Work> queue_;
};

}  // namespace leap
