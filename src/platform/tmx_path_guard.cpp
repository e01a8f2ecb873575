#include "platform/tmx_path_guard.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace leap {
namespace fs = std::filesystem;

namespace {

fs::path canonicalish(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = p;
  // An existing path (the usual case) takes one realpath; weakly_canonical would look at it several times.
  if (std::unique_ptr<char, decltype(&std::free)> real(::realpath(abs.c_str(), nullptr), &std::free); real) {
    return fs::path(real.get());
  }
  // weakly_canonical follows every symlink in the part that exists, which is what catches links leading out.
  fs::path c = fs::weakly_canonical(abs, ec);
  return ec ? abs.lexically_normal() : c;
}

}  // namespace

TmxPathGuard::TmxPathGuard(const fs::path& root) : root_(canonicalish(root)) { known_.push_back(root_); }

fs::path TmxPathGuard::canonicalFolder(const fs::path& folder) const {
  for (const fs::path& k : known_)
    if (k == folder) return k;
  return canonicalish(folder);
}

bool TmxPathGuard::inside(const fs::path& p) const {
  const fs::path rel = p.lexically_relative(root_);
  if (rel.empty()) return false;
  const auto first = *rel.begin();
  return first != ".." && first != ".";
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
  const fs::path real = canonicalish(joined);
  if (!inside(real)) return fail("leaves the data folder " + root_.string() + " through a symbolic link");
  // The folder of a resolved file is canonical too; the files it refers to start from there.
  if (known_.size() < 16 && std::find(known_.begin(), known_.end(), real.parent_path()) == known_.end()) {
    known_.push_back(real.parent_path());
  }
  *out = real;
  return true;
}

}  // namespace leap
