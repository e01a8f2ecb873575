/*
 * Compares printable() output with the expected text for control bytes, UTF-8, broken sequences
 * and backslashes, then checks that a huge string is cut down.
 */
#include "platform/base/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace leap {
namespace {

TEST(Printable, EscapesWhatCouldDriveATerminalAndShortensFloods) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"Space", "Space"},
      {"caf\xC3\xA9 \xE2\x9C\x93", "caf\xC3\xA9 \xE2\x9C\x93"},  // UTF-8 stays as it is
      {"\x1b[2J\x1b]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"line\nbreak\ttab", "line\\x0Abreak\\x09tab"},
      {"\xFF\xC3", "\\xFF\\xC3"},  // broken sequences are bytes
      {"back\\slash", "back\\\\slash"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.in;

  // The length is 10,000,000 + 3, the count the shortened text must state. Ending in "END" shows
  // that the tail is kept as well as the start.
  const std::string flood = std::string(10'000'000, 'k') + "END";
  const std::string shown = printable(flood, 20);
  EXPECT_LT(shown.size(), 60u);
  EXPECT_NE(shown.find("10000003 bytes"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(0, 10), "kkkkkkkkkk");
  EXPECT_EQ(shown.substr(shown.size() - 3), "END");
}

}  // namespace
}  // namespace leap
