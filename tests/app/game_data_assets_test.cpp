// Every sprite, sound and tune that the game's templates and scenes name (sprite and clip fields, animator
// frames, frame sets: whatever a field reads through the loader's asset look-ups) is in the asset library. Each
// field is read the way the loader reads it, with a context that records the names it asks for, so a new kind
// of field that names assets is covered without a list to keep.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/scene/component.h"
#include "platform/scene/field_codec.h"
#include "platform/base/log.h"
#include "platform/scene/reflect.h"
#include "support/test_world.h"

namespace leap::test {
namespace {

struct Findings {
  std::vector<std::string> missing;  // "file:line: sprite \"name\": why"
  int sprites = 0, clips = 0;
};

class RecordingContext final : public LoadContext {
 public:
  RecordingContext(AssetLibrary& lib, std::string file, Findings& out) : lib_(lib), file_(std::move(file)), out_(out) {}
  void at(int line) { line_ = line; }
  const std::string& file() const override { return file_; }
  const Sprite* sprite(std::string_view name, std::string& err) override {
    ++out_.sprites;
    const Sprite* s = lib_.sprite(name, err);
    if (!s) report("sprite", name, err);
    return s;
  }
  const AudioClip* clip(std::string_view name, std::string& err) override {
    ++out_.clips;
    const AudioClip* c = lib_.clip(name, err);
    if (!c) report("audio clip", name, err);
    return c;
  }
  // References are the loader's business (and its own test's); here they only have to parse.
  bool entityRef(std::string_view, World**, EntityHandle*, std::function<bool(Entity&, std::string&)>,
                 std::string&) override {
    return true;
  }

 private:
  void report(const char* kind, std::string_view name, const std::string& why) {
    out_.missing.push_back(file_ + ":" + std::to_string(line_) + ": " + kind + " \"" + std::string(name) +
                           "\": " + why);
  }
  AssetLibrary& lib_;
  std::string file_;
  Findings& out_;
  int line_ = 0;
};

class AssetScan {
 public:
  AssetScan(AssetLibrary& lib, Findings& out) : lib_(lib), out_(out) {}

  // Scans one scene or template text; `file` names it in the findings.
  void scan(const std::string& text, const std::string& file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return;  // malformed files are the loader test's to report
    text_ = &text;
    RecordingContext ctx(lib_, file, out_);
    for (auto top : doc.children())
      for (auto e : top.children()) visit(e, ctx, false);
  }

 private:
  int lineOf(ptrdiff_t offset) const {
    return 1 + static_cast<int>(std::count(text_->begin(), text_->begin() + std::max<ptrdiff_t>(0, offset), '\n'));
  }
  void field(const TypeInfo& t, Component& c, const char* name, std::string_view value, RecordingContext& ctx) {
    for (const FieldInfo& f : t.fields)
      if (f.name == name && f.settable) {
        std::string err;
        f.parse(c, value, ctx, err);
        return;
      }
  }
  void visit(const pugi::xml_node& node, RecordingContext& ctx, bool insideInstance) {
    if (node.type() != pugi::node_element) return;
    const std::string kind = node.name();
    if (kind == "entity" || kind == "instance") {
      for (auto ch : node.children()) visit(ch, ctx, kind == "instance");
      return;
    }
    const TypeInfo* t = TypeRegistry::global().find(kind);
    if (!t) return;  // unknown components fail the load tests
    std::unique_ptr<Component> c = t->create();
    ctx.at(lineOf(node.offset_debug()));
    for (auto a : node.attributes()) field(*t, *c, a.name(), a.value(), ctx);
    if (insideInstance) return;
    for (auto ch : node.children())
      if (ch.type() == pugi::node_element) {
        ctx.at(lineOf(ch.offset_debug()));
        field(*t, *c, ch.name(), ch.text().get(), ctx);
      }
  }
  AssetLibrary& lib_;
  Findings& out_;
  const std::string* text_ = nullptr;
};

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(GameDataAssets, EverySpriteSoundAndTuneNamedInTemplatesAndScenesExists) {
  const std::string data = LEAPLING_SOURCE_DATA_DIR;
  Log log(false);
  AssetLibrary lib(data, nullptr, nullptr, &log);
  Findings found;
  AssetScan scan(lib, found);
  int files = 0;
  for (const char* folder : {"templates", "scenes"}) {
    std::vector<std::filesystem::path> paths;
    for (auto& f : std::filesystem::directory_iterator(data + "/" + folder))
      if (f.path().extension() == ".xml") paths.push_back(f.path());
    std::sort(paths.begin(), paths.end());
    for (auto& p : paths) {
      scan.scan(readAll(p), std::string(folder) + "/" + p.filename().string());
      ++files;
    }
  }
  for (const std::string& m : found.missing) ADD_FAILURE() << m;
  EXPECT_GE(files, 56);
  // The scan really reads the fields: the game names hundreds of sprites and dozens of clips.
  EXPECT_GT(found.sprites, 300);
  EXPECT_GT(found.clips, 30);
}

TEST(GameDataAssets, AMissingNameIsReportedWithItsFileLineAndName) {
  Log log(false);
  AssetLibrary lib(LEAPLING_SOURCE_DATA_DIR, nullptr, nullptr, &log);
  Findings found;
  AssetScan scan(lib, found);
  scan.scan("<template>\n<entity name=\"A\">\n"
            "  <SpriteRenderer sprite=\"items/coin_0\"/>\n"
            "  <Animator states=\"Spin: items/coin_0 items/coin_9 @8 loop\"/>\n"
            "  <AudioSource clip=\"NoSuchTune\"/>\n"
            "  <entity name=\"B\"><SpriteRenderer sprite=\"nosheet/x\"/></entity>\n"
            "</entity></template>",
            "templates/Fake.xml");
  ASSERT_EQ(found.missing.size(), 3u);
  EXPECT_NE(found.missing[0].find("templates/Fake.xml:4: sprite \"items/coin_9\""), std::string::npos)
      << found.missing[0];
  EXPECT_NE(found.missing[1].find("templates/Fake.xml:5: audio clip \"NoSuchTune\""), std::string::npos)
      << found.missing[1];
  EXPECT_NE(found.missing[2].find("templates/Fake.xml:6: sprite \"nosheet/x\""), std::string::npos)
      << found.missing[2];
  EXPECT_EQ(found.sprites, 4);
}

}  // namespace
}  // namespace leap::test
