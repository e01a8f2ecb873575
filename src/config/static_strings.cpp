/*
 * Fills, resets, formats and dumps the shared static fields. The reset and the dump both expand
 * the header's field list, so a new entry there reaches them without edits here. The advert gates
 * compare a stored time with Now(), which reads the replaceable Clock.
 */
#include "config/static_strings.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "platform/base/json_out.h"
#include "platform/base/log.h"
#include "platform/base/services.h"

namespace leap {

namespace {

// DumpRuntime's macro picks one of these overloads by the field's type; a field of a new type
// needs its own here.
void dumpValue(JsonOut& o, int v) { o.value(v); }
void dumpValue(JsonOut& o, bool v) { o.value(v); }
void dumpValue(JsonOut& o, float v) { o.value(v); }
void dumpValue(JsonOut& o, const std::string& v) { o.value(v); }
void dumpValue(JsonOut& o, const std::optional<std::string>& v) {
  if (v)
    o.value(*v);
  else
    o.null();
}
void dumpValue(JsonOut& o, StaticStrings::Time v) {
  if (v == StaticStrings::Time::min())
    o.null();
  else
    o.value(StaticStrings::FormatTime(v));
}

bool reached(const StaticStrings::Time& allowedAt) { return StaticStrings::Now() >= allowedAt; }

}  // namespace

void StaticStrings::InitFromPlatform(const Services& services) {
  GameName = services.packageId;
  // Without a platform clock the current one stays, whereas the log is replaced even by null.
  if (services.now) Clock = services.now;
  log = services.log;
}

void StaticStrings::ResetToDefaults() {
#define LEAP_STATIC_STRINGS_RESET(type, name, ...) name = __VA_ARGS__;
  LEAP_STATIC_STRINGS_FIELDS(LEAP_STATIC_STRINGS_RESET)
#undef LEAP_STATIC_STRINGS_RESET
  Clock = &std::chrono::system_clock::now;
  log = nullptr;
}

StaticStrings::Time StaticStrings::Now() { return Clock ? Clock() : std::chrono::system_clock::now(); }

// A time never set is Time::min(), so its gate is open from the start.
bool StaticStrings::CanIshowInterstitialAdsAdmob() { return reached(AdmobNextInterstitialAllowedAt); }
bool StaticStrings::CanIshowInterstitialAdsFB() { return reached(FBNextInterstitialAllowedAt); }
bool StaticStrings::CanIshowRewardedAdsAdmob() { return reached(AdmobNextRewardedAllowedAt); }
bool StaticStrings::CanIshowRewardedAdsFB() { return reached(FBNextRewardedAllowedAt); }

bool StaticStrings::CanIshowRewardedAdsNimbo() {
  // Read once, so the logged time is the one compared.
  Time now = Now();
  if (log)
    log->line("NimboNextRewardedAllowedAt = " + FormatTime(NimboNextRewardedAllowedAt) +
              "| timeNow=" + FormatTime(now));
  return now >= NimboNextRewardedAllowedAt;
}

std::string StaticStrings::LevelKey(std::string_view key, int level) {
  return std::string(key) + std::to_string(level);
}

std::string StaticStrings::FormatTime(Time t) {
  if (t == Time::min()) return "earliest";
  // Split the tick count by hand: chrono's floor() converts back to ticks to compare and
  // overflows for times near the ends of the range.
  using Ticks = Time::duration;
  // Guarantees that perSecond / 1000 below is a whole, nonzero number of ticks per millisecond.
  static_assert(Ticks::period::num == 1 && Ticks::period::den % 1000 == 0, "clock ticks finer than 1 ms");
  constexpr int64_t perSecond = Ticks::period::den;
  int64_t ticks = t.time_since_epoch().count();
  int64_t secs = ticks / perSecond;
  int64_t rest = ticks % perSecond;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 ms gives secs 0 and
  // rest -1 ms, which becomes -1 s plus 999 ms, printed as 1969-12-31T23:59:59.999Z.
  if (rest < 0) {
    secs -= 1;
    rest += perSecond;
  }
  std::time_t tt = static_cast<std::time_t>(secs);
  std::tm tm{};
  // gmtime_r returns null when the year does not fit its field; the raw seconds are returned
  // instead.
  if (!gmtime_r(&tt, &tm)) return std::to_string(secs) + "s";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(rest / (perSecond / 1000)));
  return buf;
}

void StaticStrings::DumpRuntime(JsonOut& out) {
  out.beginObject();
#define LEAP_STATIC_STRINGS_DUMP(type, name, ...) \
  out.key(#name);                                 \
  dumpValue(out, name);
  LEAP_STATIC_STRINGS_FIELDS(LEAP_STATIC_STRINGS_DUMP)
#undef LEAP_STATIC_STRINGS_DUMP
  out.endObject();
}

}  // namespace leap
