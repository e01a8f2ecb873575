// The reader's attribute numbers and file reads: whole numbers take a shortcut past the general parser and must
// give exactly what it gives; files that are not plain readable files are refused with a clear reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/tmx/tmx_read_context.h"
#include "support/test_world.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

// Sends the text through a real attribute on a fresh element, so escapes play no part and
// tmxDouble sees exactly these characters. ok is set to true before the call and turned back to
// false if TmxFailure is thrown. The 0 returned then is a placeholder, so look at ok first. The
// fallback of -1 would come back with ok still true if an empty attribute were taken for a missing
// one, and the "" case would catch that.
double readNumber(const char* text, bool* ok) {
  pugi::xml_document doc;
  doc.append_child("o").append_attribute("x").set_value(text);
  const TmxSource src{"numbers.tmx", {}};
  try {
    *ok = true;
    return tmxDouble(doc.child("o"), "x", -1, src, "object 1");
  } catch (const TmxFailure&) {
    *ok = false;
    return 0;
  }
}

TEST(TmxReadContext, NumbersReadAsTheGeneralParserReadsThem) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Long runs of digits are here because a 64-bit sum can go wrong: 18446744073709551617 is 2^64 +
  // 1, which would wrap round to 1, while the double nearest to it is 2^64. Leading zeros make a
  // text long without making the number large, so "0000000000000016" must still give 16.
  const Case cases[] = {
      {"0", true, 0},          {"16", true, 16},        {"-240", true, -240},
      {"007", true, 7},        {" 32 ", true, 32},      {"12.5", true, 12.5},
      {"-0.25", true, -0.25},  {"1e3", true, 1000},     {"999999999999999", true, 999999999999999.0},
      {"12345678901234567890", true, 12345678901234567890.0},
      {"", false, 0},          {"-", false, 0},         {"+5", false, 0},
      {"5x", false, 0},        {"--5", false, 0},       {"1e999", false, 0},
      {"nan", false, 0},       {"\t-12\n", true, -12},  {"1234567890123456", true, 1234567890123456.0},
      {"-000", true, 0},       {"12 34", false, 0},     {"0x10", false, 0},
      {"-999999999999999", true, -999999999999999.0},   {"0000000000000016", true, 16},
      {"18446744073709551617", true, 18446744073709551617.0},  {"5-", false, 0},
      {"1\n", true, 1},       {"-\t1", false, 0},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const double v = readNumber(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
    // When the two flags differ, v may be the placeholder 0, so comparing it would add a second,
    // misleading failure.
    if (ok && c.ok) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
  bool ok = false;
  // -0.0 == 0.0 holds, so the table above cannot see a lost sign. A whole-number path that negates
  // an integer 0 would lose it, and signbit shows that.
  EXPECT_TRUE(std::signbit(readNumber("-0", &ok)));  // as from_chars reads it
  EXPECT_TRUE(ok);
}

TEST(TmxReadContext, WholeNumbersReadAsTheGeneralParserReadsThem) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
  };
  // The limits of 64 bits are tested from both sides: 9223372036854775807 reads, and one more is
  // refused rather than clamped. The minimum is taken from numeric_limits because
  // -9223372036854775808 cannot be written as a plain signed literal.
  const Case cases[] = {
      {"0", true, 0},
      {"007", true, 7},
      {" -42\n", true, -42},
      {"999999999999999999", true, 999999999999999999},
      {"9223372036854775807", true, 9223372036854775807},
      {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+1", false, 0},
      {"1.0", false, 0},
      {"1 2", false, 0},
      {"-999999999999999999", true, -999999999999999999},
      {"0000000000000000000000042", true, 42},  // past 18 digits, read by the general parser
      {"18446744073709551658", false, 0},       // 2^64 + 42: must not wrap round to 42
      {"12-", false, 0},
      {"-0", true, 0},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    doc.append_child("o").append_attribute("id").set_value(c.text);
    const TmxSource src{"numbers.tmx", {}};
    try {
      const std::int64_t v = tmxInt64(doc.child("o"), "id", -1, src, "object");
      EXPECT_TRUE(c.ok) << "'" << c.text << "' read as " << v;
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    } catch (const TmxFailure& f) {
      EXPECT_FALSE(c.ok) << "'" << c.text << "': " << f.message;
      // Overflow and stray characters share one message, which quotes the attribute untrimmed,
      // blanks included.
      EXPECT_EQ(f.message, "object: attribute id '" + std::string(c.text) + "' is not a whole number");
    }
  }
}

