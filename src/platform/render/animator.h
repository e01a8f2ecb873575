// Animator: animation played by state name. A state shows sprite frames on the SpriteRenderer of its own
// entity and may also drive the entity's scale, colour and position (property tracks).
//
// States are data. In a template or scene the field `states` holds them separated by ';', each written as
//
//     NAME: FRAME FRAME ... [@RATE] [for SECONDS] [TRACK KEYS ...] [loop]
//
// where NAME is the state's name (anything but ':' and ';'; spaces inside are kept), each FRAME is a sprite
// "sheet/frame" (or a run "sheet/walk_0..3" meaning walk_0, walk_1, walk_2, walk_3), RATE is frames per
// second (default 12) and `loop` makes the state repeat (otherwise it holds its last frame and key).
//
// A TRACK is a word and its keyframes joined by '>', spread evenly over the state's length:
//     scale 1>1.3>1          the entity's local scale times the key (one number, or x,y)
//     color 1,1,1,1>1,0,0,1  colour and alpha times the key (r,g,b or r,g,b,a)
//     alpha 1>0.3>1          alpha times the key
//     move 0,0>0,0.2         offset added to the local position (world units; canvas units in the UI)
// Colour and alpha reach every SpriteRenderer, UI Image, Text and TextMesh of the entity and of its children,
// as fades do. The state's length is `for SECONDS`, else its frames at their rate; a state with tracks needs
// one of the two. For example:
//
//     <Animator states="Idle: enemies/snail_walk_0 enemies/snail_walk_1 @8 loop;
//                       Die: enemies/snail_die_0 @1;
//                       Flash: for 0.5 color 1,1,1>1,0.2,0.2>1,1,1 scale 1>1.2>1"/>
//
// A track's values are taken relative to what the entity had when the state began (scale, colours) or added
// on top of whatever moves it (position). While such a state plays it owns its entity's scale and colours;
// switching to another state (or the same one from its start), stop() and disabling the animator put back
// what it changed. A state that has finished holds its last keys until then.
//
// A state without frames or tracks is allowed (playing it changes nothing). The first state plays when the
// animator starts unless `defaultState` names another or is "-". Time runs on game time times `speed`
// (standing still at time scale 0) unless `unscaledTime` is set.
//
// `onFinished` holds bindings written as a button's onClick ("Toast:Destroy"): they run once each time a state
// that does not loop reaches its end, after its last keys are shown (an animation event at the end of a clip).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/base/math.h"
#include "platform/render/animator_track.h"
#include "platform/scene/component.h"
#include "platform/scene/field_codec.h"
#include "platform/ui/ui_button.h"

namespace leap {

class Colorable;

struct AnimState {
  std::string name;
  std::vector<const Sprite*> frames;  // owned by the asset library
  float fps = 12;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  float seconds = 0;  // `for SECONDS`; 0 = the frames' own length
  // Seconds one pass over the frames takes (0 for a state without frames or rate).
  float framesLength() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f; }
  // Seconds one pass over the state takes: `for` when given, else the frames'.
  float length() const { return seconds > 0 ? seconds : framesLength(); }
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
  std::vector<UiBinding> onFinished;

  static void describe(TypeBuilder<Animator>& t);

  // Switches to a state and shows its first frame and keys at once. Playing the state that is already running
  // goes on without a restart (so calling it every frame is harmless); a state that has finished (not looping,
  // its end reached) or was stopped starts over. An unknown name is reported as an error and changes nothing.
  void play(std::string_view state);
  // Starts a state from its first frame even when it is running.
  void playFromStart(std::string_view state);
  // Freezes on the frame shown and puts back what the state's tracks changed; the sprite renderer is not
  // touched until the next play.
  void stop();

  bool isPlaying() const { return playing_; }
  // Not looping and past its end.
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
  void onEnable() override;
  void onDisable() override;

 private:
  // What the running state's tracks took over, to apply relative to and to put back.
  struct Tint {
    Colorable* target;  // compared with what is found afresh, never dereferenced from here
    Color base;
  };
  // Named operations take the name by value.
  void playByName(std::string name) { play(name); }
  void playFromStartByName(std::string name) { playFromStart(name); }
  int find(std::string_view name) const;
  void begin(int state);
  void show(int frame);
  void captureTracks(const AnimState& s);
  void applyTracks(const AnimState& s, float u);
  void restoreTracks();
  // Where the running state is over its length: 0 at its start, 1 at its end.
  float phase(const AnimState& s) const;
  void collectTints(std::vector<Colorable*>& out) const;
  int state_ = -1;
  int frame_ = -1;
  float time_ = 0;
  bool playing_ = false;
  bool finished_ = false;
  std::string current_;  // for state dumps
  // Track state: valid while `owns*_` is set.
  bool ownsScale_ = false, ownsColor_ = false;
  Vec3 baseScale_{1, 1, 1};
  Vec2 moved_{};  // the offset added to the position so far
  std::vector<Tint> tints_;
  std::vector<Colorable*> scratch_;  // reused every frame
};

}  // namespace leap
