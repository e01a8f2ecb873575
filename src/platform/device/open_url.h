// Opening an outside address (store page, privacy policy) in the desktop's browser.
#pragma once

#include <optional>
#include <string>

namespace leap {

class Log;

// Where "market://details?<query>" goes on the desktop, which has no handler for that scheme: this
// web page followed by the query ("id=<package>..."). A platform setting (EngineConfig::storeWebPage).
inline constexpr const char* kDefaultStoreWebPage = "https://play.google.com/store/apps/details?";

// The address to hand to the desktop for `url`, or nothing (with the reason in *why) when it is
// not one we open: only http:, https: and market: store links, with no spaces or control
// characters. "market://details?id=<package>" becomes `storeWebPage` + "id=<package>"; a store web
// page that is not itself an http(s) address is refused.
std::optional<std::string> browserUrlFor(const std::string& url, std::string* why = nullptr,
                                         const std::string& storeWebPage = kDefaultStoreWebPage);

// Game thread. Hands the checked address to the desktop's URL opener (SDL_OpenURL, which starts
// xdg-open directly, never through a shell) and returns; the browser's own success is not known.
// Logs and returns false for an address that browserUrlFor refuses or that the desktop cannot open.
// `log` may be null.
bool openUrl(const std::string& url, Log* log, const std::string& storeWebPage = kDefaultStoreWebPage);

}  // namespace leap
