// Small enumerations several parts of the game share. They are plain 32-bit integers so that
// scene and template files can give them as numbers; the enumerators are reachable both as
// Enums::BonusType::Coin and as Enums::Coin.
#pragma once

#include <cstdint>

namespace leap {

struct Enums {
  // What a bonus block releases.
  enum BonusType : int32_t { Coin = 0, Diamond = 1, Star = 2, Mushroom = 3, Baloon = 4 };
  // Kind of the hidden bonus area of a level.
  enum BonusLevelType : int32_t { Underground = 0, Water = 1, Clouds = 2 };
  // Occasion on which an interstitial advert is requested.
  enum AdLocation : int32_t { GameStart = 0, GameOver = 1, LevelComplete = 2, Pause = 3 };
};

}  // namespace leap
