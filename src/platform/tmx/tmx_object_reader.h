// Reads map objects (<object> elements of object layers and of tile collision shapes), resolving object
// templates (.tx files) with the instance's own attributes laid over the template's. Internal to the reader.
#pragma once

#include <pugixml.hpp>

#include <string_view>
#include <vector>

#include "platform/tmx/tmx_read_context.h"

namespace leap {

struct TmxObjectParts;

class TmxObjectReader {
 public:
  explicit TmxObjectReader(TmxReadContext& ctx) : ctx_(ctx) {}

  // Every <object> child of `group`, in file order. tileW and tileH are what tileRect divides by.
  void readAll(pugi::xml_node group, std::vector<TmxObject>& out, const TmxSource& src, double tileW,
               double tileH);
  // One <object> into `obj`, which must be freshly made (default values).
  void read(pugi::xml_node node, const TmxSource& src, double tileW, double tileH, TmxObject& obj);

 private:
  const TmxTemplate& loadTemplate(const TmxSource& from, std::string_view reference);
  // Attributes and shape children written on `node` are laid over `obj`; returns whether a shape child was.
  bool readOwn(const TmxObjectParts& node, TmxObject& obj, const TmxSource& src, std::string_view what);
  void readPoints(std::string_view text, TmxObject& obj, const TmxSource& src, std::string_view what);

  TmxReadContext& ctx_;
};

}  // namespace leap
