/*
 * Turns an outside address into one the desktop can open, then hands it to SDL. openUrl passes the
 * address through browserUrlFor, which returns http(s) addresses unchanged, rewrites market store
 * links onto the configured web page and refuses the rest with a reason. SDL sees only the
 * returned string, and refusals and SDL errors both end in a log line and false.
 */
#include "platform/device/open_url.h"

#include <SDL.h>

#include <cctype>
#include <string_view>

#include "platform/base/log.h"

namespace leap {

namespace {

// Only s is lowered, so prefix must already be in lower case to match.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

bool isPackageChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; }

// Lets each failed check store its reason and return empty in one statement; why may be null.
std::optional<std::string> refuse(std::string* why, const std::string& text) {
  if (why) *why = text;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> browserUrlFor(const std::string& url, std::string* why, const std::string& storeWebPage) {
  // Only characters a well-formed address may hold: the desktop's handlers see it unquoted.
  constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
  for (char c : url) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && kAllowed.find(c) == std::string_view::npos) {
      return refuse(why, "address contains a character that is not allowed in an address");
    }
  }
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!startsWithNoCase(url, scheme)) continue;
    if (url.size() == scheme.size() || url[scheme.size()] == '/') return refuse(why, "address has no host");
    return url;
  }
  constexpr std::string_view kMarket = "market://details?";
  if (startsWithNoCase(url, kMarket)) {
    std::string_view query = std::string_view(url).substr(kMarket.size());
    if (!query.starts_with("id=")) return refuse(why, "store link has no package id");
    // For "id=a.b&x=1" the & is at 6, so 3 characters are taken; with no &, the huge count is cut
    // to the end of the query.
    std::string_view id = query.substr(3, query.find('&') - 3);  // up to the next parameter, if any
    if (id.empty()) return refuse(why, "store link has no package id");
    for (char c : id) {
      if (!isPackageChar(c)) return refuse(why, "store link has a bad package id");
    }
    // The whole query is carried over, including parameters after the id.
    std::string page = storeWebPage + std::string(query);
    // The setting goes through the same checks as any address; it must not turn a store link into something else.
    if (!startsWithNoCase(storeWebPage, "https://") && !startsWithNoCase(storeWebPage, "http://"))
      return refuse(why, "the store web page setting is not an http(s) address");
    std::string inner;
    if (!browserUrlFor(page, &inner, storeWebPage)) return refuse(why, "the store web page setting: " + inner);
    return page;
  }
  if (startsWithNoCase(url, "market:")) return refuse(why, "only market://details?id= store links are supported");
  return refuse(why, "only http, https and market addresses are opened");
}

bool openUrl(const std::string& url, Log* log, const std::string& storeWebPage) {
  std::string why;
  std::optional<std::string> target = browserUrlFor(url, &why, storeWebPage);
  if (!target) {
    if (log) log->line("openUrl: refused \"" + url + "\": " + why);
    return false;
  }
  if (SDL_OpenURL(target->c_str()) != 0) {
    if (log) log->error("openUrl: the desktop cannot open " + *target + ": " + SDL_GetError());
    return false;
  }
  if (log) log->line("openUrl: " + *target);
  return true;
}

}  // namespace leap
