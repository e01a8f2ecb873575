/*
 * Builds entities of a World from XML in two passes. loadText parses the text, and buildEntity
 * creates the tree and sets fields, whose parsers call back into sprite, clip and entityRef.
 * Entity references are only noted then, since a target may stand further down the file;
 * resolveRefs fills them in once the roots exist. The source text, first error, roots and pending
 * references belong to one document, so loadTemplate gives each file a new loader. A failed load
 * discards the roots it built, and scene entities wait until buildScene activates them.
 */
#include "platform/scene/scene_loader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/asset_library.h"
#include "platform/scene/world.h"

namespace leap {

namespace {
// A top-level entity is level 1, so 64 nested levels build and the 65th is an error.
constexpr int kMaxDepth = 64;
// 16 MiB, or 16777216 bytes. A file of exactly this size still loads, because only larger ones are
// refused.
constexpr size_t kMaxFileBytes = 16u << 20;

bool readFile(const std::string& path, std::string& out, std::string* err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (err) *err = path + ": cannot open file";
    return false;
  }
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  // tellg gives -1 when it fails, so the sign is tested before the cast to an unsigned type.
  if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
    if (err) *err = path + ": file is too large";
    return false;
  }
  in.seekg(0);
  out.resize(static_cast<size_t>(size));
  in.read(out.data(), size);
  return true;
}

// Names of templates and scenes are plain names: nothing that walks out of the folder.
bool plainName(std::string_view n) {
  // Refusing the empty name here also makes the n[0] below valid.
  if (n.empty() || n.size() > 128) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.')) return false;
  // Single dots inside a name pass: "level.1" is accepted, while "a..b" and ".level" are not.
  return n.find("..") == std::string_view::npos && n[0] != '.';
}
}  // namespace

SceneLoader::SceneLoader(World& w) : world_(w) {}
SceneLoader::~SceneLoader() = default;

int SceneLoader::lineOf(size_t offset) const {
  if (offset > source_.size()) offset = source_.size();
  return 1 + static_cast<int>(std::count(source_.begin(), source_.begin() + static_cast<long>(offset), '\n'));
}

// Keeps only the first error, so a later failure while unwinding can't hide the cause. It returns
// false so that callers can write "return fail(...)". The offset must refer to the text now in
// source_.
bool SceneLoader::fail(size_t offset, const std::string& message) {
  if (error_.empty()) error_ = file_ + ":" + std::to_string(lineOf(offset)) + ": " + message;
  return false;
}

// Called by field parsers through LoadContext. The error goes back in err without a position;
// setField adds the file, line, component and entity.
const Sprite* SceneLoader::sprite(std::string_view name, std::string& err) {
  auto* lib = world_.services().assets;
  if (!lib) {
    err = "no asset library to load sprite \"" + std::string(name) + "\"";
    return nullptr;
  }
  return lib->sprite(name, err);
}

const AudioClip* SceneLoader::clip(std::string_view name, std::string& err) {
  auto* lib = world_.services().assets;
  if (!lib) {
    err = "no asset library to load clip \"" + std::string(name) + "\"";
    return nullptr;
  }
  return lib->clip(name, err);
}

// Clears the slot now and queues the reference for resolveRefs, which writes through both pointers
// later. The component holding them must therefore stay where it is until the load ends.
bool SceneLoader::entityRef(std::string_view t, World** worldSlot, EntityHandle* slot,
                            std::function<bool(Entity&, std::string&)> check, std::string&) {
  t = text::trim(t);
  *worldSlot = nullptr;
  *slot = {};
  // These spellings mean no reference and queue nothing. resolveRefs relies on it when it reads
  // the first character of a queued text.
  if (t.empty() || t == "null" || t == "none") return true;
  // The text is copied because the view points into storage owned by the caller, which need not
  // last until the references resolve.
  refs_.push_back({std::string(t), worldSlot, slot, std::move(check), currentOffset_});
  return true;
}

