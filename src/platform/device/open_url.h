// Opening an outside address (store page, privacy policy) in the desktop's browser.
#pragma once

#include <optional>
#include <string>

namespace leap {

class Log;

// The address to hand to the desktop for `url`, or nothing (with the reason in *why) when it is
// not one we open: only http:, https: and market: store links, with no spaces or control
// characters. "market://details?id=<package>" has no desktop handler, so it becomes the store's
// web page "https://play.google.com/store/apps/details?id=<package>".
std::optional<std::string> browserUrlFor(const std::string& url, std::string* why = nullptr);

// Game thread. Starts xdg-open on the checked address (directly, never through a shell) and
// returns at once; the browser's own success is not known. Logs and returns false for an address
// that browserUrlFor refuses or when xdg-open cannot be started. `log` may be null.
bool openUrl(const std::string& url, Log* log);

}  // namespace leap
