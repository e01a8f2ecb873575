/*
 * Builds the bump path once per block and plays it on each hit.
 */
#include "objects/block_bump.h"

#include "platform/scene/entity.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace leap::objects {

std::vector<Vec3> bumpPath(const Entity* picture, const Entity& block) {
  // Blocks call this from awake, while the picture is at rest; a picture at y 2 gives y 2.3, then
  // 2.
  const Vec3 p = picture ? picture->position() : block.position();
  return {{p.x, p.y + kBumpHeight, p.z}, p};
}

void bump(Entity* picture, const std::vector<Vec3>& path) {
  if (!picture || path.empty()) return;
  TweenParams p;
  p.time = kBumpSeconds;
  p.ease = Ease::Linear;
  picture->world().tweens().movePath(picture, path, p);
}

}  // namespace leap::objects