TEST(TmxReadContext, IntsAndIdsOutsideTheirRangeAreRefusedByName) {
  struct Case {
    const char* text;
    bool asId;        // read as a 32-bit id rather than an int
    const char* error;  // "" when it reads
    std::int64_t value;
  };
  // Two refusals can occur: text that is no whole number, as 1.5, and a whole number outside the
  // target type, as 4294967296 for an id. -0 is accepted as an id because its value is 0.
  const Case cases[] = {
      {"2147483647", false, "", 2147483647},
      {"-2147483648", false, "", -2147483648ll},
      {"2147483648", false, "object 3: attribute v '2147483648' is not a number in range", 0},
      {" -2147483649", false, "object 3: attribute v ' -2147483649' is not a number in range", 0},
      {"4294967295", true, "", 4294967295ll},
      {"4294967296", true, "object 3: attribute v '4294967296' is not a 32-bit id", 0},
      {"-1", true, "object 3: attribute v '-1' is not a 32-bit id", 0},
      {"-0", true, "", 0},
      {"1.5", true, "object 3: attribute v '1.5' is not a whole number", 0},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    doc.append_child("o").append_attribute("v").set_value(c.text);
    const TmxSource src{"numbers.tmx", {}};
    try {
      // Both arms are widened to 64 bits before the conditional joins them. Mixing int with a
      // 32-bit unsigned would convert to unsigned, and -2147483648 would come out as 2147483648.
      const std::int64_t v = c.asId ? std::int64_t{tmxUint(doc.child("o"), "v", 7, src, "object 3")}
                                    : std::int64_t{tmxInt(doc.child("o"), "v", 7, src, "object 3")};
      // Reaching this line means nothing was thrown, so a case that expects an error fails here.
      EXPECT_STREQ(c.error, "") << "'" << c.text << "' read as " << v;
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    } catch (const TmxFailure& f) {
      EXPECT_EQ(f.file, "numbers.tmx");
      EXPECT_EQ(f.message, c.error) << "'" << c.text << "'";
    }
  }
}

TEST(TmxReadContext, OnlyPlainFilesWithinTheLimitAreRead) {
  const fs::path dir = test::freshDir("tmxread");
  fs::create_directories(dir);
  std::ofstream(dir / "map.tmx", std::ios::binary) << "<map/>";
  // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo((dir / "pipe.tmx").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.tmx");
  // The link's target is never created, so following the link finds nothing.
  fs::create_symlink(dir / "nowhere.tmx", dir / "dangling.tmx");

  std::string text, error;
  ASSERT_TRUE(tmxReadFile(dir / "map.tmx", 100, &text, &error)) << error;
  EXPECT_EQ(text, "<map/>");
  struct Case {
    const char* name;
    std::uint64_t limit;
    const char* error;
  };
  const Case cases[] = {
      {"missing.tmx", 100, "file not found"},
      {"dangling.tmx", 100, "file not found"},
      {"folder.tmx", 100, "not a regular file"},
      {"pipe.tmx", 100, "not a regular file"},  // refused at once, not waited on
      {"map.tmx", 5, "file is 6 bytes, more than the limit of 5"},
  };
  for (const Case& c : cases) {
    // Cleared so that a message left by the case before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(tmxReadFile(dir / c.name, c.limit, &text, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

}  // namespace
}  // namespace leap