// The common path for component attributes, child elements and changes to an instance. The offset
// decides which line an error names.
bool SceneLoader::setField(Entity* e, Component* c, const std::string& field, std::string_view value,
                           size_t offset) {
  const FieldInfo* f = c->type().field(field);
  if (!f) return fail(offset, c->type().name + " has no field \"" + field + "\"");
  if (!f->settable || !f->parse) return fail(offset, c->type().name + "." + field + " is not settable from data");
  // Set before parsing because entityRef receives no offset. It stores this one, so a reference
  // that fails much later still reports the line of its own element.
  currentOffset_ = offset;
  std::string err;
  if (!f->parse(*c, value, *this, err))
    return fail(offset, c->type().name + "." + field + " on \"" + e->name + "\": " + err);
  return true;
}

// Attributes are applied before child elements, so a field given both ways is parsed twice, the
// child's text last.
bool SceneLoader::buildComponent(const pugi::xml_node& node, Entity* e) {
  const TypeInfo* t = TypeRegistry::global().find(node.name());
  if (!t) return fail(node.offset_debug(), std::string("unknown component \"") + node.name() + "\"");
  Component* c = world_.addComponent(e, t->create(), false);
  for (auto a : node.attributes())
    if (!setField(e, c, a.name(), a.value(), node.offset_debug())) return false;
  for (auto ch : node.children()) {
    // Skips text and other nodes that are not elements.
    if (ch.type() != pugi::node_element) continue;
    if (!setField(e, c, ch.name(), ch.text().get(), ch.offset_debug())) return false;
  }
  return true;
}

