/*
 * Runs HTTP GETs on one worker thread per client, driving a libcurl multi handle so that several
 * transfers share that thread. A request is queued under the mutex by get(), picked up by run(),
 * turned into a curl transfer by begin() and finished by complete(). Each outcome, failures
 * included, goes through deliver(), which posts the callback to the main thread queue. The
 * destructor stops and joins the worker before it touches the remaining transfers, so the curl
 * handles never have two users at once.
 */
#include "platform/device/http.h"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/main_thread_queue.h"

namespace leap {

namespace {

std::once_flag gCurlOnce;
CURLcode gCurlInit = CURLE_FAILED_INIT;

// The result is kept from the first call, so a failed global initialisation stays failed for every
// later client.
bool initCurl() {
  std::call_once(gCurlOnce, [] { gCurlInit = curl_global_init(CURL_GLOBAL_DEFAULT); });
  return gCurlInit == CURLE_OK;
}

// Curl holds raw pointers to the request and its error buffer during a transfer, so it lives on
// the heap and must outlast the easy handle.
struct Request {
  std::string url;
  HttpOptions options;
  HttpClient::Callback callback;
  HttpResult result;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Request*>(user);
  size_t bytes = size * count;
  // Stop at the first byte past the cap rather than buffering a body we will throw away.
  if (bytes > r->options.maxBodyBytes - r->result.body.size()) {
    // Returning fewer bytes than offered makes curl abort with a generic write error; this flag
    // lets complete() name the real cause. With a cap of 1000 and 900 bytes stored, a 150-byte
    // chunk exceeds the 100 left and none of it is kept.
    r->tooLarge = true;
    return 0;
  }
  r->result.body.append(data, bytes);
  return bytes;
}

}  // namespace

struct HttpClient::Worker {
  MainThreadQueue& queue;
  Log* log;
  CURLM* multi = nullptr;
  // Read on the game thread by every delivered callback; false once the client is gone.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

  std::mutex mutex;
  std::vector<std::unique_ptr<Request>> incoming;  // guarded by mutex
  bool stopping = false;                           // guarded by mutex
  // Worker thread only while it runs; the destructor cleans up what is left after the join.
  std::map<CURL*, std::unique_ptr<Request>> active;
  std::thread thread;

  Worker(MainThreadQueue& q, Log* l) : queue(q), log(l) {}

  void run();
  void begin(std::unique_ptr<Request> request);
  void complete(CURL* easy, CURLcode code);
  void deliver(std::unique_ptr<Request> request);
};

void HttpClient::Worker::run() {
  for (;;) {
    std::vector<std::unique_ptr<Request>> fresh;
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      // Swapping keeps the lock short, so get() never waits for network work.
      fresh.swap(incoming);
    }
    for (auto& r : fresh) begin(std::move(r));

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      // The handle and result are passed by value because complete() removes the handle, after
      // which msg is no longer valid.
      if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
    }
    // Wakes for socket activity, curl's own timers, or curl_multi_wakeup from get() and the destructor.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

void HttpClient::Worker::begin(std::unique_ptr<Request> r) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    r->result.error = "GET " + r->url + ": cannot create a transfer";
    deliver(std::move(r));
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, r->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r->options.timeoutMs > 0 ? r->options.timeoutMs : 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A cancelled transfer must not wait for a stuck name lookup to finish.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Leapling/0.1");
  // Refuses a declared Content-Length over the cap before any body arrives; onBody covers the rest.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->options.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer);
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    r->result.error = "GET " + r->url + ": cannot start the transfer";
    deliver(std::move(r));
    return;
  }
  // No transfer runs until the next curl_multi_perform on this same thread, so complete() cannot
  // look for the entry before it exists.
  active.emplace(easy, std::move(r));
}

void HttpClient::Worker::complete(CURL* easy, CURLcode code) {
  auto it = active.find(easy);
  if (it == active.end()) return;
  std::unique_ptr<Request> r = std::move(it->second);
  active.erase(it);

  HttpResult& res = r->result;
  // The status must be read before the handle is cleaned up. It is kept on failure too, so an
  // oversized 200 answer reports status 200 with ok false.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &res.status);
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);

  const std::string what = "GET " + r->url + ": ";
  if (code == CURLE_OK) {
    res.ok = res.status >= 200 && res.status < 300;
    if (!res.ok) res.error = what + "server answered with status " + std::to_string(res.status);
  } else {
    res.body.clear();
    if (r->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      res.error = what + "answer is larger than " + std::to_string(r->options.maxBodyBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      res.error = what + "timed out after " + std::to_string(r->options.timeoutMs) + " ms";
    } else {
      res.error = what + (r->errorBuffer[0] ? r->errorBuffer : curl_easy_strerror(code));
    }
  }
  deliver(std::move(r));
}

void HttpClient::Worker::deliver(std::unique_ptr<Request> r) {
  if (!r->result.ok && log) log->line("http: " + r->result.error);
  // The lambda shares ownership of the alive flag and owns the callback and result, so it can
  // still run from the queue after the worker is destroyed.
  queue.post([alive = alive, callback = std::move(r->callback), result = std::move(r->result)] {
    if (alive->load() && callback) callback(result);
  });
}

HttpClient::HttpClient(MainThreadQueue& queue, Log* log) : worker_(std::make_unique<Worker>(queue, log)) {
  if (initCurl()) worker_->multi = curl_multi_init();
  if (worker_->multi) {
    worker_->thread = std::thread([w = worker_.get()] { w->run(); });
  } else if (log) {
    log->error("http: cannot initialise libcurl; every request will fail");
  }
}

HttpClient::~HttpClient() {
  // Cleared first, so results already posted to the queue skip their callbacks.
  worker_->alive->store(false);
  if (worker_->multi) {
    {
      std::lock_guard lock(worker_->mutex);
      worker_->stopping = true;
    }
    curl_multi_wakeup(worker_->multi);
    worker_->thread.join();
    // Transfers still running are dropped here, on the game thread, with their callbacks.
    for (auto& [easy, request] : worker_->active) {
      curl_multi_remove_handle(worker_->multi, easy);
      curl_easy_cleanup(easy);
    }
    worker_->active.clear();
    curl_multi_cleanup(worker_->multi);
  }
}

void HttpClient::get(const std::string& url, const HttpOptions& options, Callback callback) {
  auto r = std::make_unique<Request>();
  r->url = url;
  r->options = options;
  r->callback = std::move(callback);
  if (!worker_->multi) {
    r->result.error = "GET " + url + ": libcurl is not available";
    worker_->deliver(std::move(r));
    return;
  }
  {
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back(std::move(r));
  }
  // A wakeup sent while the worker is not polling makes its next poll return at once, so a request
  // queued just before the poll does not sit out the full second.
  curl_multi_wakeup(worker_->multi);
}

}  // namespace leap
