// Keeps every file a map refers to (tilesets, templates, images) inside one root folder, so a map cannot make
// the game read outside its data: absolute paths, "../" past the root and symlinks leading out are refused.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace leap {

class TmxPathGuard {
 public:
  // `root` may be relative (to the working folder); it is made absolute and its symlinks resolved once here.
  explicit TmxPathGuard(const std::filesystem::path& root);
  // For paths that are canonical already (absolute, normalised, symlinks resolved: what root() and resolve() of
  // another guard gave): `root`, and `folder` when it lies inside it, are taken as they are, without looking at
  // the disk. Passing anything else here defeats the symlink checks above them.
  struct Canonical {};
  TmxPathGuard(Canonical, const std::filesystem::path& root, const std::filesystem::path& folder);
  // A guard of the game's own data folder. That folder is the installation's, fixed for the run and never
  // named by a map, so it is resolved once per run rather than on every level start; only a folder that exists
  // is remembered (a missing one is resolved again next time). The references below it are checked as always.
  static TmxPathGuard forDataFolder(const std::filesystem::path& root);

  // Resolves `reference`, written in a file that lives in `folder`, to a normalised absolute path.
  // False and *error ("... leaves the data folder ...") when the result would lie outside the root.
  // Existence is not checked here.
  bool resolve(const std::filesystem::path& folder, std::string_view reference, std::filesystem::path* out,
               std::string* error) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  bool inside(const std::filesystem::path& p) const;
  // `folder` with its symlinks resolved; folders already met in this guard's reading are not looked up again.
  std::filesystem::path canonicalFolder(const std::filesystem::path& folder) const;
  // `p` (absolute, normalised) with its symlinks resolved; below a folder already met only the parts after it
  // are looked at.
  std::filesystem::path canonicalUnderKnown(const std::filesystem::path& p) const;
  std::filesystem::path root_;
  mutable std::vector<std::filesystem::path> known_;  // canonical folders met so far (the root first)
};

}  // namespace leap