// Creates one entity, applies its attributes in file order, then builds its components and
// children. If both rotation and euler are given, the later one wins. On failure the partly built
// entity stays in the world, and loadText removes it through its root.
bool SceneLoader::buildEntity(const pugi::xml_node& node, Entity* parent, bool isTemplate, Entity** out) {
  if (++depth_ > kMaxDepth) return fail(node.offset_debug(), "entities nested too deeply");
  // Lowers the depth on each return below, so siblings don't add to each other's level.
  struct DepthGuard {
    int& d;
    ~DepthGuard() { --d; }
  } guard{depth_};

  Entity* e = nullptr;
  std::string kind = node.name();
  if (kind == "instance") {
    std::string tname = node.attribute("template").value();
    std::string err;
    Entity* tmpl = world_.loadTemplate(tname, &err);
    if (!tmpl) return fail(node.offset_debug(), "instance of template \"" + tname + "\": " + err);
    // The copy starts with the template's values; the attributes and child elements below then
    // change the copy only.
    e = world_.copyStaged(*tmpl, parent, isTemplate);
  } else {
    e = world_.createInternal(node.attribute("name").value(), parent, isTemplate);
  }
  // Handed out before anything below can fail, so that loadText can record the root and discard it
  // after an error.
  if (out) *out = e;
  for (auto a : node.attributes()) {
    std::string an = a.name();
    std::string_view v = a.value();
    size_t off = node.offset_debug();
    if (an == "name") {
      e->name = std::string(v);
    } else if (an == "template" && kind == "instance") {
    } else if (an == "tag") {
      e->tag = std::string(v);
    } else if (an == "layer") {
      int idx = 0;
      // A number is tried first, then a layer name, so a name made only of digits is read as an
      // index. Either result must lie in 0..31.
      if (!text::parseInt(v, idx)) idx = world_.layerIndex(v);
      if (idx < 0 || idx > 31) return fail(off, "unknown layer \"" + std::string(v) + "\"");
      e->layer = idx;
    } else if (an == "position") {
      float f[3] = {0, 0, 0};
      // Two or three numbers: "3 1" gives (3, 1, 0), with z kept from the initial values.
      if (!text::parseFloats(v, f, 2, 3)) return fail(off, "bad position \"" + std::string(v) + "\"");
      e->setLocalPosition({f[0], f[1], f[2]});
    } else if (an == "rotation") {
      float f[4];
      // All four numbers are required, because the array has no defaults to fall back on.
      if (!text::parseFloats(v, f, 4, 4)) return fail(off, "bad rotation \"" + std::string(v) + "\" (x y z w)");
      e->setLocalRotation({f[0], f[1], f[2], f[3]});
    } else if (an == "euler") {
      float f[3] = {0, 0, 0};
      if (!text::parseFloats(v, f, 1, 3)) return fail(off, "bad euler angles \"" + std::string(v) + "\"");
      // One number is a turn about the view axis.
      if (text::words(v).size() == 1) e->setLocalRotation(Quat::euler(0, 0, f[0]));
      else e->setLocalRotation(Quat::euler(f[0], f[1], f[2]));
    } else if (an == "scale") {
      float f[3] = {1, 1, 1};
      if (!text::parseFloats(v, f, 1, 3)) return fail(off, "bad scale \"" + std::string(v) + "\"");
      // One number scales all axes: "2" gives (2, 2, 2). Two leave z alone: "2 3" gives (2, 3, 1).
      if (text::words(v).size() == 1) f[1] = f[2] = f[0];
      else if (text::words(v).size() == 2) f[2] = 1;
      e->setLocalScale({f[0], f[1], f[2]});
    } else if (an == "active") {
      bool on = true;
      if (!text::parseBool(v, on)) return fail(off, "bad active flag \"" + std::string(v) + "\"");
      e->activeSelf_ = on;
    } else {
      return fail(off, "unknown entity attribute \"" + an + "\"");
    }
  }
  for (auto ch : node.children()) {
    if (ch.type() != pugi::node_element) continue;
    std::string cn = ch.name();
    // Tested before the instance case, so entities nested in an instance are added as new children
    // of the copy.
    if (cn == "entity" || cn == "instance") {
      if (!buildEntity(ch, e, isTemplate, nullptr)) return false;
    } else if (kind == "instance") {
      // Inside an instance a component element changes the fields of the copy's
      // component of that type.
      const TypeInfo* t = TypeRegistry::global().find(cn);
      // An unregistered type and a type the copy lacks both end as null here and give the same
      // error.
      Component* c = t ? e->componentByType(*t) : nullptr;
      if (!c) return fail(ch.offset_debug(), "instance has no component \"" + cn + "\" to change");
      for (auto a : ch.attributes())
        if (!setField(e, c, a.name(), a.value(), ch.offset_debug())) return false;
    } else {
      if (!buildComponent(ch, e)) return false;
    }
  }
  return true;
}

// Must run after all roots are built, as names are looked up in the finished trees. The references
// are handled in the order they were read, and the first failure ends the load.
bool SceneLoader::resolveRefs() {
  for (auto& r : refs_) {
    Entity* target = nullptr;
    std::string_view t = r.text;
    if (t[0] == '@') {
      std::string err;
      // "@Coin" looks up "Coin" and refers to the template entity itself, not to a copy.
      target = world_.loadTemplate(t.substr(1), &err);
      if (!target) return fail(r.offset, "reference " + r.text + ": " + err);
    } else if (t == ".") {
      // In a scene with several top-level entities, "." means the first one.
      target = roots_.empty() ? nullptr : roots_[0];
    } else {
      auto slash = t.find('/');
      // "Canvas/Panel/Text" splits into "Canvas" and "Panel/Text". Without a slash the whole text
      // is the root's name.
      std::string_view first = t.substr(0, slash);
      for (auto* root : roots_) {
        if (root->name != first) continue;
        target = slash == std::string_view::npos ? root : root->find(t.substr(slash + 1));
        // Several roots may share a name; the search goes on until one of them contains the path.
        if (target) break;
      }
      // In a template the root's own name may be left out: "Feet" means "<root>/Feet".
      if (!target && roots_.size() == 1) target = roots_[0]->find(t);
    }
    if (!target) return fail(r.offset, "reference \"" + r.text + "\" names no entity of this file");
    std::string why;
    // The check runs before the slot is written, so a refused target leaves it cleared.
    if (r.check && !r.check(*target, why)) return fail(r.offset, "reference \"" + r.text + "\": " + why);
    *r.worldSlot = &world_;
    *r.slot = target->handle();
  }
  refs_.clear();
  return true;
}

