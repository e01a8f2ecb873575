/*
 * Finds sprites and audio clips by name, reading their files on the first request and keeping the
 * result in maps. A sprite lookup tries the map first, then has loadSheet read the whole sheet and
 * looks again. Sprites and clips are held by unique_ptr, so the raw pointers handed out stay valid
 * while the maps grow. The graphics, audio and log pointers may each be null, and then the steps
 * that need them are left out.
 */
#include "platform/assets/asset_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/device/gfx.h"
#include "platform/scene/field_codec.h"

namespace leap {

namespace {
// Names become part of file paths, so a separator, a leading dot or ".." is refused, as is an
// empty name or one over 128 characters.
bool plainPart(std::string_view n) {
  if (n.empty() || n.size() > 128 || n[0] == '.') return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return n.find("..") == std::string_view::npos;
}
}  // namespace

AssetLibrary::AssetLibrary(std::string dataDir, Gfx* gfx, AudioDevice* audio, Log* log)
    : dataDir_(std::move(dataDir)), gfx_(gfx), audio_(audio), log_(log) {}

AssetLibrary::~AssetLibrary() = default;

bool AssetLibrary::loadSheet(const std::string& sheet, std::string& err) {
  if (sheets_.count(sheet)) return true;
  // A sheet that failed once is not read again: later requests get the stored message, and the log
  // has it only once.
  auto bad = badSheets_.find(sheet);
  if (bad != badSheets_.end()) {
    err = bad->second;
    return false;
  }
  auto failWith = [&](const std::string& msg) {
    err = msg;
    badSheets_[sheet] = msg;
    if (log_) log_->error(msg);
    return false;
  };
  if (!plainPart(sheet)) return failWith("bad sprite sheet name \"" + sheet + "\"");
  std::string atlasPath = dataDir_ + "/sprites/" + sheet + ".atlas";
  std::string pngPath = dataDir_ + "/sprites/" + sheet + ".png";
  std::ifstream in(atlasPath);
  if (!in) return failWith(atlasPath + ": cannot open sprite sheet description");
  uint32_t tex = 0;
  int texW = 0, texH = 0;
  // Without a graphics device the texture id stays 0 and the check of frames against the image
  // size is skipped.
  if (gfx_) {
    std::string terr;
    tex = gfx_->loadTexture(pngPath, &terr);
    if (!tex) return failWith(pngPath + ": " + terr);
    Vec2i sz = gfx_->textureSize(tex);
    texW = sz.x;
    texH = sz.y;
  }
  // A ppu line applies to the frames after it, as each frame copies the value current when it is
  // read.
  float ppu = 16;
  std::vector<const Sprite*> frames;
  std::string line;
  int lineNo = 0;
  Sprite* last = nullptr;
  while (std::getline(in, line)) {
    ++lineNo;
    auto w = text::words(line);
    if (w.empty() || w[0][0] == '#') continue;
    auto where = atlasPath + ":" + std::to_string(lineNo) + ": ";
    if (w[0] == "ppu") {
      if (w.size() != 2 || !text::parseFloat(w[1], ppu) || ppu <= 0) return failWith(where + "bad ppu line");
    } else if (w[0] == "frame") {
      if (w.size() != 8) return failWith(where + "a frame line is: frame NAME X Y W H PIVOTX PIVOTY");
      auto s = std::make_unique<Sprite>();
      s->name = sheet + "/" + std::string(w[1]);
      s->texture = tex;
      s->ppu = ppu;
      bool ok = text::parseInt(w[2], s->x) && text::parseInt(w[3], s->y) && text::parseInt(w[4], s->w) &&
                text::parseInt(w[5], s->h) && text::parseFloat(w[6], s->pivot.x) && text::parseFloat(w[7], s->pivot.y);
      if (!ok || s->w <= 0 || s->h <= 0 || s->x < 0 || s->y < 0) return failWith(where + "bad frame numbers");
      // Touching the edge is allowed: x 16 with w 16 ends at 32, which fits an image 32 pixels
      // wide.
      if (gfx_ && (s->x + s->w > texW || s->y + s->h > texH))
        return failWith(where + "frame " + std::string(w[1]) + " lies outside the sheet image");
      if (sprites_.count(s->name)) return failWith(where + "frame " + std::string(w[1]) + " is listed twice");
      // Stays valid after the move below, which hands over ownership but leaves the Sprite where
      // it is. A border line needs it to fill in the latest frame.
      last = s.get();
      frames.push_back(s.get());
      sprites_[s->name] = std::move(s);
    } else if (w[0] == "border") {
      if (w.size() != 6 || !last || sheet + "/" + std::string(w[1]) != last->name)
        return failWith(where + "a border line follows its frame: border NAME L R T B");
      for (int i = 0; i < 4; ++i)
        if (!text::parseInt(w[2 + i], last->border[i]) || last->border[i] < 0)
          return failWith(where + "bad border numbers");
    } else {
      return failWith(where + "unknown line \"" + std::string(w[0]) + "\"");
    }
  }
  // Stored only after the whole file has been read, so an entry here means the sheet loaded
  // completely.
  sheets_[sheet] = std::move(frames);
  return true;
}

const Sprite* AssetLibrary::sprite(std::string_view name, std::string& err) {
  auto it = sprites_.find(std::string(name));
  if (it != sprites_.end()) return it->second.get();
  auto slash = name.find('/');
  if (slash == std::string_view::npos) {
    err = "sprite \"" + std::string(name) + "\" is not of the form sheet/frame";
    return nullptr;
  }
  // The sheet is the part before the first slash: "enemies/snail_walk_0" loads the sheet enemies.
  std::string sheet(name.substr(0, slash));
  if (!loadSheet(sheet, err)) return nullptr;
  // The search is repeated because loading may have added the frame. For a sheet loaded earlier, a
  // missing name ends here without reading the file again.
  it = sprites_.find(std::string(name));
  if (it == sprites_.end()) {
    err = dataDir_ + "/sprites/" + sheet + ".atlas has no frame \"" + std::string(name.substr(slash + 1)) + "\"";
    return nullptr;
  }
  return it->second.get();
}

std::vector<const Sprite*> AssetLibrary::sheet(std::string_view sheetName, std::string& err) {
  std::string s(sheetName);
  if (!loadSheet(s, err)) return {};
  return sheets_[s];
}

// The sprite is not entered in the name map, so sprite() will not find it; the caller has to keep
// the pointer.
const Sprite* AssetLibrary::addSprite(Sprite s) {
  made_.push_back(std::make_unique<Sprite>(std::move(s)));
  return made_.back().get();
}

const AudioClip* AssetLibrary::clip(std::string_view name, std::string& err) {
  std::string key(name);
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second.get();
  if (!plainPart(name)) {
    err = "bad audio clip name \"" + key + "\"";
    return nullptr;
  }
  namespace fs = std::filesystem;
  struct Candidate {
    std::string path;
    bool music;
  };
  // The order decides between files of the same name: sounds before music, and the folder also
  // sets the music flag.
  const Candidate candidates[] = {{dataDir_ + "/sounds/" + key + ".wav", false},
                                  {dataDir_ + "/sounds/" + key + ".ogg", false},
                                  {dataDir_ + "/music/" + key + ".ogg", true},
                                  {dataDir_ + "/music/" + key + ".wav", true}};
  for (auto& c : candidates) {
    std::error_code ec;
    if (!fs::is_regular_file(c.path, ec)) continue;
    auto clip = std::make_unique<AudioClip>();
    clip->name = key;
    clip->music = c.music;
    if (audio_) {
      std::string aerr;
      clip->id = c.music ? audio_->loadMusic(c.path, &aerr) : audio_->loadSound(c.path, &aerr);
      // A file that exists but fails to load ends the search; the later candidates are not tried.
      // The failure is not stored, so the next request tries again.
      if (!clip->id) {
        err = c.path + ": " + aerr;
        return nullptr;
      }
      clip->length = audio_->clipLength(clip->id);
    }
    auto* raw = clip.get();
    clips_[key] = std::move(clip);
    return raw;
  }
  err = "no sound or music named \"" + key + "\" in " + dataDir_ + "/sounds or " + dataDir_ + "/music";
  return nullptr;
}

}  // namespace leap
