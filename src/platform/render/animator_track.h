// AnimTrack: one property an animation state drives besides its frames (scale, colour, alpha or a position
// offset), as keyframes spread evenly over the state's length. Parsed from the state text (see animator.h);
// sampled by the Animator, which also owns applying and restoring the values.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace leap {

enum class AnimProp : unsigned char { Scale, Color, Alpha, Move };

struct AnimTrack {
  using Key = std::array<float, 4>;  // scale x,y; colour r,g,b,a; alpha; move x,y (unused slots 0)
  AnimProp prop = AnimProp::Scale;
  std::vector<Key> keys;  // at least one

  // The value at `u` (0 = first key, 1 = last), straight lines between neighbouring keys.
  Key sample(float u) const;

  // The word that names the property in state text ("scale", "color", "alpha", "move").
  static const char* word(AnimProp p);
  // `word` names a property: sets *p. For any other word returns false.
  static bool isTrackWord(std::string_view word, AnimProp* p);
  // Reads "1>1.3>1" (scale: one number or x,y), "1,1,1,1>1,0,0,1" (colour: r,g,b[,a]), "1>0.5" (alpha),
  // "0,0>0,0.2" (move: x,y). False with a message in err on anything else.
  static bool parse(AnimProp p, std::string_view keys, AnimTrack& out, std::string& err);
};

}  // namespace leap
