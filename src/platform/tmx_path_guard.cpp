#include "platform/tmx_path_guard.h"

#include <system_error>

namespace leap {
namespace fs = std::filesystem;

namespace {

fs::path canonicalish(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = p;
  // weakly_canonical follows every symlink in the part that exists, which is what catches links leading out.
  fs::path c = fs::weakly_canonical(abs, ec);
  return ec ? abs.lexically_normal() : c;
}

}  // namespace

TmxPathGuard::TmxPathGuard(const fs::path& root) : root_(canonicalish(root)) {}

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
  const fs::path joined = (canonicalish(folder) / fs::path(ref)).lexically_normal();
  if (!inside(joined)) return fail("leaves the data folder " + root_.string());
  const fs::path real = canonicalish(joined);
  if (!inside(real)) return fail("leaves the data folder " + root_.string() + " through a symbolic link");
  *out = real;
  return true;
}

}  // namespace leap
