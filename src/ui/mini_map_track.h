// MiniMapTrack: fits the mini-map's markers onto the HUD's progress bar. The player and the level-end flag write
// their own world position (in tiles) into the anchored positions of the markers tagged "playermap" and
// "finalmap", which are children of this track; the track scales itself so that the flag's x lands at the end
// of a bar `length` canvas units long, and gives each marker the inverse scale so its picture keeps its size.
// Until the flag has reported, the map width stands in for it.
//
// Each marker's picture is its child "Icon", kept on the bar between its start and the flag: in a bonus area
// right of the flag the player's marker waits at the flag instead of running off the HUD. The markers'
// anchored positions themselves are never touched (the flag reads the player's to show the percentage).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class MiniMapTrack final : public ComponentT<MiniMapTrack> {
 public:
  LEAP_TYPE(MiniMapTrack)

  Ref<Entity> playerMarker;  // tagged "playermap"
  Ref<Entity> flagMarker;    // tagged "finalmap"
  float length = 300;        // canvas units from the bar's start to the flag
  float heightScale = 1;     // canvas units per tile of height

  static void describe(TypeBuilder<MiniMapTrack>& t);

  // After the per-frame work in which the player and the flag moved their markers.
  void lateUpdate() override;

 private:
  void fitMarker(Entity* marker, float sx, float flagX);
  float scaleX_ = 0;
};

}  // namespace leap
