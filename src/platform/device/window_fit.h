// Window sizes that suit the game's 19:11 view on the desktop at hand.
#pragma once

#include <vector>

#include "platform/device/gfx.h"

namespace leap {

// The default window: the largest 19:11 size (a whole multiple of 19 x 11) within 90 % of the usable desktop,
// so it fits with room for the title bar; 1280 x 720 when the desktop is unknown.
Vec2i fitWindowSize(Vec2i usableDesktop);
// The sizes the options screen offers, smallest first: 19:11 sizes in steps of 190 x 110 from 950 x 550, up to
// and with the fitting size. Just the 1280 x 720 fallback when the desktop is unknown.
std::vector<Vec2i> windowSizeChoices(Vec2i usableDesktop);

}  // namespace leap
