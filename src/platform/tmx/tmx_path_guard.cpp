#include "platform/tmx/tmx_path_guard.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>

#include <unistd.h>

namespace leap {
namespace fs = std::filesystem;

namespace {

fs::path canonicalish(const fs::path& p, bool* exists = nullptr) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = p;
  // An existing path (the usual case) takes one realpath; weakly_canonical would look at it several times.
  if (std::unique_ptr<char, decltype(&std::free)> real(::realpath(abs.c_str(), nullptr), &std::free); real) {
    if (exists) *exists = true;
    return fs::path(real.get());
  }
  if (exists) *exists = false;
  // weakly_canonical follows every symlink in the part that exists, which is what catches links leading out.
  fs::path c = fs::weakly_canonical(abs, ec);
  return ec ? abs.lexically_normal() : c;
}

// Whether `p` lies strictly below `folder`, both normalised absolute paths; *rest gets the part after it.
bool below(const fs::path& p, const fs::path& folder, std::string_view* rest) {
  const std::string& s = p.native();
  const std::string& f = folder.native();
  if (s.size() <= f.size() + 1 || s.compare(0, f.size(), f) != 0) return false;
  if (f.back() != '/' && s[f.size()] != '/') return false;
  *rest = std::string_view(s).substr(f.back() == '/' ? f.size() : f.size() + 1);
  return true;
}

}  // namespace

TmxPathGuard::TmxPathGuard(const fs::path& root) : root_(canonicalish(root)) { known_.push_back(root_); }

TmxPathGuard TmxPathGuard::forDataFolder(const fs::path& root) {
  static std::mutex mutex;
  static std::unordered_map<std::string, fs::path> resolved;  // as given -> canonical
  std::error_code ec;
  const fs::path cwd = root.is_absolute() ? fs::path() : fs::current_path(ec);
  const std::string key = cwd.native() + '\0' + root.native();  // a relative root depends on the working folder
  {
    std::lock_guard lock(mutex);
    if (auto it = resolved.find(key); it != resolved.end()) return TmxPathGuard(Canonical{}, it->second, it->second);
  }
  bool exists = false;
  fs::path real = canonicalish(root, &exists);
  if (exists) {
    std::lock_guard lock(mutex);
    if (resolved.size() >= 16) resolved.clear();  // a run has one or two; anything more is tests
    resolved.emplace(key, real);
  }
  return TmxPathGuard(Canonical{}, real, real);
}

TmxPathGuard::TmxPathGuard(Canonical, const fs::path& root, const fs::path& folder) : root_(root) {
  known_.push_back(root_);
  if (folder != root_ && inside(folder)) known_.push_back(folder);
}

fs::path TmxPathGuard::canonicalFolder(const fs::path& folder) const {
  for (const fs::path& k : known_)
    if (k == folder) return k;
  fs::path real = canonicalUnderKnown(folder);
  // Kept only when it was canonical as given, so the lookup by equality above finds it next time.
  if (real == folder && known_.size() < 16) known_.push_back(real);
  return real;
}

fs::path TmxPathGuard::canonicalUnderKnown(const fs::path& p) const {
  // Below a folder that is canonical already, a normalised path is canonical too unless one of the parts after
  // that folder is a symlink: one readlink per part tells, where realpath would look at every part from "/".
  const fs::path* base = nullptr;
  std::string_view rest;
  for (const fs::path& k : known_) {
    std::string_view r;
    if (below(p, k, &r) && (!base || r.size() < rest.size())) base = &k, rest = r;
  }
  if (!base) return canonicalish(p);
  std::string cur = base->native();
  char link[1];
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    // Anything unusual (a trailing slash, "." or "..") goes the long way.
    if (part.empty() || part == "." || part == "..") return canonicalish(p);
    if (cur.back() != '/') cur += '/';
    cur.append(part);
    // EINVAL: it exists and is no symlink. A link, a missing part or any other answer: the long way.
    if (::readlink(cur.c_str(), link, sizeof link) >= 0 || errno != EINVAL) return canonicalish(p);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return fs::path(std::move(cur));
}

bool TmxPathGuard::inside(const fs::path& p) const {
  // Both are normalised and absolute, so below the root means starting with it and a separator.
  std::string_view rest;
  return below(p, root_, &rest);
}

bool TmxPathGuard::resolve(const fs::path& folder, std::string_view reference, fs::path* out,
                           std::string* error) const {
  const std::string ref(reference);
  auto fail = [&](const std::string& why) {
    if (error) *error = "path '" + ref + "' " + why;
    return false;
  };
  if (ref.empty()) return fail("is empty");
  if (ref.find('\0') != std::string::npos) return fail("holds a NUL character");
  // Drive letters and URL schemes ("C:/x", "file:///x", "qrc:/x") are absolute in Tiled's eyes too.
  const auto colon = ref.find(':');
  if (fs::path(ref).is_absolute() || ref[0] == '/' || ref[0] == '\\' ||
      (colon != std::string::npos && ref.find('/') > colon)) {
    return fail("is absolute; only paths relative to the referring file are allowed");
  }
  const fs::path joined = (canonicalFolder(folder) / fs::path(ref)).lexically_normal();
  if (!inside(joined)) return fail("leaves the data folder " + root_.string());
  const fs::path real = canonicalUnderKnown(joined);
  if (!inside(real)) return fail("leaves the data folder " + root_.string() + " through a symbolic link");
  // The folder of a resolved file is canonical too; the files it refers to start from there.
  if (known_.size() < 16 && std::find(known_.begin(), known_.end(), real.parent_path()) == known_.end()) {
    known_.push_back(real.parent_path());
  }
  *out = real;
  return true;
}

}  // namespace leap
