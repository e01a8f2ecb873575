/*
 * Fills the test world's data directory with the game's own platform and hazard templates when the
 * world is built, replacing any already there.
 */
#include "platform_world.h"

#include <filesystem>

namespace leap::test {

namespace fs = std::filesystem;

PlatformWorld::PlatformWorld() {
  const fs::path data = dataDir, game = LEAPLING_SOURCE_DATA_DIR;
  std::error_code ec;
  // All copies share one error code: after a failure the rest are skipped, because a later success
  // would clear the error.
  for (const char* t : {"PlatformHorizontal", "PlatformVertical", "PlatformZigZag", "PlatformVerticalMultiple",
                        "PlatformQuad", "PlatformJoint", "PlatformGravity", "Chain", "ChainLong", "Fireball", "Saw",
                        "FallingBlock", "Cannon", "CannonBall", "Stone", "StoneBird"})
    if (!ec)
      fs::copy_file(game / "templates" / (std::string(t) + ".xml"), data / "templates" / (std::string(t) + ".xml"),
                    fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << "copying the templates: " << ec.message();
}

}  // namespace leap::test
