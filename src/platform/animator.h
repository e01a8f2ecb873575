// Animator: sprite-frame animation played by state name. It shows the frames of the
// current state on the SpriteRenderer of its own entity.
//
// States are data. In a template or scene the field `states` holds them separated by
// ';', each written as
//
//     NAME: FRAME FRAME ... [@RATE] [loop]
//
// where NAME is the state's name (anything but ':' and ';'; spaces inside are kept),
// each FRAME is a sprite "sheet/frame" (or a run "sheet/walk_0..3" meaning walk_0,
// walk_1, walk_2, walk_3), RATE is frames per second (default 12) and `loop` makes the
// state repeat (otherwise it holds its last frame). For example:
//
//     <Animator states="Idle: enemies/snail_walk_0 enemies/snail_walk_1 @8 loop;
//                       Die: enemies/snail_die_0 @1"/>
//
// A state without frames is allowed (playing it leaves the sprite alone). The first
// state plays when the animator starts unless `defaultState` names another or is "-".
// Time runs on game time times `speed` (standing still at time scale 0) unless
// `unscaledTime` is set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/field_codec.h"

namespace leap {

struct AnimState {
  std::string name;
  std::vector<const Sprite*> frames;  // owned by the asset library
  float fps = 12;
  bool loop = false;
  // Seconds one pass over the frames takes (0 for a state without frames or rate).
  float length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f; }
};

template <>
struct FieldCodec<AnimState> {
  static constexpr bool kHasRefs = false;
  static bool parse(AnimState& v, std::string_view text, LoadContext& ctx, std::string& err);
  static void dump(const AnimState& v, JsonOut& o);
};

class Animator final : public ComponentT<Animator> {
 public:
  LEAP_TYPE(Animator)
  // --- fields ---
  std::vector<AnimState> states;
  std::string defaultState;  // "" = the first state; "-" = none
  float speed = 1;
  bool unscaledTime = false;

  static void describe(TypeBuilder<Animator>& t);

  // Switches to a state and shows its first frame at once. Playing the state that is
  // already running goes on without a restart (so calling it every frame is harmless);
  // a state that has finished (not looping, last frame reached) or was stopped starts
  // over. An unknown name is reported as an error and changes nothing.
  void play(std::string_view state);
  // Starts a state from its first frame even when it is running.
  void playFromStart(std::string_view state);
  // Freezes on the frame shown; the sprite renderer is not touched until the next play.
  void stop();

  bool isPlaying() const { return playing_; }
  // Not looping and past its last frame.
  bool finished() const { return finished_; }
  bool hasState(std::string_view name) const { return find(name) >= 0; }
  // Name of the current state ("" before any).
  const std::string& currentState() const;
  int currentFrame() const { return frame_; }
  // Seconds into the current state (speed applied).
  float stateTime() const { return time_; }
  // Adds or replaces a state (for code-built entities).
  void setState(AnimState s);

  void start() override;
  void update() override;

 private:
  // Named operations take the name by value.
  void playByName(std::string name) { play(name); }
  void playFromStartByName(std::string name) { playFromStart(name); }
  int find(std::string_view name) const;
  void begin(int state);
  void show(int frame);
  int state_ = -1;
  int frame_ = -1;
  float time_ = 0;
  bool playing_ = false;
  bool finished_ = false;
  std::string current_;  // for state dumps
};

}  // namespace leap
