/*
 * Scales the track so that the distance to the flag fills the bar, then undoes that scale on both
 * markers and holds their icons within the bar. It runs late, on the positions the markers have by
 * then.
 */
#include "ui/mini_map_track.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "state/game_manager.h"

namespace leap {

void MiniMapTrack::describe(TypeBuilder<MiniMapTrack>& t) {
  t.field("playerMarker", &MiniMapTrack::playerMarker)
      .field("flagMarker", &MiniMapTrack::flagMarker)
      .field("length", &MiniMapTrack::length)
      .field("heightScale", &MiniMapTrack::heightScale);
}

void MiniMapTrack::lateUpdate() {
  Entity* flag = flagMarker.get();
  float span = flag ? flag->localPosition().x : 0;
  if (span < 1) span = GameManager::Instance().mapWidth;
  // Nothing sensible to fit yet (no flag, no map): keep the last fit.
  if (span < 1 || length <= 0 || heightScale <= 0) return;
  // A flag at tile 150 on a bar of 300 gives 2 canvas units per tile, and each marker a horizontal
  // scale of 0.5.
  const float sx = length / span;
  if (sx != scaleX_) {
    scaleX_ = sx;
    Vec3 s = entity().localScale();
    entity().setLocalScale({sx, heightScale, s.z});
  }
  fitMarker(playerMarker.get(), sx, span);
  fitMarker(flag, sx, span);
}

void MiniMapTrack::fitMarker(Entity* marker, float sx, float flagX) {
  if (!marker) return;
  const Vec3 s = marker->localScale();
  const Vec3 inverse{1 / sx, 1 / heightScale, s.z};
  if (s.x != inverse.x || s.y != inverse.y) marker->setLocalScale(inverse);
  if (Entity* icon = marker->find("Icon")) {
    const float x = marker->localPosition().x;
    const float shown = std::clamp(x, 0.0f, flagX);
    const Vec3 p = icon->localPosition();
    // The marker's inverse scale cancels the track's, so the offset is in canvas units: a player
    // at 180 with the flag at 150 and sx 2 gets -60.
    const float offset = (shown - x) * sx;
    if (p.x != offset) icon->setLocalPosition({offset, p.y, p.z});
  }
}

LEAP_COMPONENT(MiniMapTrack)

}  // namespace leap
