// UrlService: how the game opens an outside address (the store page, the privacy policy). The window's service
// hands checked addresses to the desktop (openUrl: SDL's URL opener, never a shell); the headless one opens
// nothing and only logs and remembers what would have been opened, so runs and tests start no browser.
#pragma once

#include <string>
#include <vector>

#include "platform/device/open_url.h"

namespace leap {

class Log;

class UrlService {
 public:
  virtual ~UrlService() = default;
  // Game thread. True when the address was accepted and handed on.
  virtual bool open(const std::string& url) = 0;
};

class DesktopUrlService final : public UrlService {
 public:
  DesktopUrlService(Log* log, std::string storeWebPage) : log_(log), storeWebPage_(std::move(storeWebPage)) {}
  bool open(const std::string& url) override { return openUrl(url, log_, storeWebPage_); }

 private:
  Log* log_;
  std::string storeWebPage_;
};

class HeadlessUrlService final : public UrlService {
 public:
  HeadlessUrlService(Log* log, std::string storeWebPage) : log_(log), storeWebPage_(std::move(storeWebPage)) {}
  // Checks the address as the desktop service would and logs "openUrl (not opened): <address>".
  bool open(const std::string& url) override;
  // The addresses accepted so far, as the desktop would have received them.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Log* log_;
  std::string storeWebPage_;
  std::vector<std::string> opened_;
};

}  // namespace leap
