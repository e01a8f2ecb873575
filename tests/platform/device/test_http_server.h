// A tiny scripted HTTP server on 127.0.0.1 for client tests: each connection gets one request and
// the answer the test's handler picks for its path (normal, silent, or a long streamed body).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace leap::test {

struct TestResponse {
  int status = 200;
  std::string body;
  std::string extraHeaders;    // whole lines, each ending in "\r\n"
  bool silent = false;         // read the request, then never answer
  std::size_t streamBytes = 0; // instead of body: this many filler bytes, sent while the peer takes them
  bool declareLength = true;   // send Content-Length for a streamed body
};

class TestHttpServer {
 public:
  using Handler = std::function<TestResponse(const std::string& path)>;

  explicit TestHttpServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port, so parallel tests never collide
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0) {
      ::close(listen_);
      listen_ = -1;
      return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~TestHttpServer() { stop(); }

  // Ends every connection and joins the threads; the counters are final afterwards.
  void stop() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : connections_) t.join();
    connections_.clear();
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
  }

  bool running() const { return listen_ >= 0; }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

  std::vector<std::string> paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
  }
  std::size_t requests() const {
    std::lock_guard lock(mutex_);
    return paths_.size();
  }
  std::size_t bytesStreamed(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = streamed_.find(path);
    return it == streamed_.end() ? 0 : it->second;
  }

 private:
  // Waits for `events` on fd in short slices so stop() is seen; false on stop.
  bool waitFor(int fd, short events) const {
    while (!stop_) {
      pollfd p{fd, events, 0};
      int n = ::poll(&p, 1, 20);
      if (n > 0) return true;
      if (n < 0 && errno != EINTR) return false;
    }
    return false;
  }

  void acceptLoop() {
    while (waitFor(listen_, POLLIN)) {
      int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) connections_.emplace_back([this, fd] { serve(fd); });
    }
  }

  bool sendAll(int fd, const char* data, std::size_t size, std::size_t* sent = nullptr) {
    std::size_t done = 0;
    while (done < size) {
      if (!waitFor(fd, POLLOUT)) break;
      ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (sent) *sent = done;
    return done == size;
  }

  void serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && waitFor(fd, POLLIN)) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::size_t a = request.find(' '), b = request.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) {
      ::close(fd);
      return;
    }
    const std::string path = request.substr(a + 1, b - a - 1);
    const TestResponse r = handler_(path);
    {
      std::lock_guard lock(mutex_);
      paths_.push_back(path);
    }
    if (r.silent) {
      // Hold the connection open until the client goes away or the test ends.
      while (waitFor(fd, POLLIN) && ::recv(fd, buf, sizeof buf, 0) > 0) {
      }
      ::close(fd);
      return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Scripted\r\nConnection: close\r\n";
    if (r.streamBytes == 0) {
      head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    } else if (r.declareLength) {
      head += "Content-Length: " + std::to_string(r.streamBytes) + "\r\n";
    }
    head += r.extraHeaders + "\r\n";
    if (sendAll(fd, head.data(), head.size())) {
      if (r.streamBytes == 0) {
        sendAll(fd, r.body.data(), r.body.size());
      } else {
        const std::string chunk(64 * 1024, 'x');
        std::size_t total = 0;
        while (total < r.streamBytes) {
          std::size_t sent = 0;
          bool whole = sendAll(fd, chunk.data(), std::min(chunk.size(), r.streamBytes - total), &sent);
          total += sent;
          if (!whole) break;
        }
        std::lock_guard lock(mutex_);
        streamed_[path] = total;
      }
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // acceptor thread only, until stop() joins it
  mutable std::mutex mutex_;
  std::vector<std::string> paths_;
  std::map<std::string, std::size_t> streamed_;
};

// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused, and no other
// test can take it while this object lives.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace leap::test
