/*
 * Places the picture anew each frame from its starting x and the animator's clock, instead of
 * adding up small steps.
 */
#include "ui/menu_cloud_drift.h"

#include <cmath>

#include "platform/render/animator.h"
#include "platform/scene/entity.h"
#include "platform/ui/ui_rect_transform.h"
#include "ui/menu_effect.h"

namespace leap {

void MenuCloudDrift::describe(TypeBuilder<MenuCloudDrift>& t) {
  t.field("unitsPerSecond", &MenuCloudDrift::unitsPerSecond).field("margin", &MenuCloudDrift::margin);
}

void MenuCloudDrift::start() { startX_ = entity().localPosition().x; }

float MenuCloudDrift::wrappedX(float startX, float travelled, float width, float margin) {
  const float span = width + 2 * margin;
  // Also true for a span that is not a number; fmod by zero would give no usable position.
  if (!(span > 0)) return startX + travelled;
  // With width 800 and margin 160 the span is 1120: start 100 and travel 900 give 1160, which
  // wraps to 40 and ends at x = -120.
  float x = std::fmod(startX + margin + travelled, span);
  // fmod keeps the sign of its input, so a leftward drift needs this.
  if (x < 0) x += span;
  return x - margin;
}

void MenuCloudDrift::lateUpdate() {
  auto* anim = getComponent<Animator>();
  if (!anim || anim->currentState() != MenuEffect::kState) return;
  const Entity* parent = entity().parent();
  const auto* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
  if (!prt) return;
  Vec3 p = entity().localPosition();
  p.x = wrappedX(startX_, unitsPerSecond * anim->stateTime(), prt->rect().w, margin);
  entity().setLocalPosition(p);
}

LEAP_COMPONENT(MenuCloudDrift)

}  // namespace leap
