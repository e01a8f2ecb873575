// Step-wise routines: C++20 coroutines that wait between steps.
//
//   Routine Player::Swim() {
//     for (int i = 0; i < 3; ++i) { show(i); co_await WaitSeconds{0.15f}; }
//   }
//   startRoutine(Swim());
//
// A routine runs at once up to its first wait, then resumes after the frame's
// per-frame calls once its wait is over. It belongs to the component that
// started it and ends with it (or when its entity is deactivated). Game-second
// waits stand still while the time scale is 0; real-second waits go on.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace leap {

enum class WaitKind { None, GameSeconds, RealSeconds, Frame, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double amount = 0;  // seconds for the timed waits
    std::function<bool()> until;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // game logic does not throw
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  // Hands the coroutine to the scheduler.
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

namespace detail {
template <WaitKind K>
struct TimedWait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().kind = K;
    h.promise().amount = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time.
struct WaitSeconds : detail::TimedWait<WaitKind::GameSeconds> {
  explicit WaitSeconds(double s) : TimedWait{s} {}
};
// Waits this many seconds of real time (goes on while the time scale is 0).
struct WaitRealSeconds : detail::TimedWait<WaitKind::RealSeconds> {
  explicit WaitRealSeconds(double s) : TimedWait{s} {}
};
// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().kind = WaitKind::Frame; }
  void await_resume() const noexcept {}
};
// Waits until the condition holds; checked once a frame. Declare it as a local and await that
// (`WaitUntil ready{[r] { return r->done; }}; co_await ready;`): GCC 12 destroys a temporary in the
// co_await operand twice, which frees whatever the condition captured (a shared_ptr, a string) twice.
struct WaitUntil {
  std::function<bool()> cond;
  bool await_ready() const { return cond(); }
  void await_suspend(Routine::Handle h) {
    h.promise().kind = WaitKind::Until;
    h.promise().until = std::move(cond);
  }
  void await_resume() const noexcept {}
};

}  // namespace leap
