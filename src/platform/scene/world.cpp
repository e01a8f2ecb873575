/*
 * Owns entities and their components and drives them through each frame. Entities sit in slots
 * addressed by index and generation, so a handle to a destroyed one stops resolving. Building has
 * two stages: a tree is created or copied silently, then activation runs awake and onEnable and
 * queues start. A frame runs starts, fixed steps with physics, updates, timers, routines, tweens
 * and late updates, in that order. Destruction runs its callbacks at once but parks the memory in
 * a graveyard and leaves null entries in the component lists; the end of the frame compacts the
 * lists first and frees the memory afterwards, and a requested scene change follows that.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_loader.h"

namespace leap {

namespace {
// Order matters: a layer's index is its position here, so "UI" is 4 until project settings replace
// the table.
const std::vector<std::string> kDefaultLayers = {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"};
const std::vector<std::string> kDefaultSortingLayers = {"Default"};
// Lets componentsOfType return a reference even for a type that has no list in this world yet.
const std::vector<Component*> kNoComponents;
constexpr std::string_view kCloneSuffix = "(Clone)";
}  // namespace

World::World(Services services)
    : services_(std::move(services)),
      layers_(kDefaultLayers),
      sortingLayers_(kDefaultSortingLayers),
      physics_(std::make_unique<Physics2D>(*this)) {}

// Destroying a root takes its whole subtree along, so both loops pick out roots. The first covers
// live entities, the second the templates, which live_ does not hold. Component memory goes with
// the graveyard and the slots, while the physics object still exists; it is released last.
World::~World() {
  // Tear down in an orderly way so that components may still reach the world
  // (and physics) from onDestroy. Box2D frees the bodies with itself.
  if (physics_) physics_->beginTeardown();
  for (auto* e : live_)
    if (e && !e->destroyed_ && !e->parent_) destroyNow(e);
  for (auto& s : slots_)
    if (s.e && !s.e->destroyed_ && !s.e->parent_) destroyNow(s.e.get());
  graveyard_.clear();
  slots_.clear();
  physics_.reset();
}

void World::error(std::string_view message) const {
  if (services_.log)
    services_.log->error(message);
  else
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
}

// ---------------------------------------------------------------- entities

Entity* World::createInternal(std::string_view name, Entity* parent, bool isTemplate) {
  uint32_t index;
  // A freed slot keeps the generation that destroyNow raised, so handles to its former entity do
  // not match the new one.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // Default-initialised (every member has its initialiser), which spares zeroing the object first.
  s.e.reset(new Entity);
  Entity* e = s.e.get();
  e->world_ = this;
  e->handle_ = {index, s.gen};
  e->name.assign(name);
  e->template_ = isTemplate;
  e->serial_ = ++serial_;
  if (parent) setParentInternal(e, parent);
  // Templates stay out of live_, which hides them from the searches, roots() and entities().
  if (!isTemplate) live_.push_back(e);
  return e;
}

// Activation comes after parenting, so the entity takes its active state from the parent it was
// given.
Entity* World::create(std::string_view name, Entity* parent) {
  Entity* e = createInternal(name, parent, false);
  activateTree(e);
  return e;
}

// Resolves a handle, or returns null. Generation 0 is the null handle; a generation that differs
// from the slot's means the entity has been destroyed, even if the slot is in use again.
Entity* World::get(EntityHandle h) const {
  if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  if (s.gen != h.generation || !s.e || s.e->destroyed_) return nullptr;
  return s.e.get();
}

// Changes the links and the transform stamp but not the active state, and keeps the local pose as
// it is. A caller that needs the new parent's active state applied must propagate it.
void World::setParentInternal(Entity* e, Entity* parent) {
  if (e->parent_) {
    auto& ch = e->parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), e), ch.end());
  }
  e->parent_ = parent;
  if (parent) parent->children_.push_back(e);
  e->touchTransform();  // its world transform now hangs off another chain
}

namespace {
// Original and copy of every entity of one copied tree, in copy order (trees are small: a linear search wins).
struct CopyMap {
  std::vector<std::pair<EntityHandle, EntityHandle>> pairs;
  EntityHandle map(EntityHandle h) const {
    for (auto& p : pairs)
      if (p.first == h) return p.second;
    // A handle from outside the copied tree, null included, passes through unchanged, so a copy
    // keeps pointing at the same outside entities as its original.
    return h;
  }
};

struct CopyScratch {
  CopyMap map;
  std::vector<std::pair<Component*, const FieldInfo*>> refs;  // copied fields whose references are still to remap
  bool busy = false;
};
}  // namespace

// Builds the copy in two passes. The first creates entities and components and copies field
// values, at which point references still name the original tree. The second rewrites those
// references through the map; it has to wait for the whole tree, because a component near the root
// may refer to a child copied later. No awake or onEnable runs here, so the caller can set the
// pose before calling activateTree.
Entity* World::copyStaged(const Entity& original, Entity* parent, bool asTemplate, std::string_view rootSuffix) {
  // Copies do not nest (no game code runs while one is made), but a fresh scratch keeps that from mattering.
  thread_local CopyScratch shared;
  CopyScratch local;
  CopyScratch& s = shared.busy ? local : shared;
  s.busy = true;
  s.map.pairs.clear();
  s.refs.clear();
  auto copyTree = [&](auto& self, const Entity& src, Entity* under, std::string_view suffix) -> Entity* {
    // The root with a suffix starts nameless and gets its name in one reserved buffer: "Coin"
    // becomes "Coin(Clone)". Children keep their plain names, so paths below the root still work.
    Entity* e = createInternal(suffix.empty() ? std::string_view(src.name) : std::string_view(), under, asTemplate);
    if (!suffix.empty()) {
      e->name.reserve(src.name.size() + suffix.size());
      e->name.append(src.name).append(suffix);
    }
    e->tag = src.tag;
    e->layer = src.layer;
    // The source's rotation is already normalised: taken over as it is, with one new transform stamp.
    e->localPos_ = src.localPos_;
    e->localRot_ = src.localRot_;
    e->localScale_ = src.localScale_;
    e->touchTransform();
    // Nothing activates while the tree is staged, so the flag can be taken over at once.
    e->activeSelf_ = src.activeSelf_;
    s.map.pairs.emplace_back(src.handle(), e->handle());
    e->components_.reserve(src.components_.size());
    e->children_.reserve(src.children_.size());
    for (auto& c : src.components_) {
      // A component destroyed earlier in the frame remains in the list until endOfFrame and must
      // not be copied back to life.
      if (c->destroyed()) continue;
      const TypeInfo& t = c->type();
      Component* raw = addTyped(e, t.create(), t);
      // The data fields now, while both components are at hand; references once the whole tree exists.
      for (const FieldInfo& f : t.fields) {
        if (!f.copy) continue;
        f.copy(*raw, *c);
        if (f.remap) s.refs.emplace_back(raw, &f);
      }
    }
    for (auto* ch : src.children_) self(self, *ch, e, {});
    return e;
  };
  Entity* root = copyTree(copyTree, original, parent, rootSuffix);
  if (!s.refs.empty()) {
    const CopyMap& map = s.map;
    auto mapHandle = [&map](EntityHandle h) { return map.map(h); };
    const RemapFn remap(mapHandle);
    for (auto& [dst, f] : s.refs) f->remap(*dst, remap);
  }
  s.busy = false;
  return root;
}

// With a parent, the copy keeps the original's local pose under that parent. Without one, local
// and world pose are the same, so the original's world pose is written as local: an original at
// local x 1 under an unrotated, unscaled parent at x 5 gives a copy at x 6. Local scale stays as
// copied.
Entity* World::instantiate(const Entity& original, Entity* parent) {
  Entity* root = copyStaged(original, parent, false, kCloneSuffix);
  if (!parent) {
    // A top-level copy stands where the original stands in the world.
    root->setLocalPosition(original.position());
    root->setLocalRotation(original.rotation());
  }
  activateTree(root);
  return root;
}

Entity* World::instantiate(const Entity& original, Vec3 position, Quat rotation, Entity* parent) {
  Entity* root = copyStaged(original, parent, false, kCloneSuffix);
  // The pose is set before activation so that awake and onEnable already see the final place.
  root->setPosition(position);
  root->setRotation(rotation);
  activateTree(root);
  return root;
}

Component* World::addComponent(Entity* e, std::unique_ptr<Component> c, bool activate) {
  // Read before the move below, which leaves c empty.
  const TypeInfo& t = c->type();
  Component* raw = addTyped(e, std::move(c), t);
  if (activate && !e->template_ && e->activeInHierarchy_) enableComponent(raw);
  return raw;
}

// Inline: it runs for every component made; a type's first component in this world grows the table.
inline std::vector<Component*>& World::typeList(const TypeInfo& t) {
  const int id = typeIndex(t);
  if (id >= static_cast<int>(byType_.size())) [[unlikely]]
    return growTypeLists(id);
  return byType_[static_cast<size_t>(id)];
}

// Attaches the component and enters it in the list of its type and in one list for each update
// hook the type has. Each list position is stored in the component, so removal needs no search.
// Components of templates join no list and therefore get no updates.
Component* World::addTyped(Entity* e, std::unique_ptr<Component> c, const TypeInfo& t) {
  Component* raw = c.get();
  raw->entity_ = e;
  e->components_.push_back(std::move(c));
  if (!e->template_) {
    listAdd(typeList(t), raw, raw->typeSlot_);
    if (t.hasUpdate) listAdd(updateList_, raw, raw->updateSlot_);
    if (t.hasLateUpdate) listAdd(lateList_, raw, raw->lateSlot_);
    if (t.hasFixedUpdate) listAdd(fixedList_, raw, raw->fixedSlot_);
  }
  return raw;
}

void World::activateTree(Entity* root) {
  if (root->template_) return;
  bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
  propagateActive(root, parentActive);
}

// An entity is active when its parent is active and its own flag is set. Components hear of it
// just when the combined state flips: switching on a child below an inactive parent calls nothing
// until the parent is switched on. The parent's components are told before the children's.
void World::propagateActive(Entity* e, bool parentActive) {
  bool now = parentActive && e->activeSelf_ && !e->destroyed_ && !e->template_;
  bool was = e->activeInHierarchy_;
  e->activeInHierarchy_ = now;
  if (now && !was) {
    // Index-based: awake may add components to this entity.
    for (size_t i = 0; i < e->components_.size(); ++i) enableComponent(e->components_[i].get());
  } else if (!now && was) {
    for (size_t i = 0; i < e->components_.size(); ++i) disableComponent(e->components_[i].get());
  }
  // Children may be added or removed by the calls above; walk a snapshot (on the stack for the usual few).
  const size_t n = e->children_.size();
  if (n == 0) return;
  Entity* few[8];
  std::vector<Entity*> many;
  Entity** kids = few;
  if (n > std::size(few)) {
    many.assign(e->children_.begin(), e->children_.end());
    kids = many.data();
  } else {
    std::copy(e->children_.begin(), e->children_.end(), few);
  }
  // A child moved elsewhere by a callback is skipped. Its pointer is still good even if it was
  // destroyed, because memory is held until endOfFrame.
  for (size_t i = 0; i < n; ++i)
    if (kids[i]->parent_ == e) propagateActive(kids[i], now);
}

// Brings a component up as far as its state allows. awake runs once and also for a disabled
// component; onEnable needs enabled_ as well and is paired with onDisable through enabledCalled_;
// start is merely queued for the next runStarts. pendingStart_ prevents a second entry when the
// component is toggled before its start.
void World::enableComponent(Component* c) {
  if (c->destroyed_ || !c->entity_->activeInHierarchy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->awake();
    // awake may have destroyed this component or deactivated its entity, in which case neither
    // onEnable nor start may follow.
    if (c->destroyed_ || !c->entity_->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->onEnable();
  }
  if (c->enabled_ && !c->started_ && !c->pendingStart_) {
    c->pendingStart_ = true;
    pendingStarts_.push_back(c);
  }
}

void World::disableComponent(Component* c) {
  if (c->enabledCalled_) {
    // Cleared before the call, so that a nested disable from inside onDisable does not call it a
    // second time.
    c->enabledCalled_ = false;
    c->onDisable();
  }
  // Routines stop when their entity is deactivated.
  if (!c->entity_->activeInHierarchy_) routines_.stopAll(c);
}

// Switching off just the component leaves its routines running; deactivating the entity or
// destroying the component stops them.
void World::onComponentEnabledChanged(Component* c) {
  if (c->entity_->template_ || c->destroyed_) return;
  if (c->enabled_)
    enableComponent(c);
  else if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->onDisable();
  }
}

void World::onActiveChanged(Entity* e) {
  if (e->template_) return;
  bool parentActive = e->parent_ ? e->parent_->activeInHierarchy_ : true;
  propagateActive(e, parentActive);
}

// A positive delay counts in game time: asked for at time 10 with delay 2, the entity goes at the
// end of the first frame whose time reaches 12. Without a delay, onDisable and onDestroy have run
// by the time this returns. The delayed entry holds a handle, so an entity that is destroyed
// sooner does no harm.
void World::destroy(Entity* e, float delay) {
  if (!e || e->destroyed_) return;
  assert(!e->template_ && "templates are never destroyed");
  if (e->template_) return;
  if (delay > 0) {
    delayed_.push_back({e->handle(), time_.time + delay});
    return;
  }
  destroyNow(e);
}

void World::destroyNow(Entity* e) {
  if (e->destroyed_) return;
  // Children first become inactive with their parent, then all are released.
  if (e->activeInHierarchy_) {
    e->activeSelf_ = false;
    propagateActive(e, false);
  }
  // Collects the subtree without recursion, each parent ahead of its children; the onDestroy calls
  // below follow this order.
  std::vector<Entity*> stack{e};
  std::vector<Entity*> all;
  while (!stack.empty()) {
    Entity* x = stack.back();
    stack.pop_back();
    all.push_back(x);
    for (auto* ch : x->children_) stack.push_back(ch);
  }
  for (auto* x : all) {
    // The whole tree is marked and its generations raised before the first onDestroy, so no
    // callback can resolve a handle to a part that is going away. A generation that wraps to 0
    // moves on to 1, since 0 means null.
    x->destroyed_ = true;
    Slot& s = slots_[x->handle_.index];
    if (++s.gen == 0) s.gen = 1;
  }
  for (auto* x : all) {
    for (auto& c : x->components_) {
      if (c->destroyed_) continue;
      // A component that was never awake, for instance on an entity that stayed inactive, gets no
      // onDestroy.
      if (c->awoken_) c->onDestroy();
      releaseComponent(c.get());
    }
    tweens_.stopAll(x);
  }
  if (e->parent_) setParentInternal(e, nullptr);
  // Whole tree goes to the graveyard as one unit (children are owned through slots).
  for (auto* x : all) graveyard_.push_back(std::move(slots_[x->handle_.index].e));
  liveDirty_ = true;
}

// Cuts the component off from timers, routines and lists without freeing it. Templates' components
// have no list slots, hence the checks.
void World::releaseComponent(Component* c) {
  c->destroyed_ = true;
  timers_.cancelAll(c);
  routines_.stopAll(c);
  if (c->typeSlot_ >= 0) listRemove(typeList(c->type()), c->typeSlot_);
  if (c->updateSlot_ >= 0) listRemove(updateList_, c->updateSlot_);
  if (c->lateSlot_ >= 0) listRemove(lateList_, c->lateSlot_);
  if (c->fixedSlot_ >= 0) listRemove(fixedList_, c->fixedSlot_);
}

void World::destroyComponent(Component* c) {
  if (!c || c->destroyed_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->onDisable();
  }
  if (c->awoken_) c->onDestroy();
  releaseComponent(c);
  listsDirty_ = true;  // the component's memory is freed with the entity or at frame end
  componentsDestroyed_ = true;
}

void World::dontDestroyOnLoad(Entity* e) {
  if (!e) return;
  // The flag goes on the root because buildScene decides by root whether a tree survives.
  e->root()->persistent_ = true;
}

// Transfers references from copy to kept. For paired components of the same type, each reference
// field of kept takes the copy's value, with handles into the copy's tree turned into their
// counterparts in kept; plain data fields of kept stay untouched. Afterwards every live entity's
// references to a paired entity of copy are redirected to kept as well. Entities without a
// counterpart are not in the map, so references to them still name the copy.
void World::handOver(const Entity& copy, Entity& kept) {
  // Pairs by place: the child of the same name at the same index, else the first child of that name.
  CopyMap map;
  std::vector<std::pair<const Entity*, Entity*>> pairs;
  auto pair = [&](auto& self, const Entity& a, Entity& b) -> void {
    pairs.emplace_back(&a, &b);
    map.pairs.emplace_back(a.handle(), b.handle());
    for (size_t i = 0; i < a.childCount(); ++i) {
      const Entity& ca = *a.child(i);
      Entity* cb = b.child(i);
      if (!cb || cb->name != ca.name) {
        cb = nullptr;
        for (Entity* x : b.children())
          if (x->name == ca.name) {
            cb = x;
            break;
          }
      }
      if (cb) self(self, ca, *cb);
    }
  };
  pair(pair, copy, kept);
  auto mapHandle = [&map](EntityHandle h) { return map.map(h); };
  const RemapFn remap(mapHandle);

  for (auto& [a, b] : pairs) {
    const auto& ca = a->components();
    const auto& cb = b->components();
    for (size_t i = 0; i < ca.size() && i < cb.size(); ++i) {
      // Components are matched by position, and a pair of different types is passed over.
      if (ca[i]->destroyed() || cb[i]->destroyed() || &ca[i]->type() != &cb[i]->type()) continue;
      for (const FieldInfo& f : ca[i]->type().fields) {
        if (!f.remap || !f.copy) continue;
        f.copy(*cb[i], *ca[i]);
        f.remap(*cb[i], remap);
      }
    }
  }
  // Run once per meeting (a scene load), over every field that holds references.
  for (Entity* e : entities())
    for (auto& c : e->components())
      for (const FieldInfo& f : c->type().fields)
        if (f.remap) f.remap(*c, remap);
}

void World::listAdd(std::vector<Component*>& list, Component* c, int& slot) {
  slot = static_cast<int>(list.size());
  list.push_back(c);
}

void World::listRemove(std::vector<Component*>& list, int& slot) {
  // The entry is nulled instead of erased: the update loops may be walking this list by index, and
  // the slots stored in the other components must stay right until compactLists.
  if (slot >= 0 && slot < static_cast<int>(list.size())) list[slot] = nullptr;
  slot = -1;
  listsDirty_ = true;
}

std::vector<Component*>& World::growTypeLists(int id) {
  byType_.resize(static_cast<size_t>(id) + 1);
  return byType_[static_cast<size_t>(id)];
}

const std::vector<Component*>& World::componentsOfType(const TypeInfo& t) const {
  int id = typeIndex(t);
  if (id >= static_cast<int>(byType_.size())) return kNoComponents;
  return byType_[id];
}

// Closes the gaps in place, keeping the order, and writes the new positions back: A, null, B
// becomes A, B, and B's slot changes from 2 to 1. It must not run inside an update loop, whose
// index would then skip components.
void World::compactLists() {
  auto compact = [](std::vector<Component*>& list, auto slotOf) {
    size_t j = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[j] = list[i];
      slotOf(list[j]) = static_cast<int>(j);
      ++j;
    }
    list.resize(j);
  };
  for (auto& l : byType_) compact(l, [](Component* c) -> int& { return c->typeSlot_; });
  compact(updateList_, [](Component* c) -> int& { return c->updateSlot_; });
  compact(lateList_, [](Component* c) -> int& { return c->lateSlot_; });
  compact(fixedList_, [](Component* c) -> int& { return c->fixedSlot_; });
  listsDirty_ = false;
}

// ---------------------------------------------------------------- searches

Entity* World::findWithTag(std::string_view tag) const {
  for (auto* e : live_)
    if (e && !e->destroyed_ && e->activeInHierarchy_ && e->tag == tag) return e;
  return nullptr;
}

std::vector<Entity*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Entity*> r;
  for (auto* e : live_)
    if (e && !e->destroyed_ && e->activeInHierarchy_ && e->tag == tag) r.push_back(e);
  return r;
}

// A plain name matches an active entity at any depth. A path must start at a root:
// "Menu/Panel/Button" looks for a root "Menu" and asks it for "Panel/Button". If that result is
// missing or inactive, the search goes on with the next root of the same name.
Entity* World::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto* e : live_)
      if (e && !e->destroyed_ && e->activeInHierarchy_ && e->name == nameOrPath) return e;
    return nullptr;
  }
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto* e : live_) {
    if (!e || e->destroyed_ || e->parent_ || e->name != first) continue;
    Entity* r = e->find(nameOrPath.substr(slash + 1));
    if (r && r->activeInHierarchy_) return r;
  }
  return nullptr;
}

// Returns the list itself, so creating an entity while iterating over it can invalidate the
// iteration; setApplicationPaused takes a copy for that reason.
const std::vector<Entity*>& World::entities() const {
  if (liveDirty_) {
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](Entity* e) { return e->destroyed_; }), live_.end());
    liveDirty_ = false;
  }
  return live_;
}

std::vector<Entity*> World::roots() const {
  std::vector<Entity*> r;
  for (auto* e : live_)
    if (e && !e->destroyed_ && !e->parent_) r.push_back(e);
  return r;
}

// ---------------------------------------------------------------- templates & scenes

Entity* World::loadTemplate(std::string_view name, std::string* err) {
  auto it = templates_.find(std::string(name));
  if (it != templates_.end()) {
    // The cache holds handles, so an entry that no longer resolves leads to a fresh load.
    Entity* e = get(it->second);
    if (e) return e;
  }
  SceneLoader loader(*this);
  Entity* root = loader.loadTemplate(std::string(name), err);
  return root;
}

// Takes effect at the end of the running or next frame; a later call before then replaces the
// name.
void World::loadScene(std::string_view name) { pendingScene_ = std::string(name); }

bool World::loadSceneNow(std::string_view name, std::string* err) {
  pendingScene_.clear();
  return buildScene(std::string(name), err);
}

// Parses before touching anything, so a scene that fails to load leaves the current one in place.
bool World::buildScene(const std::string& name, std::string* err) {
  std::vector<Entity*> old = roots();
  SceneLoader loader(*this);
  auto parsed = loader.parseScene(name, err);
  if (!parsed) {
    error(err ? *err : "scene " + name + " failed to load");
    return false;
  }
  // The old scene goes: everything that is not persistent.
  for (auto* e : old)
    if (!e->persistent_ && !e->destroyed_) destroyNow(e);
  // Frees the old scene and compacts the lists before the new entities are made.
  endOfFrame();
  sceneName_ = name;
  time_.sceneLoadTime = time_.time;
  loader.buildScene(*parsed);
  if (onSceneLoaded) onSceneLoaded(name);
  return true;
}

// ---------------------------------------------------------------- time & stepping

std::chrono::system_clock::time_point World::now() const {
  if (services_.now) return services_.now();
  return std::chrono::system_clock::now();
}

Routines::Clock World::routineClock() const { return {time_.time, time_.unscaledTime, time_.frameCount}; }

void World::runStarts() {
  // A queue: starts may create entities whose starts run in the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c || c->destroyed_) continue;
    // Cleared even when the start is skipped below, so that enabling the component later can queue
    // it again.
    c->pendingStart_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
  pendingStarts_.clear();
}

// During the step deltaTime reads as the fixed step, so code that uses it works the same in
// fixedUpdate; the frame's value is put back afterwards. Physics moves after the fixedUpdate calls
// and so works with what they have just set.
void World::fixedStep() {
  time_.inFixedStep = true;
  float saved = time_.deltaTime;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
  ++time_.fixedStepCount;
  runStarts();
  // The count is taken up front: components added during the loop wait for the next pass.
  size_t n = fixedList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedList_[i];
    if (c && c->started_ && c->enabled_ && c->entity_->activeInHierarchy_) c->fixedUpdate();
  }
  physics_->step(time_.fixedDeltaTime);
  time_.deltaTime = saved;
  time_.inFixedStep = false;
}

void World::frame(float dt) {
  if (dt < 0) dt = 0;
  // Counted at the start, so a routine started between frames resumes in the next one.
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  float scaled = dt * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;

  runStarts();
  accumulator_ += scaled;
  // At most a few steps a frame, so that a long stall cannot snowball.
  int steps = 0;
  const double eps = 1e-7;
  // With a step of 0.02 and an empty accumulator, a scaled frame of 0.05 runs two steps and
  // carries 0.01 over. The small tolerance keeps rounding from putting off a step that is due, and
  // may leave the accumulator just below zero, which is clamped afterwards.
  while (accumulator_ + eps >= time_.fixedDeltaTime && steps < 8) {
    accumulator_ -= time_.fixedDeltaTime;
    fixedStep();
    ++steps;
  }
  // Time still owed after eight steps is dropped: a frame of 0.5 at a step of 0.02 simulates 0.16
  // and discards the other 0.34.
  if (steps == 8 && accumulator_ > time_.fixedDeltaTime) accumulator_ = 0;
  if (accumulator_ < 0) accumulator_ = 0;
  // The share of the next step already elapsed: 0.01 left of 0.02 gives 0.5.
  time_.fixedAlpha = static_cast<float>(accumulator_ / time_.fixedDeltaTime);

  // Starts components that the fixed steps brought in, so that they can join this frame's updates.
  runStarts();
  size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->enabled_ && c->entity_->activeInHierarchy_) c->update();
  }
  timers_.run(time_.time);
  routines_.run(routineClock());
  tweens_.run(scaled, dt);
  n = lateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = lateList_[i];
    if (c && c->started_ && c->enabled_ && c->entity_->activeInHierarchy_) c->lateUpdate();
  }
  endOfFrame();
  if (!pendingScene_.empty()) {
    // The name is taken out first, so a loadScene call made while the new scene is being built
    // stays queued for the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::string err;
    buildScene(name, &err);
  }
}

void World::endOfFrame() {
  if (!delayed_.empty()) {
    std::vector<DelayedDestroy> due;
    // Entries not yet due move to the front in their order and stay; the due ones are copied out
    // first, because destroying them may add new delayed entries.
    auto it = std::stable_partition(delayed_.begin(), delayed_.end(),
                                    [this](const DelayedDestroy& d) { return d.at > time_.time + 1e-6; });
    due.assign(it, delayed_.end());
    delayed_.erase(it, delayed_.end());
    for (auto& d : due)
      if (Entity* e = get(d.h)) destroyNow(e);
  }
  // Before anything is freed: the exits of destroyed colliders still name them,
  // and what their handlers destroy is compacted and freed below.
  physics_->flushDestroyed();
  // live_ holds raw pointers and this test reads through them, so it has to come before the
  // graveyard is cleared.
  if (liveDirty_) {
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](Entity* e) { return e->destroyed_; }), live_.end());
    liveDirty_ = false;
  }
  if (listsDirty_) compactLists();
  if (!graveyard_.empty()) {
    for (auto& g : graveyard_) {
      uint32_t idx = g->handle_.index;
      // The index becomes reusable here and not in destroyNow, so a slot is not refilled while its
      // former entity still exists.
      freeSlots_.push_back(idx);
    }
    graveyard_.clear();
  }
  // Components removed on their own are freed here.
  if (componentsDestroyed_) {
    componentsDestroyed_ = false;
    for (auto* e : live_) {
      auto& cs = e->components_;
      if (std::any_of(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; }))
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; }), cs.end());
    }
  }
}

void World::setApplicationPaused(bool paused) {
  appPaused_ = paused;
  // Handlers may create entities, which would grow live_ under the loop.
  std::vector<Entity*> snapshot = live_;
  for (auto* e : snapshot) {
    if (e->destroyed_ || !e->activeInHierarchy_) continue;
    for (size_t i = 0; i < e->components_.size(); ++i) {
      Component* c = e->components_[i].get();
      if (!c->destroyed_ && c->enabled_ && c->awoken_) c->onApplicationPause(paused);
    }
  }
}

// ---------------------------------------------------------------- layers

int World::layerIndex(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  return -1;
}

// An index out of range gives a reference to a lasting empty string.
const std::string& World::layerName(int index) const {
  static const std::string none;
  if (index < 0 || index >= static_cast<int>(layers_.size())) return none;
  return layers_[index];
}

int World::sortingLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < sortingLayers_.size(); ++i)
    if (sortingLayers_[i] == name) return static_cast<int>(i);
  return -1;
}

bool World::loadProjectSettings(const std::string& path, std::string* err) {
  SceneLoader loader(*this);
  ProjectSettings s;
  // Settings are parsed into a local, so a failure leaves layers, sorting layers and collision
  // pairs as they were.
  if (!loader.parseProject(path, s, err)) return false;
  layers_ = s.layers;
  sortingLayers_ = s.sortingLayers;
  physics_->setCollisionMatrix(s.ignorePairs);
  return true;
}

}  // namespace leap
