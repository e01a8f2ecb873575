// EnemySpider: hangs on its web and climbs up to three quarters of the view's half height (an absolute
// height) and back down to its start, 2 to 3 s a leg, once the common component has started, waiting `delay`
// seconds before every climb but the first. When it is down to one life (its web was cut, or a hit took a life)
// the web goes, the climbing stops and it drops under gravity, to be finished like a walker. A spider whose
// template has a single life therefore never climbs: it drops in its first frame.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/ref.h"

namespace leap {

class EnemyControllerBase;
class SpriteRenderer;

class EnemySpider final : public ComponentT<EnemySpider> {
 public:
  LEAP_TYPE(EnemySpider)

  float delay = 3.0f;
  Ref<Entity> spiderWeb;

  static void describe(TypeBuilder<EnemySpider>& t);

  void start() override;
  void update() override;
  void moveUp();    // tween completion
  void moveDown();  // tween completion

  bool dropped() const { return disabledWeb; }
  float legSeconds() const { return time; }

 private:
  float time = 2.0f;
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  float initY = 0;
  float moveTo = 0;
  Ref<SpriteRenderer> render;
  float delayInit = 0;
  bool disabledWeb = false;
};

}  // namespace leap
