// HTTP GET for small text resources (the settings server). Requests run on the client's own
// worker thread; results come back on the game thread through the MainThreadQueue.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace leap {

class Log;
class MainThreadQueue;

struct HttpOptions {
  long timeoutMs = 10000;              // whole request, connection included; 0 or less: no limit
  std::size_t maxBodyBytes = 1 << 20;  // a longer answer is cut off at once and fails
};

struct HttpResult {
  bool ok = false;     // the request completed with a 2xx status
  long status = 0;     // HTTP status of the last answer, 0 when none arrived
  std::string body;    // the answer's body (also for 4xx/5xx); empty when the transfer failed
  std::string error;   // what went wrong when !ok, naming the address
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  // `queue` and `log` (may be null) must outlive the client. Create, use and destroy the client on
  // the game thread.
  explicit HttpClient(MainThreadQueue& queue, Log* log = nullptr);
  // Cancels every request not yet delivered (their callbacks never run, not even from a later
  // drain) and joins the worker; does not wait for slow or silent servers.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url` (http or https only; up to 3 redirects, which stay on http/https).
  // `callback` runs exactly once on the game thread, from a later MainThreadQueue::drain(), unless
  // the client is destroyed first. Failures (bad address, refused, timeout, oversized body, non-2xx
  // status) arrive as ok = false with an error text; nothing throws.
  void get(const std::string& url, const HttpOptions& options, Callback callback);
  void get(const std::string& url, Callback callback) { get(url, HttpOptions{}, std::move(callback)); }

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace leap
