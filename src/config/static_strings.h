// StaticStrings: the one process-wide holder of the game's tunable numbers, player-visible texts,
// preference-store key names and the run-time flags several components share.
//
// Every field is static and is read and assigned directly by name. Values changed at run time
// (counters, flags, the advert times) keep their last value across scene loads until the
// process ends; nothing in the game resets them. Game thread only. Do not read the text fields
// from static initialisers of other files: their initialisation order is not defined.
//
// Each field is listed once in LEAP_STATIC_STRINGS_FIELDS with its type and default, so the
// declarations, ResetToDefaults() and the state dump cannot drift apart.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace leap {

class JsonOut;
class Log;
struct Services;

#define LEAP_STATIC_STRINGS_FIELDS(X)                                                                   \
  /* Levels, timer and presentation */                                                                  \
  X(int, LevelsCount, 80)                                                                               \
  X(int, TimeForLevel, 400)                                                                             \
  X(int, PlayHurryUpSoundWhenTime, 50)                                                                  \
  X(bool, UnlockAllLevels, false)                                                                       \
  X(bool, ShowAllLevels, false)                                                                         \
  X(float, LevelsMenuMaxScrollRight, 0.0f)                                                              \
  X(int, TargetFrameRate, 60)                                                                           \
  X(bool, EnableOnScreenControls, true)                                                                 \
  X(float, UI_Alpha, 0.5f)                                                                              \
  X(int, ProtectLoops, 16)                                                                              \
  X(bool, ProtectPlayerAtBegening, true)                                                                \
  X(int, ProtectPlayerAtBegeningForDelay, 2)                                                            \
  X(bool, EnableRateDialog, true)                                                                       \
  X(int, ShowRateDialogEvery, 10)                                                                       \
  X(bool, showCookiesDialog, true)                                                                      \
  X(std::string, GameName, kDefaultGameName)                                                            \
  /* Weapons and rewards */                                                                             \
  X(int, Leaser_DefaultVal, 6)                                                                          \
  X(int, Bombr_DefaultVal, 6)                                                                           \
  X(int, Flame_DefaultVal, 6)                                                                           \
  X(int, Bullet_defaultVal, 6)                                                                          \
  X(bool, UnlimitedWeapons, false)                                                                      \
  X(std::string, AddWeaponsevalToLeaser, "Leaser")                                                      \
  X(std::string, AddWeaponsevalToBomb, "Bomb")                                                          \
  X(std::string, AddWeaponsevalToFlame, "Flame")                                                        \
  X(std::string, AddWeaponsevalToBullet, "Bullet")                                                      \
  X(int, AddWeaponsevalToLeaserVal, 5)                                                                  \
  X(int, AddWeaponsevalToBombVal, 5)                                                                    \
  X(int, AddWeaponsevalToFlameVal, 5)                                                                   \
  X(int, AddWeaponsevalToBulletVal, 5)                                                                  \
  X(std::string, WeaponseNeededIs, "")                                                                  \
  X(std::string, WatchRewardedVideoFor, "")                                                             \
  X(std::string, HandelRewardedFor, "")                                                                 \
  X(int, AddWeaponseValAfterRewarded, 0)                                                                \
  X(int, SpawnWatchVideoAirdropEachdistance, 200)                                                       \
  X(float, AirDropRewardedVideoNextSpawnedAtPos, 0.0f)                                                  \
  /* Run-time player flags */                                                                           \
  X(bool, playerFaster, false)                                                                          \
  X(bool, playerprotected, false)                                                                       \
  X(bool, playersmaller, false)                                                                         \
  X(bool, playerreadyonscene, false)                                                                    \
  /* Advert timing and switches */                                                                      \
  X(int, SetBreakBeforeShowingAdsForSeconds, 4)                                                         \
  X(int, AdmobNextInterstitialAllowedAfterSeconds, 90)                                                  \
  X(int, FBNextInterstitialAllowedAfterSeconds, 90)                                                     \
  X(int, AdmobNextRewardedAllowedAfterSeconds, 90)                                                      \
  X(int, FBNextRewardedAllowedAfterSeconds, 90)                                                         \
  X(int, NimboNextRewardedAllowedAfterSeconds, 90)                                                      \
  X(Time, AdmobNextInterstitialAllowedAt, Time::min())                                                  \
  X(Time, FBNextInterstitialAllowedAt, Time::min())                                                     \
  X(Time, AdmobNextRewardedAllowedAt, Time::min())                                                      \
  X(Time, FBNextRewardedAllowedAt, Time::min())                                                         \
  X(Time, NimboNextRewardedAllowedAt, Time::min())                                                      \
  X(int, ShowAdsEachDeath, 1)                                                                           \
  X(int, ShowAdsEachDeathCounter, 1)                                                                    \
  X(int, TotaleAdsShow, 0)                                                                              \
  X(int, EnableSkipLevelEachDeath, 7)                                                                   \
  X(int, EnableSkipLevelEachDeathCounter, 0)                                                            \
  X(bool, EnableGoogleRewardedVideo_id1, true)                                                          \
  X(bool, EnableFBRewardedVideo, true)                                                                  \
  X(bool, EnableNimboRewardedVideo_id3, true)                                                           \
  X(bool, FakeRewardedVideoHandler, false)                                                              \
  X(bool, DontPauseGameAfterShowingAds, false)                                                          \
  X(bool, AdmobHandleRewardBasedVideoRewardedAlreadyFired, false)                                       \
  X(bool, MobileAdsInitialize, false)                                                                   \
  /* Fake ids of the networks' test set-ups; the app puts its settings in at start-up. */             \
  X(std::string, AdmobInterUnitIdAndroid, "test-admob-interstitial")                                    \
  X(std::string, AdmobRewardUnitIdAndroid, "test-admob-rewarded")                                       \
  X(std::string, FBInterstitial, "test-fb-interstitial")                                                \
  X(std::string, FBRewarded, "test-fb-rewarded")                                                        \
  X(std::string, NimboANDROIDGameId, "test-nimbo-game")                                                 \
  X(std::string, NimboIOSDGameId, "")                                                                   \
  X(std::optional<std::string>, AdmobIOSID, std::nullopt)                                               \
  /* Store */                                                                                           \
  X(int, StorePriceStrawberry, 200)                                                                     \
  X(int, StorePriceLollipop, 300)                                                                       \
  X(int, StorePriceShield, 250)                                                                         \
  X(int, StorePriceShowHidden, 300)                                                                     \
  X(int, StorePriceCoinsRewardForWatchVideo, 30)                                                        \
  X(int, StoreIAP1Coins, 2000)                                                                          \
  X(int, StoreIAP2Coins, 10000)                                                                         \
  X(int, StoreIAP3Coins, 30000)                                                                         \
  X(bool, ShowIAPItemsInStore, false)                                                                   \
  X(std::string, StoreCoinsText, "Coins")                                                               \
  X(std::string, StorePriceRemoveAdsText, "RemoveAds")                                                  \
  X(std::string, StorePriceWatchVideo, "Watch Video")                                                   \
  X(std::string, StorePriceStrawberryText, "Strawberry")                                                \
  X(std::string, StorePriceLollipopText, "Lollipop")                                                    \
  X(std::string, StorePriceShieldText, "Shield")                                                        \
  X(std::string, StorePriceShowHiddenText, "Show hidden blocks")                                        \
  X(std::string, coinsText, "Coins:")                                                                   \
  X(std::string, purchaseCompleteText, "Purchase complete!")                                            \
  X(std::string, purchaseFailedText, "Not enought coins!")                                              \
  /* The pack of StoreIAP1Coins (2000) is SKU_IAP_1000_COINS, and so on: the names are historic. */     \
  X(std::string, SKU_IAP_REMOVE_ADS, "qv_removeads")                                                    \
  X(std::string, SKU_IAP_1000_COINS, "qv_2000coins")                                                    \
  X(std::string, SKU_IAP_5000_COINS, "qv_10000coins")                                                   \
  X(std::string, SKU_IAP_10000_COINS, "qv_30000coins")                                                  \
  /* Consent dialog */                                                                                  \
  X(std::string, cookiesDialogTitle, "Cookies")                                                         \
  X(std::string, cookiesDialogMessage,                                                                  \
    "We use device IDs to personalize content and ads to offer functionality and analyze social media " \
    "movement. Such identifiers and other information from your device we provide to social, "          \
    "advertising and analytical partners.")                                                             \
  X(std::string, cookiesReadMoreButton, "Read more")                                                    \
  X(std::string, cookiesOkButton, "OK")                                                                 \
  X(std::string, cookiesPolicyUrl, "https://policies.example.com/intl/pl/policies/privacy/partners/")   \
  /* Rate dialog */                                                                                     \
  X(std::string, RateDialogText, "We make 80 levels for you ! \nPlease rate it 5 stars :-)")            \
  X(std::string, RateDialogOkText, " Yees ^^ ")                                                         \
  X(std::string, RateDialogLaterText, "Later")                                                          \
  X(std::string, RateDialogNeverText, "Never")                                                          \
  /* Screen texts */                                                                                    \
  X(std::string, getReadyText, "Get Ready!\nLevel")                                                     \
  X(std::string, loadingText, "Loading...")                                                             \
  X(std::string, pauseText, "PAUSED")                                                                   \
  X(std::string, timeoutText, "TIMEOUT")                                                                \
  X(std::string, gameOverText, "YOU DIED !")                                                            \
  X(std::string, levelCompleteText, "LEVEL COMPLETE")                                                   \
  X(std::string, gameFinishedText, "GAME FINISHED")                                                     \
  X(std::string, scoreLevelCompleteText, "Score:")                                                      \
  X(std::string, highscoreText, "HIGHSCORE:")                                                           \
  X(std::string, newHighscoreText, "NEW HIGHSCORE!!!")                                                  \
  X(std::string, hurryUpText, "Hurry Up!!!")                                                            \
  /* Preference keys. The numbered ones get the level number appended directly: see LevelKey. */      \
  X(std::string, PrefsCoins, "COINS")                                                                   \
  X(std::string, PrefsPoints, "POINTS")                                                                 \
  X(std::string, PrefsStars, "STARS")                                                                   \
  X(std::string, PrefsUnlockedLevels, "UNLOCKED_LEVELS")                                                \
  X(std::string, PrefsPlayerState, "PLAYER_STATE")                                                      \
  X(std::string, PrefsMaxUnlockedLvl, "MAX_UNLOCKED_LVL")                                               \
  /* Holds 1 while the sound is switched OFF, the opposite of what the name says. */                  \
  X(std::string, PrefsPlayerSoundEnabled, "SOUND_ENABLED")                                              \
  X(std::string, PrefsRateDialog, "RATE_DIALOG_SHOW_COUNT")                                             \
  X(std::string, PrefsRateWasDone, "RATE_WAS_DONE")                                                     \
  X(std::string, PrefsCookiesDialogDisplayed, "COOKIES_DISPLAYED")                                      \
  X(std::string, PrefsPlayerRemovedAds, "PLAYER_REMOVED_ADS")

