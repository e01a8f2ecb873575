/*
 * Runs the address check that yields a browser address or a reason for refusal, then records and
 * logs the result without starting a browser.
 */
#include "platform/device/url_service.h"

#include "platform/base/log.h"

namespace leap {

bool HeadlessUrlService::open(const std::string& url) {
  std::string why;
  auto target = browserUrlFor(url, &why, storeWebPage_);
  if (!target) {
    if (log_) log_->line("openUrl: refused \"" + url + "\": " + why);
    return false;
  }
  opened_.push_back(*target);
  if (log_) log_->line("openUrl (not opened): " + *target);
  return true;
}

}  // namespace leap
