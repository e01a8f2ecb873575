// The path guard resolves references below folders it has already met by looking only at the parts after them;
// a symlink anywhere in those parts must still be followed, and one leading out of the root still refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tmx/tmx_path_guard.h"
#include "support/test_world.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

class TmxPathGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::path(test::freshDir("tmxguard"));
    root_ = base_ / "data";
    fs::create_directories(root_ / "maps");
    fs::create_directories(root_ / "tilesets" / "deep");
    fs::create_directories(base_ / "outside");
    for (const char* f : {"tilesets/a.tsx", "tilesets/deep/b.tsx", "maps/level.tmx"}) std::ofstream(root_ / f) << "x";
    std::ofstream(base_ / "outside" / "secret.tsx") << "x";
    fs::create_directory_symlink(root_ / "tilesets", root_ / "maps" / "sets");             // inside: followed
    fs::create_symlink(root_ / "tilesets" / "a.tsx", root_ / "tilesets" / "alias.tsx");      // inside: followed
    fs::create_symlink(base_ / "outside" / "secret.tsx", root_ / "tilesets" / "escape.tsx");  // leads out
    fs::create_directory_symlink(base_ / "outside", root_ / "tilesets" / "deep" / "out");      // leads out
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(base_, ec);
  }

  fs::path base_, root_;
};

TEST_F(TmxPathGuardTest, ResolvesAsTheFileSystemDoesAndRefusesLinksLeadingOut) {
  TmxPathGuard guard(root_);
  const fs::path maps = guard.root() / "maps";
  struct Case {
    const char* reference;
    const char* resolved;  // relative to the root; nullptr: refused with `error`
    const char* error;
  };
  // In this order, so that later references start below folders the guard has met by then.
  const Case cases[] = {
      {"../tilesets/a.tsx", "tilesets/a.tsx", nullptr},
      {"../tilesets/alias.tsx", "tilesets/a.tsx", nullptr},
      {"../tilesets/escape.tsx", nullptr, "through a symbolic link"},
      {"sets/deep/b.tsx", "tilesets/deep/b.tsx", nullptr},
      {"../tilesets/deep/out/secret.tsx", nullptr, "through a symbolic link"},
      {"sets/deep/out/secret.tsx", nullptr, "through a symbolic link"},
      {"../tilesets/missing.tsx", "tilesets/missing.tsx", nullptr},  // existence is the reader's to check
      {"../nowhere/missing.tsx", "nowhere/missing.tsx", nullptr},
      {"../tilesets/a.tsx/b.tsx", "tilesets/a.tsx/b.tsx", nullptr},
      {"./../tilesets//deep/../a.tsx", "tilesets/a.tsx", nullptr},
      {"../../outside/secret.tsx", nullptr, "leaves the data folder"},
  };
  for (const Case& c : cases) {
    fs::path out;
    std::string error;
    const bool ok = guard.resolve(maps, c.reference, &out, &error);
    if (!c.resolved) {
      EXPECT_FALSE(ok) << c.reference << " -> " << out;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.reference << ": " << error;
      continue;
    }
    ASSERT_TRUE(ok) << c.reference << ": " << error;
    EXPECT_EQ(out, guard.root() / c.resolved) << c.reference;
    EXPECT_EQ(out, fs::weakly_canonical(maps / c.reference)) << c.reference;
  }
}

TEST_F(TmxPathGuardTest, ALinkPutInPlaceAfterAFolderWasMetIsStillFollowed) {
  TmxPathGuard guard(root_);
  const fs::path maps = guard.root() / "maps";
  fs::path out;
  std::string error;
  ASSERT_TRUE(guard.resolve(maps, "../tilesets/deep/b.tsx", &out, &error)) << error;
  // The file the next reference names becomes a link out only now, below a folder the guard knows.
  fs::create_symlink(base_ / "outside" / "secret.tsx", root_ / "tilesets" / "deep" / "late.tsx");
  EXPECT_FALSE(guard.resolve(maps, "../tilesets/deep/late.tsx", &out, &error));
  EXPECT_NE(error.find("through a symbolic link"), std::string::npos) << error;
}

TEST_F(TmxPathGuardTest, ARootGivenThroughALinkIsResolvedFirst) {
  fs::create_directory_symlink(root_, base_ / "data_link");
  TmxPathGuard guard(base_ / "data_link");
  EXPECT_EQ(guard.root(), fs::canonical(root_));
  fs::path out;
  std::string error;
  ASSERT_TRUE(guard.resolve(base_ / "data_link" / "maps", "../tilesets/a.tsx", &out, &error)) << error;
  EXPECT_EQ(out, fs::canonical(root_ / "tilesets" / "a.tsx"));
}

// The data folder's guard is remembered for the run; it must still keep references in and refuse the ways out,
// and a folder that did not exist when first asked for is resolved again once it does.
TEST_F(TmxPathGuardTest, TheDataFolderGuardIsRememberedAndStillGuards) {
  fs::create_directory_symlink(root_, base_ / "data_link");
  for (int pass = 0; pass < 2; ++pass) {  // the first resolves the folder, the second is remembered
    TmxPathGuard guard = TmxPathGuard::forDataFolder(base_ / "data_link");
    EXPECT_EQ(guard.root(), fs::canonical(root_)) << pass;
    fs::path out;
    std::string error;
    ASSERT_TRUE(guard.resolve(guard.root() / "maps", "sets/deep/b.tsx", &out, &error)) << error;
    EXPECT_EQ(out, fs::canonical(root_ / "tilesets" / "deep" / "b.tsx"));
    EXPECT_FALSE(guard.resolve(guard.root() / "maps", "../tilesets/escape.tsx", &out, &error)) << pass;
    EXPECT_FALSE(guard.resolve(guard.root() / "maps", "../../outside/secret.tsx", &out, &error)) << pass;
  }
  const fs::path later = base_ / "later_link";
  EXPECT_EQ(TmxPathGuard::forDataFolder(later).root(), fs::weakly_canonical(later));  // missing: as written
  fs::create_directory_symlink(root_, later);
  EXPECT_EQ(TmxPathGuard::forDataFolder(later).root(), fs::canonical(root_));
}

}  // namespace
}  // namespace leap
