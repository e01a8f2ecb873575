/*
 * Sends requests from HttpClient to a local test server and checks the status, body, error text
 * and delivery of each answer. Finished requests are posted to a MainThreadQueue, and a callback
 * runs only when the test drains that queue, so the test thread stands in for the game loop.
 * Waiting is done by polling, with or without draining. The last test destroys the client while
 * requests are still open.
 */
#include "platform/device/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <thread>

#include "platform/base/log.h"
#include "platform/base/main_thread_queue.h"
#include "test_http_server.h"

namespace leap {
namespace {

using test::RefusingPort;
using test::TestHttpServer;
using test::TestResponse;
using namespace std::chrono_literals;

// Plays the game loop: drains between "frames" until `done`; the limit only guards against a hang.
bool drainUntil(MainThreadQueue& q, const std::function<bool()>& done) {
  auto limit = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    q.drain();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// Polls like drainUntil but leaves the queue alone, so a test can see an answer waiting before its
// callback has run.
bool waitUntil(const std::function<bool()>& done) {
  auto limit = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST(HttpClient, AnswerArrivesOnTheGameThreadAtDrain) {
  TestHttpServer server([](const std::string&) { return TestResponse{200, "...GoAfter..."}; });
  ASSERT_TRUE(server.running());
  MainThreadQueue queue;
  Log log;
  HttpClient client(queue, &log);

  std::optional<HttpResult> got;
  std::thread::id ranOn;
  client.get(server.url("/AppStore/Load.php?game=com.example.leapling"), [&](const HttpResult& r) {
    got = r;
    ranOn = std::this_thread::get_id();
  });
  // A pending item means that the answer has come in and been posted, so the check that follows
  // tests delivery and not network speed.
  ASSERT_TRUE(waitUntil([&] { return queue.pending() > 0; }));
  EXPECT_FALSE(got.has_value()) << "delivered before the game thread drained";
  queue.drain();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "...GoAfter...");
  EXPECT_EQ(got->error, "");
  // The query string must reach the server unchanged, and the request must be made just once.
  EXPECT_EQ(server.paths(), std::vector<std::string>{"/AppStore/Load.php?game=com.example.leapling"});
}

// 64 MiB against a cap of 64 KiB: the huge bodies are 1024 times the limit, so a cut-off transfer
// is easy to tell from a complete one.
constexpr std::size_t kHuge = 64u << 20;
constexpr std::size_t kCap = 64u << 10;

TestResponse script(const std::string& path) {
  if (path == "/ok") return {200, "fine"};
  if (path == "/empty") return {204, ""};
  if (path == "/missing") return {404, "no such page"};
  if (path == "/broken") return {500, "oops"};
  if (path == "/silent") return {.silent = true};
  if (path == "/huge-declared") return {.streamBytes = kHuge, .declareLength = true};
  if (path == "/huge-undeclared") return {.streamBytes = kHuge, .declareLength = false};
  if (path == "/at-cap") return {200, std::string(kCap, 'y')};
  // /hop1 leads to /hop2 and then to /ok, two redirects in all, which is within the limit. /loop
  // points at itself and can end only when the client gives up.
  if (path == "/hop1") return {302, "", "Location: /hop2\r\n"};
  if (path == "/hop2") return {301, "", "Location: /ok\r\n"};
  if (path == "/loop") return {302, "", "Location: /loop\r\n"};
  if (path == "/to-ftp") return {302, "", "Location: ftp://127.0.0.1/ok\r\n"};
  return {404, ""};
}

TEST(HttpClient, OutcomesOfScriptedAnswers) {
  TestHttpServer server(script);
  ASSERT_TRUE(server.running());
  RefusingPort refusing;
  const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/";
  const std::string ftpUrl = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/ok";

  // errorHas is text that the error must contain when ok is false; a successful case must have an
  // empty error instead.
  struct Case {
    std::string name, url;
    bool ok;
    long status;
    std::string body, errorHas;
  };
  // Status is 0 when no HTTP answer arrived at all. An error answer such as 404 keeps its body,
  // while a body over the cap is thrown away but keeps its status 200. A redirect that is not
  // followed reports the 302 it stopped at.
  const std::vector<Case> cases = {
      {"ok", server.url("/ok"), true, 200, "fine", ""},
      {"no content", server.url("/empty"), true, 204, "", ""},
      {"body exactly at the cap", server.url("/at-cap"), true, 200, std::string(kCap, 'y'), ""},
      {"not found", server.url("/missing"), false, 404, "no such page", "404"},
      {"server error", server.url("/broken"), false, 500, "oops", "500"},
      {"silent server", server.url("/silent"), false, 0, "", "timed out"},
      {"declared body over the cap", server.url("/huge-declared"), false, 200, "", "larger than"},
      {"streamed body over the cap", server.url("/huge-undeclared"), false, 200, "", "larger than"},
      {"refused", refusedUrl, false, 0, "", refusedUrl},
      {"not an address", "no address here", false, 0, "", "no address here"},
      {"ftp", ftpUrl, false, 0, "", ftpUrl},
      {"file", "file:///etc/hostname", false, 0, "", "file:///etc/hostname"},
      {"two redirects", server.url("/hop1"), true, 200, "fine", ""},
      {"redirect loop", server.url("/loop"), false, 302, "", "/loop"},
      {"redirect to ftp", server.url("/to-ftp"), false, 302, "", "ftp"},
  };

  MainThreadQueue queue;
  HttpClient client(queue);
  std::map<std::string, HttpResult> results;
  // The short timeout lets the silent case finish quickly, and the cap equals the length of the
  // /at-cap body, which must still be accepted.
  HttpOptions options{.timeoutMs = 300, .maxBodyBytes = kCap};
  // All at once: a silent server must not hold up the others either.
  for (const auto& c : cases) {
    client.get(c.url, options, [&results, name = c.name](const HttpResult& r) {
      // Checked before storing, because a second delivery would silently overwrite the first in
      // the map.
      EXPECT_EQ(results.count(name), 0u) << name << " delivered twice";
      results[name] = r;
    });
  }
  ASSERT_TRUE(drainUntil(queue, [&] { return results.size() == cases.size(); }));

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResult& r = results[c.name];
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body.size(), c.body.size());
    EXPECT_TRUE(r.body == c.body);  // not printed: may be megabytes
    if (c.ok) {
      EXPECT_EQ(r.error, "");
    } else {
      EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
    }
  }