struct StaticStrings {
  using Time = std::chrono::system_clock::time_point;

  // Used for GameName until the app copies the platform's package identifier in.
  static constexpr const char* kDefaultGameName = "com.leapling.game";

#define LEAP_STATIC_STRINGS_DECLARE(type, name, ...) static inline type name = __VA_ARGS__;
  LEAP_STATIC_STRINGS_FIELDS(LEAP_STATIC_STRINGS_DECLARE)
#undef LEAP_STATIC_STRINGS_DECLARE

  // The local date-time the advert gates compare with. The app points it at the world's clock
  // so headless runs and tests are repeatable; an empty function falls back to the system clock.
  static inline std::function<Time()> Clock = &std::chrono::system_clock::now;
  // Where the Nimbo gate writes its diagnostic line; null writes nothing. Not owned; the app
  // sets it and must clear it before the log goes away.
  static inline Log* log = nullptr;

  StaticStrings() = delete;

  // Called once by the app at start-up, before any scene loads: takes GameName from the
  // platform's package identifier, the clock (when the services give one) and the log.
  static void InitFromPlatform(const Services& services);

  // Puts every field, Clock and log back to their values at process start. For tests only:
  // the game itself never resets the holder.
  static void ResetToDefaults();

  // The current local date-time from Clock.
  static Time Now();

  // The advert gates: true when Now() is at or after the matching "...AllowedAt" time.
  static bool CanIshowInterstitialAdsAdmob();
  static bool CanIshowInterstitialAdsFB();
  static bool CanIshowRewardedAdsAdmob();
  static bool CanIshowRewardedAdsFB();
  // Also logs "NimboNextRewardedAllowedAt = <stored>| timeNow=<now>".
  static bool CanIshowRewardedAdsNimbo();

  // A numbered preference key: the key text with the decimal level number appended, nothing
  // between ("POINTS" and 12 give "POINTS12").
  static std::string LevelKey(std::string_view key, int level);

  // A time as UTC "YYYY-MM-DDTHH:MM:SS.mmmZ" (UTC so logs and dumps are the same on every
  // machine); the earliest representable time, which means "never set", reads "earliest".
  static std::string FormatTime(Time t);

  // Writes one JSON object with every field under its own name (times as FormatTime text, or
  // null while never set; an absent text as null). For the headless state dump.
  static void DumpRuntime(JsonOut& out);
};

}  // namespace leap
