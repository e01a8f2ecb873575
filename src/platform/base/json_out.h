// A small streaming JSON writer for state dumps. Output is deterministic:
// floats are written with a fixed format so identical runs give identical text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace leap {

class JsonOut {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view k);
  void value(std::string_view s);
  void value(const char* s) { value(std::string_view(s)); }
  void value(const std::string& s) { value(std::string_view(s)); }
  void value(bool b);
  void value(int64_t i);
  void value(int i) { value(static_cast<int64_t>(i)); }
  void value(double d);
  void value(float f) { value(static_cast<double>(f)); }
  void null();
  // Inserts already formatted JSON.
  void raw(std::string_view json);
  const std::string& str() const { return out_; }
  std::string take() { return std::move(out_); }

  static std::string quote(std::string_view s);
  static std::string number(double d);

 private:
  void sep();
  std::string out_;
  std::vector<bool> first_;  // one entry per open container
  bool afterKey_ = false;
};

}  // namespace leap
