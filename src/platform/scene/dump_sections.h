// The parts of the state dump that game code provides: "player", "hud", "music" and any others, each a function
// that writes one JSON value for the current world.
//
// A game folder registers its section once, from a static initialiser of its .cpp (like LEAP_COMPONENT):
//
//   LEAP_DUMP_SECTION("hud", [](World& w, JsonOut& out) {
//     auto* hud = w.findObjectOfType<GameMenusController>();
//     if (!hud) return false;          // nothing to show: the section is left out of the dump
//     out.beginObject(); ... out.endObject();
//     return true;
//   })
//
// The function writes exactly one value (usually an object) and returns true, or writes nothing and returns
// false; it runs once, when the dump is written after the run's last frame, and must not change the world.
// A registered section replaces the runner's own fallback of the same name (see state_dump.h).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace leap {

class Component;
class Entity;
class JsonOut;
class World;

using DumpSectionFn = std::function<bool(World&, JsonOut&)>;

class DumpSections {
 public:
  // Filled from static initialisers before main, read afterwards (tests may add and remove sections).
  static DumpSections& global();

  // Adds or replaces the section `name`.
  void set(const std::string& name, DumpSectionFn fn);
  void remove(const std::string& name);
  const DumpSectionFn* find(std::string_view name) const;
  // By name, so the order never depends on the order of static initialisation.
  const std::map<std::string, DumpSectionFn, std::less<>>& all() const { return sections_; }

 private:
  std::map<std::string, DumpSectionFn, std::less<>> sections_;
};

// Writes every field and run-time state field of a component's type under its own name (FieldInfo::dump), as
// members of the object the caller has open. For sections that show a component as it is.
void dumpComponentFields(const Component& c, JsonOut& out);
// Writes "x", "y" (the entity's world position) and, when it has a Rigidbody2D, "vx", "vy" (its velocity), as
// members of the object the caller has open.
void dumpEntityMotion(const Entity& e, JsonOut& out);

// A section showing the first live (active, enabled) component of the type of that name: every field
// (dumpComponentFields) and its entity's motion (dumpEntityMotion). Left out while there is none, or while no type
// of that name exists.
DumpSectionFn componentSection(std::string typeName);

struct DumpSectionRegistrar {
  DumpSectionRegistrar(const char* name, DumpSectionFn fn) { DumpSections::global().set(name, std::move(fn)); }
};

}  // namespace leap

#define LEAP_DUMP_SECTION_CAT2(a, b) a##b
#define LEAP_DUMP_SECTION_CAT(a, b) LEAP_DUMP_SECTION_CAT2(a, b)
#define LEAP_DUMP_SECTION(name, ...) \
  static const ::leap::DumpSectionRegistrar LEAP_DUMP_SECTION_CAT(leapDumpSection_, __LINE__)(name, __VA_ARGS__);
