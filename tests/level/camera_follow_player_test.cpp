// The camera: the fixed 19:11 view, following inside the bounds, parallax of the two layers.
#include "level/camera_follow_player.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "state/game_manager.h"
#include "support/test_world.h"

namespace leap {
namespace {

GameManager& gm() { return GameManager::Instance(); }

TEST(CameraFollowStart, FixesTheViewAndPublishesItsWidth) {
  GameManager::ResetInstanceForTests();
  test::TestWorld other;
  Entity* e = other.world->create("cam");
  e->setPosition({3, 2, -10});
  auto* c = e->addComponent<Camera>();
  c->orthographicSize = 5.5f;
  auto* f = e->addComponent<CameraFollowPlayer>();
  gm().mapBoundsMin = 7;
  other.frames(1);
  EXPECT_FLOAT_EQ(f->screenWidth, 19);
  EXPECT_FLOAT_EQ(gm().cameraWidth, 19);
  EXPECT_FLOAT_EQ(gm().mapBoundsMin, 0);
  EXPECT_TRUE(c->projectionReplaced());
  EXPECT_NEAR(c->halfExtents().x, 9.5f, 1e-5);
  EXPECT_NEAR(c->halfExtents().y, 5.5f, 1e-5);
  EXPECT_EQ(e->position(), (Vec3{9.5f, 2, -10})) << "left edge at x 0, y and z kept";
  EXPECT_FLOAT_EQ(f->lastXPos, 9.5f);
  GameManager::ResetInstanceForTests();
}

class CameraFollow : public testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetInstanceForTests();
    Entity* camEntity = w().create("Main Camera");
    camEntity->tag = Camera::kMainTag;
    camEntity->setPosition({0, 0, -10});
    cam = camEntity->addComponent<Camera>();
    cam->orthographicSize = 5.5f;
    follow = camEntity->addComponent<CameraFollowPlayer>();
    player = w().create("Player");
    far = w().create("Far");
    near = w().create("Near");
    follow->followedObject = player;
    follow->background1 = far;
    follow->background2 = near;
    gm().mapBoundsMin = 7;  // the camera's start resets it
    gm().mapBoundsMax = 100;
    tw.frames(1);
    gm().mapBoundsMin = 0;
  }
  void TearDown() override { GameManager::ResetInstanceForTests(); }
  World& w() { return *tw.world; }
  float camX() { return cam->entity().position().x; }
  // Puts the player at x and lets one frame run.
  void playerTo(float x) {
    player->setPosition({x, 0, 0});
    tw.frames(1);
  }

  test::TestWorld tw;
  Camera* cam = nullptr;
  CameraFollowPlayer* follow = nullptr;
  Entity *player = nullptr, *far = nullptr, *near = nullptr;
};

TEST_F(CameraFollow, FollowsInsideTheBounds) {
  struct Case {
    float min, max, player, camera;
  } cases[] = {
      {0, 100, 50, 50},    // inside
      {0, 100, 3, 9.5f},   // left of the lower limit
      {0, 100, 99, 90.5f}, // right of the upper limit
      {20, 100, 25, 29.5f},  // the left bound raised
      {0, 15, 12, 5.5f},   // crossed bounds, player right of the lower limit: the upper limit
      {0, 15, 2, 9.5f},    // crossed bounds, player left of the lower limit: the lower limit
  };
  for (const Case& c : cases) {
    gm().mapBoundsMin = c.min;
    gm().mapBoundsMax = c.max;
    playerTo(c.player);
    EXPECT_FLOAT_EQ(camX(), c.camera) << c.min << " " << c.max << " " << c.player;
    EXPECT_FLOAT_EQ(follow->lastXPos, c.camera);
  }
  EXPECT_FLOAT_EQ(cam->entity().position().y, 0);
  EXPECT_FLOAT_EQ(cam->entity().position().z, -10);
}

TEST_F(CameraFollow, LayersScrollByTheirParallaxFactors) {
  far->setPosition({1, 2, 3});
  playerTo(12.5f);  // the camera moves 3 to the right
  EXPECT_NEAR(far->position().x, 1 - 3 * 0.9f, 1e-5);
  EXPECT_NEAR(near->position().x, 0 - 3 * 0.5f, 1e-5);
  EXPECT_EQ(far->position().y, 2);
  playerTo(10.5f);  // and 2 back: a negative move raises them
  EXPECT_NEAR(far->position().x, 1 - 1 * 0.9f, 1e-5);
  EXPECT_NEAR(near->position().x, -0.5f, 1e-5);
}

TEST_F(CameraFollow, AJumpOfMoreThanFiveUnitsSnapsTheLayers) {
  near->setPosition({0, 4, 1});
  playerTo(14.5f);  // exactly 5: still scrolled
  EXPECT_NEAR(near->position().x, -2.5f, 1e-5);
  playerTo(40);  // a checkpoint restart far away
  EXPECT_FLOAT_EQ(far->position().x, 40);
  EXPECT_FLOAT_EQ(near->position().x, 40);
  EXPECT_EQ(near->position().y, 4);
  EXPECT_EQ(near->position().z, 1);
}

TEST_F(CameraFollow, NothingMovesWhilePausedOrNotFollowing) {
  w().setTimeScale(0);
  playerTo(50);
  EXPECT_FLOAT_EQ(camX(), 9.5f);
  EXPECT_FLOAT_EQ(far->position().x, 0);
  w().setTimeScale(1);
  follow->followObject = false;
  playerTo(50);
  EXPECT_FLOAT_EQ(camX(), 9.5f);
  follow->followObject = true;
  follow->followedObject = nullptr;
  playerTo(50);
  EXPECT_FLOAT_EQ(camX(), 9.5f);
}

}  // namespace
}  // namespace leap
