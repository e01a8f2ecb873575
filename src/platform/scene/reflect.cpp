/*
 * Keeps component types findable by name, gives each a dense index and turns operation arguments
 * into text. add enters a type in the map and the list, then has idOf number it. The registry
 * stores bare pointers, so a registered TypeInfo must stay alive while it is in use.
 */
#include "platform/scene/reflect.h"

#include <cassert>
#include <cstdio>

namespace leap {

TypeRegistry& TypeRegistry::global() {
  // Built on the first call, so static initialisers in different source files can register in
  // whatever order they run.
  static TypeRegistry r;
  return r;
}

void TypeRegistry::add(TypeInfo* t) {
  auto [it, inserted] = byName_.emplace(t->name, t);
  if (!inserted) {
    // Two classes registered under one name would make data files ambiguous.
    assert(it->second == t && "component type registered twice");
    return;
  }
  types_.push_back(t);
  idOf(*t);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

int TypeRegistry::idOf(const TypeInfo& t) {
  // A negative id means no index yet; once given, it stays in the TypeInfo.
  if (t.id < 0) t.id = nextId_++;
  return t.id;
}

std::string opArgToString(const OpArg& a) {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      // %g keeps six significant digits: 1234567 becomes 1.23457e+06.
      std::snprintf(buf, sizeof buf, "%g", f);
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const Vec3& v) const {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%g %g %g", v.x, v.y, v.z);
      return buf;
    }
    std::string operator()(EntityHandle h) const {
      return "entity#" + std::to_string(h.index) + "." + std::to_string(h.generation);
    }
  };
  return std::visit(V{}, a);
}

}  // namespace leap
