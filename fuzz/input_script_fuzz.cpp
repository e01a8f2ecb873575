// The input-script parser on any text: it parses or names the line at fault, and what it parses comes back the same
// when written out and parsed again (the recorder writes scripts in that form).
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "harness/input_script.h"

namespace {

std::string format(const leap::InputScript& s) {
  std::string out;
  for (const auto& e : s.events) out += leap::formatScriptEvent(e) + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  leap::InputScript first;
  std::string err;
  if (!leap::InputScript::parse(leap::fuzz::bytesOf(data, size), "fuzz.txt", first, err)) return 0;
  const std::string once = format(first);
  leap::InputScript second;
  if (!leap::InputScript::parse(once, "fuzz.txt", second, err)) std::abort();  // our own output must parse
  if (format(second) != once) std::abort();                                    // and read back the same
  return 0;
}
