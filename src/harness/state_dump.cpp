/*
 * Builds the dump in one pass over the world: scene and clock values first, then the game state,
 * the sections, the entities, the preferences and the log. The sections with a fixed place come
 * first, and for these a function registered in DumpSections wins over the built-in fallback. All
 * sections go through one helper that writes the key only after the section has produced text. The
 * order of the calls in writeStateDump is therefore the order of the keys in the result.
 */
#include "harness/state_dump.h"

#include <climits>

#include "config/static_strings.h"
#include "platform/assets/asset_types.h"
#include "platform/audio/audio_source.h"
#include "platform/base/json_out.h"
#include "platform/base/log.h"
#include "platform/device/prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/dump_sections.h"
#include "platform/scene/reflect.h"
#include "platform/scene/world.h"
#include "state/game_manager.h"
#include "state/run_events.h"

namespace leap {

namespace {

// The sections the dump has a place for, in order; registered sections of other names follow "music".
constexpr const char* kPlacedSections[] = {"player", "camera", "hud", "music"};

// Gives up before anything is written when there is no main camera, so the caller sees false and
// leaves the key out.
bool cameraFallback(World& w, JsonOut& out) {
  Camera* cam = Camera::findMain(w);
  if (!cam) return false;
  Vec3 p = cam->entity().position();
  out.beginObject();
  out.key("x");
  out.value(p.x);
  out.key("y");
  out.value(p.y);
  out.endObject();
  return true;
}

// The music playing now: the first enabled AudioSource playing a music clip.
bool musicFallback(World& w, JsonOut& out) {
  // The first match in the order of componentsOfType wins; a source without a clip is passed over
  // before its music flag is read.
  for (Component* c : w.componentsOfType(AudioSource::staticType())) {
    auto* src = static_cast<AudioSource*>(c);
    if (!src || !src->isActiveAndEnabled() || !src->clip || !src->clip->music || !src->isPlaying()) continue;
    out.beginObject();
    out.key("clip");
    out.value(src->clip->name);
    out.key("volume");
    out.value(src->volume());
    out.endObject();
    return true;
  }
  return false;
}

// The function writes into a JsonOut of its own. A section that returns false halfway or writes
// nothing is dropped whole, and `out` is never left with a key that has no value.
void section(World& w, JsonOut& out, const std::string& name, const DumpSectionFn* fn) {
  if (!fn) return;
  JsonOut part;
  if (!(*fn)(w, part) || part.str().empty()) return;
  out.key(name);
  out.raw(part.str());
}

void placedSection(World& w, JsonOut& out, const std::string& name) {
  // Static, so the three fallbacks are built once, at the first call.
  static const DumpSectionFn player = componentSection("PlayerController"), camera = cameraFallback,
                             music = musicFallback;
  const DumpSectionFn* fn = DumpSections::global().find(name);
  // "hud" has no fallback: its `fn` stays null when nothing is registered, and section() then
  // skips it.
  if (!fn && name == "player") fn = &player;
  if (!fn && name == "camera") fn = &camera;
  if (!fn && name == "music") fn = &music;
  section(w, out, name, fn);
}

// One default alone would miss a stored value equal to it. An int key holding INT_MIN looks absent
// to the first test, but the second one gets INT_MIN back instead of INT_MAX and so recognises it.
// A key that is neither int nor float is written as `text`.
void prefValue(const Prefs& prefs, const std::string& key, const std::string& text, JsonOut& out) {
  // A key reads as the default when it holds another type, so two defaults tell whether it holds this one.
  if (prefs.getInt(key, INT_MIN) != INT_MIN || prefs.getInt(key, INT_MAX) != INT_MAX)
    out.value(prefs.getInt(key));
  else if (prefs.getFloat(key, -1.5f) != -1.5f || prefs.getFloat(key, 1.5f) != 1.5f)
    out.value(prefs.getFloat(key));
  else
    out.value(text);
}

}  // namespace

std::string writeStateDump(World& w, int64_t frame) {
  JsonOut out;
  out.beginObject();
  out.key("scene");
  out.value(w.sceneName());
  out.key("frame");
  out.value(frame);
  out.key("gameTime");
  out.value(w.time().time);
  out.key("timeScale");
  out.value(w.timeScale());
  out.key("unscaledTime");
  out.value(w.time().unscaledTime);

  out.key("game");
  GameManager::Instance().DumpTo(out);
  out.key("statics");
  StaticStrings::DumpRuntime(out);

  for (const char* name : kPlacedSections) placedSection(w, out, name);
  // Names from kPlacedSections had their turn above, registered or not; writing them here again
  // would put the same key into the object twice.
  for (auto& [name, fn] : DumpSections::global().all()) {
    bool placed = false;
    for (const char* p : kPlacedSections) placed = placed || name == p;
    if (!placed) section(w, out, name, &fn);
  }

  out.key("entities");
  out.beginArray();
  for (Entity* e : w.entities()) {
    if (!e || e->destroyed() || e->getComponent<RunEvents>()) continue;  // the run's own, not the game's
    Vec3 p = e->position();
    out.beginObject();
    out.key("name");
    out.value(e->name);
    out.key("tag");
    out.value(e->tag);
    out.key("x");
    out.value(p.x);
    out.key("y");
    out.value(p.y);
    out.key("active");
    out.value(e->activeInHierarchy());
    out.endObject();
  }
  out.endArray();

  // Without a preference store the key is missing altogether, while a store without keys gives an
  // empty object. The log below follows the same pattern.
  if (Prefs* prefs = w.services().prefs) {
    out.key("prefs");
    out.beginObject();
    for (auto& [key, text] : prefs->all()) {
      out.key(key);
      prefValue(*prefs, key, text, out);
    }
    out.endObject();
  }
  if (Log* log = w.log()) {
    out.key("log");
    out.beginArray();
    for (auto& line : log->lines()) out.value(line);
    out.endArray();
  }
  out.endObject();
  return out.take();
}

}  // namespace leap
