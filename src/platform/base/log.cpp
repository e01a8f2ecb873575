/*
 * Stores recent lines in a bounded queue and copies some to stderr. Both writers end in append(),
 * which echoes, stores and trims under one mutex. The other methods take that mutex too, so a
 * reader sees no half-done append.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <utility>

namespace leap {

// Capacity 0 becomes 1, so the newest line survives trimming.
Log::Log(bool echo, std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity), echo_(echo) {}

void Log::line(std::string_view text) { append(std::string(text), false); }

void Log::error(std::string_view text) {
  std::string marked = "error: ";
  marked += text;
  append(std::move(marked), true);
}

void Log::append(std::string text, bool toStderr) {
  std::lock_guard lock(mutex_);
  if (toStderr || echo_) {
    // One write per line under the lock, so lines from different threads never interleave.
    std::string out = text;
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
  }
  // Moved only now, since the echo above still reads it.
  lines_.push_back(std::move(text));
  while (lines_.size() > capacity_) {
    lines_.pop_front();
    ++dropped_;
  }
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

std::size_t Log::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  dropped_ = 0;
}

void Log::setEcho(bool echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

bool Log::echo() const {
  std::lock_guard lock(mutex_);
  return echo_;
}

}  // namespace leap
