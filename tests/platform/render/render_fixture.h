// A headless world for the render and animation tests: the null gfx (which records
// every drawing call), the sprite sheets of tests/fixtures/render and a render system
// looking through a 19 x 11 main camera.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/gfx_null.h"
#include "platform/render/all.h"
#include "support/test_world.h"

namespace leap::test {

inline const std::string kRenderFixtures = std::string(LEAPLING_TEST_FIXTURES) + "/render";

// Holds the gfx so that it is built before the world and outlives it.
struct RenderGfx {
  NullGfx gfx;
};

struct RenderWorld : RenderGfx, TestWorld {
  std::unique_ptr<RenderSystem> render;

  explicit RenderWorld(bool withRandom = true)
      : TestWorld(TestWorldOptions{.dirTag = "render",
                                   .seed = 7,
                                   .withRandom = withRandom,
                                   .fixedClock = false,
                                   .gfx = &gfx,
                                   .assetsDir = kRenderFixtures}) {
    render = std::make_unique<RenderSystem>(*world, &gfx);
  }
  ~RenderWorld() { render.reset(); }

  const Sprite* sprite(const std::string& name) {
    std::string err;
    const Sprite* s = assets->sprite(name, err);
    EXPECT_NE(s, nullptr) << err;
    return s;
  }
  // A main camera whose 19 x 11 view has its lower-left corner at `corner`.
  Camera* camera(Vec2 corner = {0, 0}, const char* tag = Camera::kMainTag) {
    Entity* e = world->create("Camera");
    e->tag = tag;
    e->setPosition({corner.x + 9.5f, corner.y + 5.5f, -10});
    auto* c = e->addComponent<Camera>();
    c->setProjection(9.5f, 5.5f);
    return c;
  }
  SpriteRenderer* sprite(const std::string& name, Vec3 pos, const std::string& spriteName) {
    Entity* e = world->create(name);
    e->setPosition(pos);
    auto* r = e->addComponent<SpriteRenderer>();
    r->sprite = sprite(spriteName);
    return r;
  }
  // One frame as the engine runs it: the world's frame, then drawing.
  void frameAndDraw(float dt = 1.0f / 60.0f) {
    world->frame(dt);
    draw();
  }
  void draw() {
    gfx.beginFrame();
    render->draw(world->time().fixedAlpha);
  }
  // Texture draws into the world target, in order.
  std::vector<DrawCall> worldDraws(DrawCall::Kind kind = DrawCall::Texture) const {
    std::vector<DrawCall> r;
    for (auto& c : gfx.calls())
      if (c.kind == kind && c.target == render->worldTarget() && c.target != 0) r.push_back(c);
    return r;
  }
};

}  // namespace leap::test
