/*
 * Checks which links may reach a browser and in what form. browserUrlFor passes http and https
 * addresses through unchanged, turns store detail links into an address on a store web page, and
 * otherwise returns no value and fills in a reason. openUrl and HeadlessUrlService are then tested
 * for refusing and logging, the latter recording the address it would have opened.
 */
#include "platform/device/open_url.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/device/url_service.h"

namespace leap {
namespace {

TEST(OpenUrl, AcceptsWebAddressesAndMapsStoreLinks) {
  // The scheme is matched without regard to case, but the address keeps its spelling. For store
  // links, what follows the id is carried over too, as with &hl=en.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"https://example.org/privacy.html", "https://example.org/privacy.html"},
      {"HTTP://example.org", "HTTP://example.org"},
      {"market://details?id=com.example.leapling",
       "https://play.google.com/store/apps/details?id=com.example.leapling"},
      {"market://details?id=com.x_y.z&hl=en", "https://play.google.com/store/apps/details?id=com.x_y.z&hl=en"},
  };
  for (const auto& c : cases) {
    std::string why;
    auto got = browserUrlFor(c.in, &why);
    ASSERT_TRUE(got.has_value()) << c.in << ": " << why;
    EXPECT_EQ(*got, c.out);
  }
}

TEST(OpenUrl, RefusesOtherSchemesAndUnsafeText) {
  // An accepted scheme is not enough: a web address also needs a host and may not contain spaces,
  // line breaks, quotes or backticks. A store link needs a non-empty id as its first parameter, so
  // x=1&id=com.x is refused.
  const char* refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.org/x",
      "-hhttps://example.org",
      "https://",
      "https:///path",
      "https://example.org/a b",
      "https://example.org/\n--help",
      "https://example.org/\"$(reboot)\"",
      "https://example.org/`id`",
      "market://search?q=leapling",
      "market://details?id=",
      "market://details?id=com.x;rm",
      "market://details?x=1&id=com.x",
  };
  for (const char* url : refused) {
    std::string why;
    EXPECT_FALSE(browserUrlFor(url, &why).has_value()) << url;
    EXPECT_FALSE(why.empty()) << url;
  }
  Log log;
  EXPECT_FALSE(openUrl("file:///etc/passwd", &log));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("file:///etc/passwd"), std::string::npos);
}

TEST(OpenUrl, TheStoreLinkGoesToTheStoreWebPageSetting) {
  struct Case {
    const char* page;
    const char* out;  // null: refused
  } cases[] = {
      {"https://leapling.example.org/get?", "https://leapling.example.org/get?id=com.example.leapling"},
      {"http://localhost:8080/store?", "http://localhost:8080/store?id=com.example.leapling"},
      // A setting that is not a web address, or that would carry unsafe text, turns no store link into it.
      {"file:///tmp/x?", nullptr},
      {"market://details?", nullptr},
      {"https://example.org/a b?", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    std::string why;
    // The setting works as a prefix to which id=... is appended directly, so it brings its own
    // question mark. An empty setting refuses the link instead of falling back to the default
    // page.
    auto got = browserUrlFor("market://details?id=com.example.leapling", &why, c.page);
    if (c.out) {
      ASSERT_TRUE(got.has_value()) << c.page << ": " << why;
      EXPECT_EQ(*got, c.out);
    } else {
      EXPECT_FALSE(got.has_value()) << c.page;
      EXPECT_FALSE(why.empty()) << c.page;
    }
  }
  // Web addresses do not depend on the setting.
  EXPECT_EQ(browserUrlFor("https://example.org/p", nullptr, "file:///x?").value_or(""), "https://example.org/p");
}

TEST(OpenUrl, TheHeadlessServiceOpensNothingAndSaysWhatItWouldHaveOpened) {
  Log log;
  HeadlessUrlService urls(&log, kDefaultStoreWebPage);
  // An accepted link reports success although no browser starts. The refused one below adds a log
  // line but no entry, hence one opened address against two log lines.
  EXPECT_TRUE(urls.open("market://details?id=com.leapling.game"));
  EXPECT_FALSE(urls.open("javascript:alert(1)"));
  ASSERT_EQ(urls.opened().size(), 1u);
  EXPECT_EQ(urls.opened()[0], "https://play.google.com/store/apps/details?id=com.leapling.game");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("not opened"), std::string::npos);
  EXPECT_NE(log.lines()[1].find("refused"), std::string::npos);
}

}  // namespace
}  // namespace leap
