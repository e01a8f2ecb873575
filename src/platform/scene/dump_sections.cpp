/*
 * Keeps the named dump sections and supplies a ready-made one for showing a single component. The
 * registry only stores functions; componentSection builds one that looks up its type and component
 * when the dump runs.
 */
#include "platform/scene/dump_sections.h"

#include "platform/base/json_out.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/reflect.h"
#include "platform/scene/world.h"

namespace leap {

DumpSections& DumpSections::global() {
  // Built on first use, so registrars in other source files may run in any order.
  static DumpSections s;
  return s;
}

void DumpSections::set(const std::string& name, DumpSectionFn fn) { sections_[name] = std::move(fn); }

void DumpSections::remove(const std::string& name) { sections_.erase(name); }

// The pointer leads into the map and stays valid until that section is removed.
const DumpSectionFn* DumpSections::find(std::string_view name) const {
  auto it = sections_.find(name);
  return it == sections_.end() ? nullptr : &it->second;
}

void dumpComponentFields(const Component& c, JsonOut& out) {
  for (const FieldInfo& f : c.type().fields) {
    if (!f.dump) continue;
    out.key(f.name);
    f.dump(c, out);
  }
}

DumpSectionFn componentSection(std::string typeName) {
  return [typeName](World& w, JsonOut& out) {
    const TypeInfo* t = TypeRegistry::global().find(typeName);
    if (!t) return false;
    // Nothing is written until a live component is found, so returning false leaves the output
    // untouched.
    for (Component* c : w.componentsOfType(*t)) {
      if (!c || !c->isActiveAndEnabled()) continue;
      out.beginObject();
      dumpComponentFields(*c, out);
      dumpEntityMotion(c->entity(), out);
      out.endObject();
      return true;
    }
    return false;
  };
}

void dumpEntityMotion(const Entity& e, JsonOut& out) {
  Vec3 p = e.position();
  out.key("x");
  out.value(p.x);
  out.key("y");
  out.value(p.y);
  if (auto* body = e.getComponent<Rigidbody2D>()) {
    Vec2 v = body->velocity();
    out.key("vx");
    out.value(v.x);
    out.key("vy");
    out.value(v.y);
  }
}

}  // namespace leap
