// Text from outside the game (a save, a script, a map, the command line, a server) made fit for a one-line
// message: bytes that are not printable ASCII or UTF-8 (escapes, controls, broken sequences) are written as \xNN,
// and text longer than `max` bytes is cut in the middle, saying how long it was. Messages quote outside text
// through this, so a hostile or damaged input can neither flood the terminal nor drive it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace leap {

inline constexpr std::size_t kPrintableDefaultMax = 80;

std::string printable(std::string_view text, std::size_t max = kPrintableDefaultMax);

}  // namespace leap
