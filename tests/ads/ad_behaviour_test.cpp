// The text form of the simulated networks' behaviour (--ads SPEC): what each option sets, which loads fill with
// fill=N, and one clear line for each kind of mistake.
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "platform/ads/ad_behaviour.h"

namespace leap {
namespace {

// One spec configures three networks at once, with semicolons between networks and commas between
// options. Checking options that were given to a neighbour shows that nothing leaks across, such
// as showFails staying false for the first network.
TEST(AdsSpec, OptionsSetTheirNetworkOnly) {
  AdsBehaviour b;
  std::string err;
  ASSERT_TRUE(parseAdsSpec("admob:fill=never,msg=No ads today;nimbo:show-fails,latency=2.5;facebook:fill=3,"
                           "reward-after-close,reward-twice,no-close,destroyed-before-close",
                           b, err))
      << err;
  const auto& a = b.of(AdNetwork::Admob);
  const auto& f = b.of(AdNetwork::Facebook);
  const auto& n = b.of(AdNetwork::Nimbo);
  EXPECT_FALSE(a.fills(1));
  EXPECT_EQ(a.failMessage, "No ads today");
  EXPECT_FALSE(a.showFails);
  EXPECT_TRUE(n.showFails);
  EXPECT_FLOAT_EQ(n.latencySeconds, 2.5f);
  // No fill option was given for this network, so its first load fills by default.
  EXPECT_TRUE(n.fills(1));
  EXPECT_TRUE(f.rewardAfterClose && f.rewardTwice && f.closeMissing && f.destroyedBeforeClose);
  // Every third load fills.
  EXPECT_FALSE(f.fills(1));
  // Loads are counted from 1, so with fill=3 loads 3 and 6 fill while 1, 2 and 4 do not.
  EXPECT_FALSE(f.fills(2));
  EXPECT_TRUE(f.fills(3));
  EXPECT_FALSE(f.fills(4));
  EXPECT_TRUE(f.fills(6));

  AdsBehaviour all;
  ASSERT_TRUE(parseAdsSpec("all:latency=0", all, err)) << err;
  // Zero is the lower end of the latency range and must be accepted, and the name "all" must reach
  // every entry.
  for (const auto& net : all.networks) EXPECT_EQ(net.latencySeconds, 0.0f);
}

TEST(AdsSpec, MistakesNameThePartThatIsWrong) {
  // Each message quotes the smallest part that is wrong. An unknown option written with an equals
  // sign is answered with the options that take a value; one without it gets the plain switches
  // listed as well.
  const struct {
    const char* spec;
    const char* error;
  } cases[] = {
      {"", "empty (expected NETWORK:OPTION,...; networks admob, facebook, nimbo, all)"},
      {"unity:fill=never", "\"unity\": unknown network (admob, facebook, nimbo or all)"},
      {"admob", "\"admob\": no options after the network name"},
      {"admob:", "\"admob:\": no options after the network name"},
      {"admob:fill=0", "\"fill=0\": fill is always, never or a whole number from 1"},
      {"admob:fill=sometimes", "\"fill=sometimes\": fill is always, never or a whole number from 1"},
      {"nimbo:latency=-1", "\"latency=-1\": latency is a number of seconds from 0 to 60"},
      {"nimbo:latency=fast", "\"latency=fast\": latency is a number of seconds from 0 to 60"},
      {"facebook:msg=", "\"msg=\": the message is empty"},
      {"facebook:colour=red", "\"colour=red\": unknown option (fill=, msg=, latency=)"},
      {"facebook:explode", "\"explode\": unknown option (fill=, msg=, latency=, reward-after-close, "
                           "reward-twice, no-close, destroyed-before-close, show-fails)"},
  };
  for (const auto& c : cases) {
    AdsBehaviour b;
    // A recognisable value set beforehand, so that a failed parse which reset or overwrote the
    // settings would show up below.
    b.of(AdNetwork::Admob).latencySeconds = 7;
    std::string err;
    EXPECT_FALSE(parseAdsSpec(c.spec, b, err)) << c.spec;
    EXPECT_EQ(err, c.error) << c.spec;
    EXPECT_EQ(b.of(AdNetwork::Admob).latencySeconds, 7.0f) << "a bad spec changes nothing: " << c.spec;
  }
}

// The option text is kept as typed in Options, and a refusal puts the option and its spec in front
// of the parser's own message.
TEST(AdsSpec, TheCommandLineRefusesABadSpecInOneLine) {
  Options o;
  std::string err;
  EXPECT_TRUE(parseCommandLine({"--headless", "--ads", "admob:fill=2"}, o, err)) << err;
  EXPECT_EQ(o.ads, "admob:fill=2");
  EXPECT_FALSE(parseCommandLine({"--headless", "--ads", "admob:fill=x"}, o, err));
  EXPECT_EQ(err, "--ads admob:fill=x: \"fill=x\": fill is always, never or a whole number from 1");
  // The error has to fit on one line of console output, so it must hold no line break.
  EXPECT_EQ(err.find('\n'), std::string::npos);
  EXPECT_NE(usage().find("--ads SPEC"), std::string::npos);
}

}  // namespace
}  // namespace leap
