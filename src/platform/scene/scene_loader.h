// Reads scene descriptions (data/scenes/<name>.xml), templates
// (data/templates/<name>.xml) and the project settings (data/project.xml).
//
// Format:
//   <scene>                      or  <template>  (exactly one entity inside)
//     <entity name="Player" tag="Player" layer="Player" position="0 0 0"
//             rotation="0 0 0 1" | euler="0 180 0"  scale="1 1 1" active="true">
//       <SpriteRenderer sprite="hero/idle_0" sortingOrder="3"/>   a component:
//           element name = component type, attributes = fields; a child element
//           <fieldName>text</fieldName> sets a field too (for long values)
//       <entity name="Feet">...</entity>                          a child
//       <instance template="Coin" name="Coin1" position="3 1"/>  a copy of a template
//     </entity>
//   </scene>
// References in fields are "" (none), "@Template", "." (the file's root) or a
// path of names from the file's root ("Canvas/Panel/Text"; in a scene the first
// name is a top-level entity of the scene).
//
// Every problem is an error naming the file, the line and what is wrong; a
// scene with an error is not loaded at all.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/field_codec.h"
#include "platform/base/handle.h"

namespace pugi {
class xml_node;
}

namespace leap {

class World;
class Entity;

struct ProjectSettings {
  std::vector<std::string> layers;         // index = layer number
  std::vector<std::string> sortingLayers;  // drawing order, first is drawn first
  std::vector<std::pair<int, int>> ignorePairs;  // layer pairs that never collide
};

class SceneLoader final : public LoadContext {
 public:
  explicit SceneLoader(World& w);
  ~SceneLoader() override;

  // Loads a template into the library (cached by the world).
  Entity* loadTemplate(const std::string& name, std::string* err);

  struct Staged {
    std::string name;
    std::vector<EntityHandle> roots;
  };
  // Builds the scene's entities without activating them; null on any error
  // (then nothing of it is left behind).
  std::unique_ptr<Staged> parseScene(const std::string& name, std::string* err);
  // Activates a staged scene (awake of every entity, starts queued).
  void buildScene(Staged& s);

  bool parseProject(const std::string& path, ProjectSettings& out, std::string* err);

  // Builds entities from an XML text (used by tests and tools); `virtualFile`
  // names the text in errors. Roots are staged (inactive) when `stage` is set.
  bool loadText(const std::string& text, const std::string& virtualFile, bool asTemplate,
                std::vector<Entity*>* roots, std::string* err);

  // LoadContext
  const std::string& file() const override { return file_; }
  const Sprite* sprite(std::string_view name, std::string& err) override;
  const AudioClip* clip(std::string_view name, std::string& err) override;
  bool entityRef(std::string_view text, World** worldSlot, EntityHandle* slot,
                 std::function<bool(Entity&, std::string&)> check, std::string& err) override;

 private:
  struct PendingRef {
    std::string text;
    World** worldSlot;
    EntityHandle* slot;
    std::function<bool(Entity&, std::string&)> check;
    size_t offset;
  };
  bool buildEntity(const pugi::xml_node& node, Entity* parent, bool isTemplate, Entity** out);
  bool buildComponent(const pugi::xml_node& node, Entity* e);
  bool setField(Entity* e, Component* c, const std::string& field, std::string_view value, size_t offset);
  bool resolveRefs();
  bool fail(size_t offset, const std::string& message);
  int lineOf(size_t offset) const;
  void discard(std::vector<Entity*>& roots);
  bool loadFile(const std::string& path, bool asTemplate, std::vector<Entity*>* roots, std::string* err);

  World& world_;
  std::string file_;
  std::string source_;
  std::vector<Entity*> roots_;
  std::vector<PendingRef> refs_;
  size_t currentOffset_ = 0;
  std::string error_;
  std::string templateName_;  // set while loading a template file
  int depth_ = 0;
};

}  // namespace leap
