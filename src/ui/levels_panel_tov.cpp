#include "ui/levels_panel_tov.h"

namespace leap {

LEAP_COMPONENT(levelsPanel_tov)

}  // namespace leap
