// The asset library: sprites from the sheets in data/sprites (png + .atlas)
// and audio clips from data/sounds and data/music, loaded on first use and kept
// until the program ends. Without a graphics device it still reads the atlas
// files, so sprite sizes and pivots are right in headless runs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_types.h"

namespace leap {

class Gfx;
class AudioDevice;
class Log;

class AssetLibrary {
 public:
  AssetLibrary(std::string dataDir, Gfx* gfx, AudioDevice* audio, Log* log);
  ~AssetLibrary();

  // "sheet/frame"; null with an error naming the sheet file and the frame.
  const Sprite* sprite(std::string_view name, std::string& err);
  // A clip by name: data/sounds/<name>.wav or data/music/<name>.ogg (or .wav).
  const AudioClip* clip(std::string_view name, std::string& err);
  // Every frame of a sheet, in atlas order (for tools and checks).
  std::vector<const Sprite*> sheet(std::string_view sheetName, std::string& err);
  // A sprite made in code (a solid-colour square, for instance); kept like the rest.
  const Sprite* addSprite(Sprite s);
  const std::string& dataDir() const { return dataDir_; }
  std::string path(std::string_view relative) const { return dataDir_ + "/" + std::string(relative); }

 private:
  bool loadSheet(const std::string& sheet, std::string& err);
  std::string dataDir_;
  Gfx* gfx_;
  AudioDevice* audio_;
  Log* log_;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, std::vector<const Sprite*>> sheets_;
  std::unordered_map<std::string, std::string> badSheets_;  // sheet -> error, so it is reported once
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::vector<std::unique_ptr<Sprite>> made_;
};

}  // namespace leap
