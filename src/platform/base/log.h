// The platform log: diagnostic lines for developers, never shown to the player.
// The app owns one Log and hands it to the services and scenes that write to it.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace leap {

class Log {
 public:
  static constexpr std::size_t kDefaultCapacity = 10000;

  // `echo`: also write every line to stderr. `capacity`: lines kept in memory; the oldest go first.
  explicit Log(bool echo = false, std::size_t capacity = kDefaultCapacity);
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Any thread. Appends one diagnostic line (echoed to stderr only when echo is on).
  void line(std::string_view text);
  // Any thread. Appends "error: <text>" and always echoes it to stderr; for bad content and
  // failures that someone has to look at (a broken map, an unreadable save).
  void error(std::string_view text);

  // Any thread. A copy of the lines kept, oldest first (a copy, because other threads keep
  // appending while the caller reads it).
  std::vector<std::string> lines() const;
  // Lines dropped from the front since the last clear() because the capacity was reached.
  std::size_t dropped() const;
  void clear();

  void setEcho(bool echo);
  bool echo() const;

 private:
  void append(std::string text, bool toStderr);

  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  std::size_t capacity_;
  std::size_t dropped_ = 0;
  bool echo_;
};

}  // namespace leap
