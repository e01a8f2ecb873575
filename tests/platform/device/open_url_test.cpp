#include "platform/device/open_url.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace leap {
namespace {

TEST(OpenUrl, AcceptsWebAddressesAndMapsStoreLinks) {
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

}  // namespace
}  // namespace leap