void SceneLoader::discard(std::vector<Entity*>& roots) {
  for (auto* r : roots) {
    if (r->template_) {
      // Templates are never "destroyed" by game code; remove the half-built one directly.
      r->template_ = false;
      // buildEntity passes the template flag to every entity it creates, so it is taken off the
      // whole tree, not just the root. An explicit stack replaces recursion.
      std::vector<Entity*> stack{r};
      while (!stack.empty()) {
        Entity* x = stack.back();
        stack.pop_back();
        x->template_ = false;
        for (auto* c : x->children_) stack.push_back(c);
      }
      world_.live_.push_back(r);
    }
    world_.destroyNow(r);
  }
  // The pointers are dead after destroyNow, so the list must not keep them.
  roots.clear();
}

// Resets the state of the previous document, then parses, builds and resolves. On failure
// everything built is discarded, rootsOut is left untouched and err, if given, gets the first
// error.
bool SceneLoader::loadText(const std::string& textIn, const std::string& virtualFile, bool asTemplate,
                           std::vector<Entity*>* rootsOut, std::string* err) {
  file_ = virtualFile;
  source_ = textIn;
  error_.clear();
  roots_.clear();
  refs_.clear();
  pugi::xml_document doc;
  // load_buffer parses its own copy, so source_ stays as written and lineOf can count lines in it.
  auto res = doc.load_buffer(source_.data(), source_.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) {
    fail(static_cast<size_t>(res.offset), std::string("malformed XML: ") + res.description());
    if (err) *err = error_;
    return false;
  }
  pugi::xml_node top = doc.document_element();
  std::string want = asTemplate ? "template" : "scene";
  bool ok = true;
  if (top.name() != want) {
    ok = fail(top.offset_debug(), "the top element must be <" + want + ">");
  }
  for (auto ch : top.children()) {
    if (!ok) break;
    if (ch.type() != pugi::node_element) continue;
    std::string cn = ch.name();
    if (cn != "entity" && cn != "instance") {
      ok = fail(ch.offset_debug(), "expected <entity> or <instance>, found <" + cn + ">");
      break;
    }
    Entity* e = nullptr;
    ok = buildEntity(ch, nullptr, asTemplate, &e);
    // Recorded even when buildEntity failed, since discard can only remove roots it finds in this
    // list.
    if (e) roots_.push_back(e);
  }
  if (ok && asTemplate && roots_.size() != 1) ok = fail(top.offset_debug(), "a template holds exactly one entity");
  // Known before its references resolve, so templates may refer to each other.
  if (ok && !templateName_.empty()) world_.templates_[templateName_] = roots_[0]->handle();
  if (ok) ok = resolveRefs();
  if (!ok) {
    discard(roots_);
    if (err) *err = error_;
    return false;
  }
  if (rootsOut) *rootsOut = roots_;
  return true;
}

bool SceneLoader::loadFile(const std::string& path, bool asTemplate, std::vector<Entity*>* roots, std::string* err) {
  std::string textIn;
  if (!readFile(path, textIn, err)) return false;
  return loadText(textIn, path, asTemplate, roots, err);
}

