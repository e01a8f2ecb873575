#include "platform_world.h"

#include <filesystem>

#include "platform/audio/audio_source.h"
#include "state/game_manager.h"

namespace leap::test {

namespace fs = std::filesystem;

PlatformWorld::PlatformWorld() {
  const fs::path data = dataDir, game = LEAPLING_SOURCE_DATA_DIR;
  std::error_code ec;
  for (const char* t : {"PlatformHorizontal", "PlatformVertical", "PlatformZigZag", "PlatformVerticalMultiple",
                        "PlatformQuad", "PlatformJoint", "PlatformGravity", "Chain", "ChainLong", "Fireball", "Saw",
                        "FallingBlock", "Cannon", "CannonBall", "Stone", "GameMusicManager"})
    if (!ec)
      fs::copy_file(game / "templates" / (std::string(t) + ".xml"), data / "templates" / (std::string(t) + ".xml"),
                    fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << "copying the templates: " << ec.message();
}

void PlatformWorld::useMusicManager() {
  Entity* e = spawn("GameMusicManager", 0, 0);
  ASSERT_NE(e, nullptr);
  world->frame(0.02f);
  music = e->getComponent<GameMusicManager>();
  ASSERT_NE(music, nullptr);
  GameManager::Instance().MusicManager = music;
}

int PlatformWorld::soundsOf(const std::string& clip) const {
  int n = 0;
  for (Entity* e : world->entities())
    if (const AudioSource* s = e->name == "Temporary AudioSource" ? e->getComponent<AudioSource>() : nullptr)
      if (s->clip && s->clip->name == clip) ++n;
  return n;
}

}  // namespace leap::test
