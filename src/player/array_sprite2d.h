// ArraySprite2D: one row of a frame set, an ordered list of sprites. A frame set of the player is a list of
// rows indexed by the colour variant (row 0 the normal look, row 1 the powered look).
//
// In data files a frame set is written as rows separated by ';', the sprites of a row separated by spaces:
//   walkFrames="hero/walk_0 hero/walk_1 hero/walk_2 hero/walk_3; hero/p_walk_0 hero/p_walk_1 ..."
// A row by itself (a field of type ArraySprite2D) is just the space-separated sprites.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_types.h"
#include "platform/base/json_out.h"
#include "platform/scene/field_codec.h"

namespace leap {

struct ArraySprite2D {
  std::vector<const Sprite*> array;  // owned by the asset library
  bool operator==(const ArraySprite2D&) const = default;
};

template <>
struct FieldCodec<ArraySprite2D> {
  static constexpr bool kHasRefs = false;
  static bool parse(ArraySprite2D& v, std::string_view t, LoadContext& ctx, std::string& err) {
    v.array.clear();
    for (std::string_view w : text::words(t)) {
      const Sprite* s = nullptr;
      if (!FieldCodec<const Sprite*>::parse(s, w, ctx, err)) return false;
      v.array.push_back(s);
    }
    return true;
  }
  static void dump(const ArraySprite2D& v, JsonOut& o) {
    o.beginArray();
    for (const Sprite* s : v.array) FieldCodec<const Sprite*>::dump(s, o);
    o.endArray();
  }
};

}  // namespace leap