// Returns the cached template or reads its file. The result is the world's own entity, shared by
// all who ask for that name.
Entity* SceneLoader::loadTemplate(const std::string& name, std::string* err) {
  if (!plainName(name)) {
    if (err) *err = "bad template name \"" + name + "\"";
    return nullptr;
  }
  auto it = world_.templates_.find(name);
  if (it != world_.templates_.end()) {
    if (Entity* e = world_.get(it->second)) return e;
    // Being loaded right now (a template that refers to itself): not yet available.
    if (err) *err = "template \"" + name + "\" refers to itself while loading";
    return nullptr;
  }
  // The empty handle marks the name as being loaded. A template "Coin" with an instance of "Coin"
  // inside meets this mark and fails instead of recursing without end.
  world_.templates_[name] = {};
  std::string path = world_.services().dataDir + "/templates/" + name + ".xml";
  std::vector<Entity*> roots;
  // A fresh loader per file: the reference list and error belong to one file.
  SceneLoader sub(world_);
  sub.templateName_ = name;
  if (!sub.loadFile(path, true, &roots, err)) {
    // Removes the mark, so a later request reads the file again instead of reporting a
    // self-reference.
    world_.templates_.erase(name);
    return nullptr;
  }
  world_.templates_[name] = roots[0]->handle();
  return roots[0];
}

std::unique_ptr<SceneLoader::Staged> SceneLoader::parseScene(const std::string& name, std::string* err) {
  if (!plainName(name)) {
    if (err) *err = "bad scene name \"" + name + "\"";
    return nullptr;
  }
  std::string path = world_.services().dataDir + "/scenes/" + name + ".xml";
  std::vector<Entity*> roots;
  if (!loadFile(path, false, &roots, err)) return nullptr;
  auto s = std::make_unique<Staged>();
  s->name = name;
  // Handles rather than pointers are kept, because an entity may be destroyed before the scene is
  // activated.
  for (auto* r : roots) s->roots.push_back(r->handle());
  return s;
}

// Activates the roots in file order and skips those that no longer exist.
void SceneLoader::buildScene(Staged& s) {
  for (auto h : s.roots)
    if (Entity* e = world_.get(h)) world_.activateTree(e);
}

// Uses the same source_, file_ and error_ as a scene load, so that fail can name lines.
bool SceneLoader::parseProject(const std::string& path, ProjectSettings& out, std::string* err) {
  if (!readFile(path, source_, err)) return false;
  file_ = path;
  error_.clear();
  pugi::xml_document doc;
  auto res = doc.load_buffer(source_.data(), source_.size());
  if (!res) {
    fail(static_cast<size_t>(res.offset), std::string("malformed XML: ") + res.description());
    if (err) *err = error_;
    return false;
  }
  auto top = doc.child("project");
  if (!top) {
    fail(0, "the top element must be <project>");
    if (err) *err = error_;
    return false;
  }
  // Cleared only once the top element is known to be right. An error further down leaves out
  // partly filled, so callers must go by the return value.
  out = {};
  for (auto l : top.children("layer")) {
    // A missing index reads as -1 and is refused.
    int idx = l.attribute("index").as_int(-1);
    if (idx < 0 || idx > 15) {
      fail(l.offset_debug(), "layer index must be 0..15");
      if (err) *err = error_;
      return false;
    }
    // Layers may come in any order: index 5 in an empty list makes six entries, with 0 to 4
    // unnamed until their own elements are read. A repeated index replaces the name.
    if (static_cast<int>(out.layers.size()) <= idx) out.layers.resize(idx + 1);
    out.layers[idx] = l.attribute("name").value();
  }
  for (auto l : top.children("sortingLayer")) out.sortingLayers.push_back(l.attribute("name").value());
  if (out.sortingLayers.empty()) out.sortingLayers.push_back("Default");
  auto layerOf = [&](const char* n) {
    for (size_t i = 0; i < out.layers.size(); ++i)
      if (out.layers[i] == n) return static_cast<int>(i);
    return -1;
  };
  // Read after all the layer elements, so a pair may name layers declared below it in the file.
  for (auto c : top.children("ignoreCollision")) {
    int a = layerOf(c.attribute("a").value()), b = layerOf(c.attribute("b").value());
    if (a < 0 || b < 0) {
      fail(c.offset_debug(), "ignoreCollision names an unknown layer");
      if (err) *err = error_;
      return false;
    }
    out.ignorePairs.emplace_back(a, b);
  }
  return true;
}

}  // namespace leap
