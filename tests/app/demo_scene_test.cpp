// The engine demo scene, headless: it loads from data/, the crates fall onto the
// ground and rest there, the timed spawner runs, and clicking the button counts.
#include <gtest/gtest.h>

#include "app/demo/demo_spawner.h"
#include "platform/device/input.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/all.h"
#include "platform/scene/world.h"
#include "platform/ui/all.h"
#include "support/test_world.h"

namespace leap {
namespace {

TEST(DemoScene, CratesFallOntoTheGroundAndTheButtonCounts) {
  EngineConfig cfg;
  cfg.headless = true;
  cfg.dataDir = LEAPLING_SOURCE_DATA_DIR;
  cfg.saveDir = test::freshDir("demo-save");
  std::string err;
  auto engine = Engine::create(cfg, &err);
  ASSERT_TRUE(engine) << err;
  World& w = engine->world();
  // The UI event system is what turns pointer input into clicks.
  engine->addSystem(std::make_unique<RenderSystem>(w, nullptr));
  struct Ui final : FrameSystem {
    explicit Ui(World& w) : ev(w) {}
    void beforeFrame() override { ev.process(); }
    EventSystem ev;
  };
  engine->addSystem(std::make_unique<Ui>(w));
  ASSERT_TRUE(w.loadSceneNow("Demo", &err)) << err;

  for (int i = 0; i < 60 * 4; ++i) engine->frame(1.0f / 60);
  auto* spawner = w.findObjectOfType<DemoSpawner>();
  ASSERT_TRUE(spawner);
  EXPECT_GE(spawner->spawned, 4) << "the repeating timed call spawns crates";
  int resting = 0;
  for (auto* rb : w.findObjectsOfType<Rigidbody2D>()) {
    Vec3 p = rb->entity().position();
    EXPECT_GT(p.y, -4.6f) << "no crate falls through the ground";
    if (p.y < -3.4f && std::fabs(rb->velocity().y) < 0.05f) ++resting;
  }
  EXPECT_GE(resting, 1) << "crates come to rest on the ground";

  // A mouse click on the play button (window pixels, y down) goes through the event system.
  Entity* button = w.find("Canvas/PlayButton");
  ASSERT_TRUE(button);
  auto* rt = button->getComponent<RectTransform>();
  auto corners = rt->worldCorners();
  Canvas* canvas = Canvas::rootOf(*button);
  Vec2 centre = canvas->canvasToScreen((corners[0] + corners[2]) * 0.5f);
  engine->input().injectPointer(0, PointerEvent::Down, centre);
  engine->frame(1.0f / 60);
  engine->input().injectPointer(0, PointerEvent::Up, centre);
  engine->frame(1.0f / 60);
  auto* counter = w.findObjectOfType<DemoCounter>();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->label->text, "Clicked 1 time");
}

}  // namespace
}  // namespace leap
