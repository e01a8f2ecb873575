// Value tweens: move an entity along x, y, to a point or along a list of
// points; fade its alpha or change its colour (every renderer under it); or
// run a number from one value to another with a per-value callback.
//
// Start, update and completion calls name an operation (see reflect.h) of a
// component on the target entity (by default the tweened entity) and may
// carry one parameter. Tweens belong to the tweened entity: they end when it
// is destroyed and stopAll(entity) ends them at once without their completion
// call. They run on game time (standing still at time scale 0) unless
// `ignoreTimeScale` is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/reflect.h"

namespace leap {

class World;
class Entity;
class Colorable;

enum class Ease { Linear, EaseInOutExpo, EaseOutCubic, EaseInCubic, EaseInOutSine, EaseOutQuad, EaseInQuad };
enum class LoopType { None, Loop, PingPong };

float applyEase(Ease e, float t);

struct TweenParams {
  std::string name;  // optional, for stopByName
  float time = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::None;
  bool isLocal = false;  // move in parent space instead of world space
  bool ignoreTimeScale = false;
  std::string onStart, onUpdate, onComplete;  // operation names ("" = none)
  EntityHandle onStartTarget, onUpdateTarget, onCompleteTarget;  // null = the tweened entity
  OpArg onStartParams, onCompleteParams;
  std::function<void(float)> onUpdateFn;  // per-value callback for code (value tweens)
};

class Tweens {
 public:
  explicit Tweens(World& w) : world_(w) {}

  uint64_t moveTo(Entity* e, Vec3 to, TweenParams p);
  uint64_t moveX(Entity* e, float x, TweenParams p);
  uint64_t moveY(Entity* e, float y, TweenParams p);
  uint64_t moveBy(Entity* e, Vec3 delta, TweenParams p);
  // Along the points in order (straight segments, even speed over the length).
  uint64_t movePath(Entity* e, std::vector<Vec3> points, TweenParams p);
  uint64_t fadeTo(Entity* e, float alpha, TweenParams p);
  uint64_t colorTo(Entity* e, Color c, TweenParams p);
  // Runs a value from `from` to `to`; p.onUpdate (an operation taking a float,
  // on the target) and/or p.onUpdateFn receive it each frame.
  uint64_t valueTo(Entity* e, float from, float to, TweenParams p);

  void stopAll(const Entity* e);
  void stopByName(const Entity* e, std::string_view name);
  void stop(uint64_t id);
  int count(const Entity* e) const;
  int count(const Entity* e, std::string_view name) const;

  // Advances every tween; `dt` is the frame's scaled time, `udt` the unscaled.
  void run(float dt, float udt);

 private:
  enum class Kind { Position, X, Y, Path, Alpha, Color, Value };
  struct Tween;

 public:
  using Item = Tween;

 private:
  struct Tween {
    uint64_t id = 0;
    EntityHandle target;
    Kind kind = Kind::Position;
    TweenParams p;
    Vec3 from, to;
    std::vector<Vec3> path;
    std::vector<float> pathLen;  // cumulative
    float vFrom = 0, vTo = 0;
    Color cFrom, cTo;
    std::vector<Colorable*> colorables;  // as found when the tween began; compared, never dereferenced later
    std::vector<Color> colorFrom;
    float elapsed = 0;
    bool begun = false;
    bool done = false;
    int direction = 1;
  };
  uint64_t add(Entity* e, Kind k, TweenParams&& p, Tween t);
  void begin(Tween& t, Entity& e);
  void apply(Tween& t, Entity& e, float k);
  void fire(Tween& t, const std::string& op, EntityHandle target, const OpArg& arg);
  World& world_;
  std::vector<Tween> tweens_, incoming_;
  uint64_t next_ = 1;
  bool running_ = false;
  std::vector<Colorable*> scratch_;
};

}  // namespace leap