  server.stop();
  // The oversized answers were cut off, not read to the end.
  EXPECT_LT(server.bytesStreamed("/huge-declared"), kHuge);
  EXPECT_LT(server.bytesStreamed("/huge-undeclared"), kHuge);
  // Three redirects are followed, the fourth is refused; other schemes never reach the server.
  std::map<std::string, int> hits;
  for (const auto& p : server.paths()) ++hits[p];
  // The first request plus three followed redirects make four hits. /ok is hit twice, once
  // directly and once at the end of the /hop1 chain; a request from one of the ftp cases would
  // raise that number.
  EXPECT_EQ(hits["/loop"], 4);
  EXPECT_EQ(hits["/ok"], 2);
}

TEST(HttpClient, DestroyingTheClientDropsEveryUndeliveredCallback) {
  TestHttpServer server([](const std::string& path) {
    return path == "/fast" ? TestResponse{200, "done"} : TestResponse{.silent = true};
  });
  ASSERT_TRUE(server.running());
  MainThreadQueue queue;
  int called = 0;
  auto client = std::make_unique<HttpClient>(queue);
  // Long enough that only cancelling can end these requests within the hang guard below.
  HttpOptions slow{.timeoutMs = 600000};
  client->get(server.url("/fast"), slow, [&](const HttpResult&) { ++called; });
  client->get(server.url("/hang1"), slow, [&](const HttpResult&) { ++called; });
  client->get(server.url("/hang2"), slow, [&](const HttpResult&) { ++called; });
  // The fast answer is posted but not drained; both hanging requests are at the server.
  ASSERT_TRUE(waitUntil([&] { return queue.pending() == 1 && server.requests() == 3; }));
  // Started just before the client goes away, so it may not have reached the server yet and
  // destruction also has to cope with a request in its early stage.
  client->get(server.url("/hang3"), slow, [&](const HttpResult&) { ++called; });

  // Running reset() on another thread lets the test time it. It has 20 seconds, far less than the
  // 600 seconds after which the requests would time out by themselves.
  auto destroyed = std::async(std::launch::async, [&] { client.reset(); });
  ASSERT_EQ(destroyed.wait_for(20s), std::future_status::ready) << "destructor waited for the silent server";

  // The /fast answer was already in the queue when the client was destroyed. Draining must neither
  // run its callback nor touch the dead client.
  queue.drain();
  queue.drain();
  EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace leap
