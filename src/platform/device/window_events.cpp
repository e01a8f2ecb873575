/*
 * Supplies the event source for runs without a window: its poll leaves Input untouched and reports
 * nothing.
 */
#include "platform/device/window_events.h"

namespace leap {

namespace {

class NullWindowEvents final : public WindowEvents {
 public:
  PlatformEvents poll(Input&) override { return {}; }
};

}  // namespace

std::unique_ptr<WindowEvents> makeNullWindowEvents() { return std::make_unique<NullWindowEvents>(); }

}  // namespace leap
