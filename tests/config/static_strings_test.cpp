/*
 * Checks the process-wide settings in StaticStrings: preference keys built per level, the time
 * gates for ads, time formatting, reset, platform setup and the JSON dump. The settings are static
 * and outlive a test, so the fixture resets them before and after each one. Tests steer the gates
 * by writing an allowed time and moving a fake clock. A real preference store in a fresh directory
 * is opened just by the tests that read keys.
 */
#include "config/static_strings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/json_out.h"
#include "platform/base/log.h"
#include "platform/base/services.h"
#include "platform/device/prefs.h"
#include "support/test_world.h"

namespace leap {
namespace {

using namespace std::chrono_literals;
using Time = StaticStrings::Time;

// 2027-01-15T08:00:00Z
const Time kT0{std::chrono::seconds(1'800'000'000)};

class StaticStringsTest : public testing::Test {
 protected:
  void SetUp() override { StaticStrings::ResetToDefaults(); }
  // The reset comes first because Clock may hold a lambda that points into this fixture. The store
  // is closed before its directory is deleted.
  void TearDown() override {
    StaticStrings::ResetToDefaults();
    prefs_.reset();
    // dir_ stays empty in tests that never call freshStore, and then there is nothing to delete.
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  Prefs& freshStore() {
    dir_ = test::freshDir("static-strings");
    std::string error;
    prefs_ = Prefs::open(dir_, &log_, &error);
    EXPECT_TRUE(prefs_) << error;
    return *prefs_;
  }
  // The lambda reads now_ at each call through the captured fixture, so it must not stay installed
  // after the fixture is gone.
  void setNow(Time t) {
    now_ = t;
    StaticStrings::Clock = [this] { return now_; };
  }

  // Declared before prefs_, which is given its address: members are destroyed in reverse order, so
  // the log outlives the store.
  Log log_{false};
  std::string dir_;
  std::unique_ptr<Prefs> prefs_;
  Time now_{};
};

// Pairs a gate's check with the address of the time it reads, so one loop can drive them all; a
// write through allowedAt changes the static setting itself.
struct Gate {
  const char* name;
  Time* allowedAt;
  bool (*open)();
};

const Gate kGates[] = {
    {"AdmobInterstitial", &StaticStrings::AdmobNextInterstitialAllowedAt, &StaticStrings::CanIshowInterstitialAdsAdmob},
    {"FBInterstitial", &StaticStrings::FBNextInterstitialAllowedAt, &StaticStrings::CanIshowInterstitialAdsFB},
    {"AdmobRewarded", &StaticStrings::AdmobNextRewardedAllowedAt, &StaticStrings::CanIshowRewardedAdsAdmob},
    {"FBRewarded", &StaticStrings::FBNextRewardedAllowedAt, &StaticStrings::CanIshowRewardedAdsFB},
    {"NimboRewarded", &StaticStrings::NimboNextRewardedAllowedAt, &StaticStrings::CanIshowRewardedAdsNimbo},
};

TEST_F(StaticStringsTest, FreshInstallReadsZeroEmptyAndEveryGateOpen) {
  Prefs& store = freshStore();
  for (int level = 1; level <= StaticStrings::LevelsCount; ++level) {
    for (const std::string* key :
         {&StaticStrings::PrefsPoints, &StaticStrings::PrefsStars, &StaticStrings::PrefsUnlockedLevels}) {
      EXPECT_EQ(store.getInt(StaticStrings::LevelKey(*key, level)), 0) << *key << level;
    }
  }
  EXPECT_EQ(store.getString(StaticStrings::PrefsPlayerState), "");
  EXPECT_EQ(store.getInt(StaticStrings::PrefsMaxUnlockedLvl), 0);
  // Open even on the real clock and on a clock at the very start of time.
  for (const Gate& g : kGates) EXPECT_TRUE(g.open()) << g.name;
  // The untouched allowed times are Time::min() too, so this passes only if a gate counts "now
  // equal to allowed" as open.
  setNow(Time::min());
  for (const Gate& g : kGates) EXPECT_TRUE(g.open()) << g.name;
}

TEST_F(StaticStringsTest, NumberedKeysAppendTheLevelWithNothingBetween) {
  Prefs& store = freshStore();
  // The literal keys fix the stored format: saves already written under "POINTS12" must stay
  // readable through LevelKey.
  store.setInt("POINTS12", 4200);
  store.setInt("UNLOCKED_LEVELS80", 1);
  EXPECT_EQ(store.getInt(StaticStrings::LevelKey(StaticStrings::PrefsPoints, 12)), 4200);
  EXPECT_EQ(store.getInt(StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, 80)), 1);
  EXPECT_EQ(store.getInt(StaticStrings::LevelKey(StaticStrings::PrefsPoints, 1)), 0);  // "POINTS1" is not "POINTS12"
  EXPECT_EQ(StaticStrings::LevelKey(StaticStrings::PrefsStars, 7), "STARS7");
}

TEST_F(StaticStringsTest, GateClosedUntilItsTimeThenOpenAtThatInstant) {
  for (const Gate& g : kGates) {
    SCOPED_TRACE(g.name);
    // Puts the previous gate's time back to open. Left at kT0 + 90s, it would still be closed at
    // kT0 and fail the check of the other gates.
    StaticStrings::ResetToDefaults();
    *g.allowedAt = kT0 + 90s;
    setNow(kT0);
    EXPECT_FALSE(g.open());
    // The other four read their own times and stay open.
    for (const Gate& other : kGates) {
      if (other.allowedAt != g.allowedAt) {
        EXPECT_TRUE(other.open()) << other.name;
      }
    }
    // Both sides of the limit: closed at 89.999 s, open at exactly 90 s, and still open a second
    // later.
    setNow(kT0 + 90s - 1ms);
    EXPECT_FALSE(g.open());
    setNow(kT0 + 90s);
    EXPECT_TRUE(g.open());
    setNow(kT0 + 91s);
    EXPECT_TRUE(g.open());
  }
}

// The allowed times lie at the far ends, so the answers hold whatever the machine's date is.
TEST_F(StaticStringsTest, EmptyClockFallsBackToTheSystemClock) {
  StaticStrings::Clock = nullptr;
  StaticStrings::AdmobNextRewardedAllowedAt = Time::max();
  EXPECT_FALSE(StaticStrings::CanIshowRewardedAdsAdmob());
  StaticStrings::AdmobNextRewardedAllowedAt = Time{};  // 1970: long past by the system clock
  EXPECT_TRUE(StaticStrings::CanIshowRewardedAdsAdmob());
}

TEST_F(StaticStringsTest, NimboGateLogsStoredAndCurrentTime) {
  Log log(false);
  StaticStrings::log = &log;
  // The extra 500 ms make the milliseconds visible in the logged time, as .500Z.
  setNow(kT0 + 1500ms);
  EXPECT_TRUE(StaticStrings::CanIshowRewardedAdsNimbo());
  StaticStrings::NimboNextRewardedAllowedAt = kT0 + 90s;
  EXPECT_FALSE(StaticStrings::CanIshowRewardedAdsNimbo());
  // The other gates stay quiet.
  EXPECT_TRUE(StaticStrings::CanIshowRewardedAdsFB());
  // One line per Nimbo call, whether the gate was open or closed; the FB call adds none. The first
  // line says "earliest" because the stored time was still the default Time::min().
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "NimboNextRewardedAllowedAt = earliest| timeNow=2027-01-15T08:00:01.500Z");
  EXPECT_EQ(lines[1], "NimboNextRewardedAllowedAt = 2027-01-15T08:01:30.000Z| timeNow=2027-01-15T08:00:01.500Z");

  StaticStrings::log = nullptr;  // no sink: still answers, writes nothing
  EXPECT_FALSE(StaticStrings::CanIshowRewardedAdsNimbo());
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(StaticStringsTest, FormatTimeHandlesTheEndsOfTheRange) {
  EXPECT_EQ(StaticStrings::FormatTime(Time::min()), "earliest");
  EXPECT_EQ(StaticStrings::FormatTime(Time{}), "1970-01-01T00:00:00.000Z");
  // Times before 1970 must round down to the earlier second: -1 ms is second -1 plus 999 ms, not
  // second 0 with a negative remainder.
  EXPECT_EQ(StaticStrings::FormatTime(Time{} - 1ms), "1969-12-31T23:59:59.999Z");
  // Only the exact minimum reads "earliest"; one nanosecond later is formatted as a date. A 64-bit
  // count of nanoseconds reaches about 292 years either side of 1970, hence 1677 and 2262.
  EXPECT_EQ(StaticStrings::FormatTime(Time::min() + 1ns).substr(0, 4), "1677");
  EXPECT_EQ(StaticStrings::FormatTime(Time::max()).substr(0, 4), "2262");
}

// Touches settings of several kinds (numbers, flags, texts, an optional, a time, the log pointer),
// since a field left out of the reset would leak into later tests.
TEST_F(StaticStringsTest, ResetToDefaultsRestoresRunTimeChanges) {
  Log log(false);
  StaticStrings::LevelsCount = 3;
  StaticStrings::playerreadyonscene = true;
  StaticStrings::EnableGoogleRewardedVideo_id1 = false;
  StaticStrings::UI_Alpha = 1.0f;
  StaticStrings::RateDialogOkText = "Yes";
  StaticStrings::HandelRewardedFor = "SkipLevel";
  StaticStrings::GameName = "org.other";
  StaticStrings::AdmobIOSID = "";
  StaticStrings::FBNextInterstitialAllowedAt = kT0;
  StaticStrings::EnableSkipLevelEachDeathCounter = 6;
  StaticStrings::log = &log;
  setNow(kT0 - 1s);
  // Proves the gate is closed beforehand, one second before its time, so that finding it open
  // after the reset means something.
  ASSERT_FALSE(StaticStrings::CanIshowInterstitialAdsFB());

  StaticStrings::ResetToDefaults();

  EXPECT_EQ(StaticStrings::LevelsCount, 80);
  EXPECT_FALSE(StaticStrings::playerreadyonscene);
  EXPECT_TRUE(StaticStrings::EnableGoogleRewardedVideo_id1);
  EXPECT_FLOAT_EQ(StaticStrings::UI_Alpha, 0.5f);
  EXPECT_EQ(StaticStrings::RateDialogOkText, " Yees ^^ ");
  EXPECT_EQ(StaticStrings::HandelRewardedFor, "");
  EXPECT_EQ(StaticStrings::GameName, "com.leapling.game");
  EXPECT_FALSE(StaticStrings::AdmobIOSID.has_value());  // absent, not empty
  EXPECT_EQ(StaticStrings::FBNextInterstitialAllowedAt, Time::min());
  EXPECT_EQ(StaticStrings::EnableSkipLevelEachDeathCounter, 0);
  EXPECT_EQ(StaticStrings::log, nullptr);
  EXPECT_TRUE(StaticStrings::CanIshowInterstitialAdsFB());
  EXPECT_EQ(StaticStrings::getReadyText, "Get Ready!\nLevel");
}

// The package id becomes GameName, and the gates then read the platform's clock: at kT0 a time of
// kT0 + 1s is still closed.
TEST_F(StaticStringsTest, InitFromPlatformTakesPackageIdClockAndLog) {
  Log log(false);
  Services s;
  s.packageId = "com.example.leapling";
  s.log = &log;
  s.now = [] { return kT0; };
  StaticStrings::FBNextRewardedAllowedAt = kT0 + 1s;
  StaticStrings::InitFromPlatform(s);
  EXPECT_EQ(StaticStrings::GameName, "com.example.leapling");
  EXPECT_EQ(StaticStrings::log, &log);
  EXPECT_FALSE(StaticStrings::CanIshowRewardedAdsFB());

  // Services without a clock leave the current one in place rather than emptying it.
  Services bare;
  StaticStrings::InitFromPlatform(bare);
  EXPECT_EQ(StaticStrings::Now(), kT0);
}

// Three fields are changed first, to show that the dump reads current values and not the defaults.
TEST_F(StaticStringsTest, DumpWritesEveryFieldByName) {
  StaticStrings::TotaleAdsShow = 3;
  StaticStrings::WeaponseNeededIs = "Leaser";
  StaticStrings::AdmobNextInterstitialAllowedAt = kT0;
  JsonOut out;
  StaticStrings::DumpRuntime(out);
  const std::string& j = out.str();
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.front(), '{');
  EXPECT_EQ(j.back(), '}');
  // Each fragment includes the character after the value, so "80," cannot match 800, and the
  // closing brace pins PrefsPlayerRemovedAds as the last field. A time of Time::min() and an
  // absent optional are both written as null, and the line break in getReadyText is escaped.
  for (const char* part : {
           "\"LevelsCount\":80,",
           "\"TotaleAdsShow\":3,",
           "\"WeaponseNeededIs\":\"Leaser\",",
           "\"UI_Alpha\":0.5,",
           "\"playerreadyonscene\":false,",
           "\"AdmobNextInterstitialAllowedAt\":\"2027-01-15T08:00:00.000Z\",",
           "\"NimboNextRewardedAllowedAt\":null,",
           "\"AdmobIOSID\":null,",
           "\"RateDialogOkText\":\" Yees ^^ \",",
           "\"getReadyText\":\"Get Ready!\\nLevel\",",
           "\"PrefsPlayerRemovedAds\":\"PLAYER_REMOVED_ADS\"}",
       }) {
    EXPECT_NE(j.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace leap
