// World: the runtime every component lives in. It owns the entities of the
// current scene, the persistent ones that survive scene loads and the template
// library; it steps frames (per-frame calls, timed calls, routines, tweens,
// late per-frame calls) and, on its fixed clock of 0.02 s of game time, the
// physics-step calls, the physics step and its contact events.
//
// Structural changes are deferred: a destroyed entity is disabled at once,
// reads as absent through handles at once, and is freed at the end of the
// frame. Scene loads happen at the end of the frame too.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"
#include "platform/base/services.h"
#include "platform/scene/timers.h"
#include "platform/scene/tween.h"

namespace leap {

class Physics2D;
class Log;

struct TimeState {
  double time = 0;              // game seconds since the world began (scaled)
  double unscaledTime = 0;      // real seconds of frames since the world began
  double fixedTime = 0;         // game time of the last physics step
  float deltaTime = 0;          // this frame's game seconds (fixedDeltaTime inside a physics step)
  float unscaledDeltaTime = 0;  // this frame's real seconds
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  uint64_t frameCount = 0;  // frames begun so far
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
  // How far the frame lies between the last two physics steps (0..1), for drawing.
  float fixedAlpha = 0;
  double sceneLoadTime = 0;  // game time when the current scene was loaded
};

class World {
 public:
  explicit World(Services services = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Services& services() { return services_; }
  const Services& services() const { return services_; }
  Log* log() const { return services_.log; }
  // Writes an error about bad content or a programming mistake to the log.
  void error(std::string_view message) const;

  // ---- entities ----
  // A new, empty, active entity at the top level (or under `parent`).
  Entity* create(std::string_view name, Entity* parent = nullptr);
  // The live entity of a handle, or null once it was destroyed.
  Entity* get(EntityHandle h) const;
  // Deep copy of an entity tree (a template or a live entity) with every
  // component's data fields; the copy is named original.name + "(Clone)".
  // Creation logic (awake) of the copy runs before this returns.
  Entity* instantiate(const Entity& original, Entity* parent = nullptr);
  Entity* instantiate(const Entity& original, Vec3 position, Quat rotation, Entity* parent = nullptr);
  // Destroys the entity and its children: disabled and absent at once, freed at
  // the end of the frame; with a delay, after that many game seconds.
  void destroy(Entity* e, float delay = 0);
  void destroyComponent(Component* c);
  // The entity (a top-level one) survives scene loads.
  void dontDestroyOnLoad(Entity* e);
  // A surviving tree (`kept`) meets the copy of itself that a newly loaded scene brings, and the copy is about
  // to go. Whatever points into the copy is pointed at the kept tree's entity in the same place, and the kept
  // tree's own reference fields take the copy's values: those lead into the scene just loaded, where its old
  // ones led into a scene that is gone. Entities are paired by their names along the path from the two roots;
  // a copy entity without a counterpart is left alone (its references go with it).
  void handOver(const Entity& copy, Entity& kept);

  // ---- searches (active entities only, in creation order) ----
  Entity* findWithTag(std::string_view tag) const;
  std::vector<Entity*> findAllWithTag(std::string_view tag) const;
  // By name, or by path "Canvas/Panel" from a top-level entity.
  Entity* find(std::string_view nameOrPath) const;
  template <class T>
  T* findObjectOfType() const {
    for (auto* c : componentsOfType(T::staticType()))
      if (c && c->isActiveAndEnabled()) return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> r;
    for (auto* c : componentsOfType(T::staticType()))
      if (c && c->isActiveAndEnabled()) r.push_back(static_cast<T*>(c));
    return r;
  }
  // Live components of exactly this type (null entries may appear mid-frame).
  const std::vector<Component*>& componentsOfType(const TypeInfo& t) const;
  std::vector<Entity*> roots() const;
  // Every entity that is not destroyed and not a template, in creation order.
  const std::vector<Entity*>& entities() const;

  // ---- templates (data/templates/<name>.xml, loaded once and kept) ----
  Entity* loadTemplate(std::string_view name, std::string* err);

  // ---- scenes (data/scenes/<name>.xml) ----
  // Loads the scene at the end of the current frame: every entity that is not
  // persistent is destroyed, then the scene's entities are created.
  void loadScene(std::string_view name);
  // Loads at once (for the application start and tests). On a bad scene file
  // nothing is changed and false is returned with the error.
  bool loadSceneNow(std::string_view name, std::string* err);
  const std::string& sceneName() const { return sceneName_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // Called after each scene load with the scene's name.
  std::function<void(const std::string&)> onSceneLoaded;

  // ---- time ----
  const TimeState& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  float timeScale() const { return time_.timeScale; }
  // Local date-time (from the services' clock, so tests can set it).
  std::chrono::system_clock::time_point now() const;
  Routines::Clock routineClock() const;

  // ---- stepping ----
  // One frame of `dt` real seconds.
  void frame(float dt);
  // Tells every component that the application went to the background.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }

  Timers& timers() { return timers_; }
  Routines& routines() { return routines_; }
  Tweens& tweens() { return tweens_; }
  Physics2D& physics() { return *physics_; }

  // ---- layers (names from data/project.xml, or the built-in defaults) ----
  int layerIndex(std::string_view name) const;  // -1 when unknown
  const std::string& layerName(int index) const;
  int sortingLayerIndex(std::string_view name) const;  // -1 when unknown
  const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
  const std::vector<std::string>& layers() const { return layers_; }
  // Project settings (layers, sorting layers, collision matrix); `text` is the
  // project file's XML. Returns false with an error naming the problem.
  bool loadProjectSettings(const std::string& path, std::string* err);

 private:
  // Entities and components report their changes here; the scene loader builds trees staged, then activates them.
  friend class Entity;
  friend class Component;
  friend class SceneLoader;

  void onComponentEnabledChanged(Component* c);
  void onActiveChanged(Entity* e);
  Component* addComponent(Entity* e, std::unique_ptr<Component> c, bool activate = true);
  Entity* createInternal(std::string_view name, Entity* parent, bool isTemplate);
  // A deep copy that is not activated (for loaders); `asTemplate` makes the copy
  // part of the template library. The copy's root is named original.name + rootSuffix.
  Entity* copyStaged(const Entity& original, Entity* parent, bool asTemplate, std::string_view rootSuffix = {});
  void activateTree(Entity* root);    // awake/onEnable/start queue along a new tree
  void setParentInternal(Entity* e, Entity* parent);

  struct Slot {
    std::unique_ptr<Entity> e;
    uint32_t gen = 1;
  };
  struct DelayedDestroy {
    EntityHandle h;
    double at;
  };

  void runStarts();
  void fixedStep();
  void endOfFrame();
  void destroyNow(Entity* e);
  void releaseComponent(Component* c);
  void propagateActive(Entity* e, bool parentActive);
  void enableComponent(Component* c);
  void disableComponent(Component* c);
  // Attaches `c` (whose type is `t`) to `e` and lists it; enables nothing (addComponent does that when asked).
  Component* addTyped(Entity* e, std::unique_ptr<Component> c, const TypeInfo& t);
  void listAdd(std::vector<Component*>& list, Component* c, int& slot);
  void listRemove(std::vector<Component*>& list, int& slot);
  void compactLists();
  bool buildScene(const std::string& name, std::string* err);
  std::vector<Component*>& typeList(const TypeInfo& t);
  [[gnu::noinline]] std::vector<Component*>& growTypeLists(int id);  // typeList's rare path

  Services services_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  mutable std::vector<Entity*> live_;
  std::vector<std::unique_ptr<Entity>> graveyard_;  // destroyed this frame, freed at its end
  std::vector<std::vector<Component*>> byType_;
  std::vector<Component*> updateList_, lateList_, fixedList_;
  std::vector<Component*> pendingStarts_;
  std::vector<DelayedDestroy> delayed_;
  std::unordered_map<std::string, EntityHandle> templates_;
  std::vector<std::string> layers_, sortingLayers_;
  uint64_t serial_ = 0;
  bool listsDirty_ = false;
  bool componentsDestroyed_ = false;  // some component was destroyed on its own (not with its entity)
  mutable bool liveDirty_ = false;
  bool appPaused_ = false;
  double accumulator_ = 0;
  std::string sceneName_, pendingScene_;
  TimeState time_;
  Timers timers_;
  Routines routines_;
  Tweens tweens_{*this};
  std::unique_ptr<Physics2D> physics_;
};

template <class T>
T* Entity::addComponent() {
  return static_cast<T*>(world_->addComponent(this, std::unique_ptr<Component>(new T())));
}

inline World& Component::world() const { return entity_->world(); }

}  // namespace leap
