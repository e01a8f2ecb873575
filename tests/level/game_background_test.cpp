// Background choice by level and bonus area, and the leapfrogging background tiles.
#include "level/game_background.h"

#include <gtest/gtest.h>

#include "level/background_sprite_move.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "state/game_manager.h"
#include "support/test_world.h"

namespace leap {
namespace {

// Checks which pair of background images a level or bonus area selects, and how two tiles leap
// past each other as the camera moves. Tests set CurrentLevel on the shared GameManager, then
// either call SetTheback1Andback2 themselves or let the first frame trigger the choice. Images are
// told apart by address, so a look is simply an index into one sprite array. The tile fixture
// builds on the background fixture and adds two linked tiles that read the same camera entity.
// GameManager is shared state, so the fixture resets it before and after its tests.
GameManager& gm() { return GameManager::Instance(); }

// Stand-ins for the background images: 24 units wide (384 px at 16 px per unit), one pair per look.
struct Images {
  // Look i owns s[2 * i] (near) and s[2 * i + 1] (far): looks 0 to 3 are the worlds, 4 the castle,
  // 5 to 7 the bonus areas. Look 4 is therefore s[8] and s[9]. The components hold pointers into
  // this array.
  Sprite s[16];
  Images() {
    for (auto& x : s) {
      x.w = 384;
      x.h = 192;
    }
  }
  std::vector<const Sprite*> pair(int i) { return {&s[2 * i], &s[2 * i + 1]}; }
};

class Backgrounds : public testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetInstanceForTests();
    camera = w().create("Main Camera");
    camera->tag = Camera::kMainTag;
    camera->addComponent<Camera>();
    bg = camera->addComponent<GameBackground>();
    bg->world1 = img.pair(0);
    bg->world2 = img.pair(1);
    bg->world3 = img.pair(2);
    bg->world4 = img.pair(3);
    bg->castle = img.pair(4);
    bg->bonus1 = img.pair(5);
    bg->bonus2 = img.pair(6);
    bg->bonus3 = img.pair(7);
  }
  void TearDown() override { GameManager::ResetInstanceForTests(); }
  World& w() { return *tw.world; }
  const Sprite* near(int look) { return &img.s[2 * look]; }
  const Sprite* far(int look) { return &img.s[2 * look + 1]; }

  test::TestWorld tw;
  Images img;
  Entity* camera = nullptr;
  GameBackground* bg = nullptr;
};

// Multiples of ten show the castle; the other levels change world every twenty, so 19 is still
// look 0 and 21 is look 1.
TEST_F(Backgrounds, LevelNumberChoosesWorldOrCastle) {
  struct Case {
    int level, look;
  } cases[] = {{1, 0}, {9, 0}, {10, 4}, {19, 0}, {20, 4}, {21, 1}, {40, 4}, {41, 2},
               {60, 4}, {61, 3}, {79, 3}, {80, 4}};
  for (const Case& c : cases) {
    gm().CurrentLevel = c.level;
    bg->SetTheback1Andback2();
    EXPECT_EQ(bg->back1, near(c.look)) << "level " << c.level;
    EXPECT_EQ(bg->back2, far(c.look)) << "level " << c.level;
    EXPECT_EQ(bg->normalBack1, near(c.look));
    EXPECT_EQ(bg->normalBack2, far(c.look));
  }
  // The expected look 4 is left over from level 80, the last case of the loop, so the order of the
  // cases matters.
  gm().CurrentLevel = 81;  // past the last world: the pair stays
  bg->SetTheback1Andback2();
  EXPECT_EQ(bg->back1, near(4));
}

TEST_F(Backgrounds, StartShowsTheLevelsPair) {
  gm().CurrentLevel = 33;
  tw.frames(1);
  EXPECT_EQ(bg->back1, near(1));
  EXPECT_EQ(bg->back2, far(1));
}

TEST_F(Backgrounds, BonusAreaSwitchesAndRestores) {
  gm().CurrentLevel = 45;
  bg->SetTheback1Andback2();
  // Looks 5, 6 and 7 stand for bonus1, bonus2 and bonus3, so Water uses bonus3 and Clouds bonus2.
  // Level 45 lies in the third world, which is why each reset returns to look 2.
  struct Case {
    int type, look;
  } cases[] = {{Enums::Underground, 5}, {Enums::Water, 7}, {Enums::Clouds, 6}};
  for (const Case& c : cases) {
    bg->setBonusBackground(c.type);
    EXPECT_EQ(bg->back1, near(c.look)) << c.type;
    EXPECT_EQ(bg->back2, far(c.look)) << c.type;
    bg->resetBackground();
    EXPECT_EQ(bg->back1, near(2)) << c.type;
    EXPECT_EQ(bg->back2, far(2)) << c.type;
  }
}

TEST_F(Backgrounds, SavedPairComesBack) {
  gm().CurrentLevel = 1;
  bg->SetTheback1Andback2();
  bg->setBonusBackground(Enums::Water);
  // Taken while the water pair shows; the reset then puts world 1 back, so only SetSprites can
  // account for look 7 at the end.
  const GameBackground::Pair saved = bg->GetSprites();
  bg->resetBackground();
  bg->SetSprites(saved);
  EXPECT_EQ(bg->back1, near(7));
  EXPECT_EQ(bg->back2, far(7));
}

TEST_F(Backgrounds, AListWithoutTwoImagesIsReported) {
  gm().CurrentLevel = 10;
  bg->SetTheback1Andback2();
  bg->castle.pop_back();
  bg->SetTheback1Andback2();
  EXPECT_EQ(bg->back1, near(4)) << "the pair stays";
  EXPECT_TRUE(tw.logHas("image list castle holds 1"));
}

// Two near tiles side by side under a layer, seam overlapped by 1/16.
class BackgroundTiles : public Backgrounds {
 protected:
  void SetUp() override {
    // Must run first: tile() reads the camera created there.
    Backgrounds::SetUp();
    gm().CurrentLevel = 1;
    a = tile("A", 0);
    b = tile("B", 24 - BackgroundSpriteMove::kOverlap);
    a->getComponent<BackgroundSpriteMove>()->secondBack = b;
    b->getComponent<BackgroundSpriteMove>()->secondBack = a;
    // Created together, as a scene creates them: widths are taken once both exist.
    a->setActive(true);
    b->setActive(true);
    tw.frames(1);
  }
  // Inactive by default, so that secondBack can be linked before the tile first runs.
  Entity* tile(const char* name, float x, bool active = false) {
    Entity* e = w().create(name);
    e->setActive(active);
    e->setPosition({x, 0, 0});
    e->addComponent<SpriteRenderer>()->sprite = near(0);
    auto* m = e->addComponent<BackgroundSpriteMove>();
    m->BackgroundObject = camera;
    m->isForeground = true;
    return e;
  }
  void cameraTo(float x) {
    camera->setPosition({x, 0, 0});
    tw.frames(1);
  }
  Entity *a = nullptr, *b = nullptr;
};

TEST_F(BackgroundTiles, TileLeapsOverItsPartner) {
  EXPECT_FLOAT_EQ(a->getComponent<BackgroundSpriteMove>()->sizeX, 24);
  EXPECT_FLOAT_EQ(a->getComponent<BackgroundSpriteMove>()->sizeXSecond, 24);
  cameraTo(24);  // exactly one width behind: stays
  EXPECT_FLOAT_EQ(a->position().x, 0);
  cameraTo(25);
  // Tile A lands at 23.9375 + 24 - 0.0625 = 47.875.
  EXPECT_FLOAT_EQ(a->position().x, b->position().x + 24 - 0.0625f);
  EXPECT_FLOAT_EQ(b->position().x, 23.9375f);
  // A moves first, to 23.9375 - 24 + 0.0625 = 0, and B then leaps over A's new place to -23.9375.
  // With B first, B would end at 23.9375 instead.
  cameraTo(-30);  // far back the other way: both leap left, each over the other
  EXPECT_FLOAT_EQ(a->position().x, 0);
  EXPECT_FLOAT_EQ(b->position().x, -23.9375f);
}

TEST_F(BackgroundTiles, ScaledTilesAreWider) {
  Entity* c = w().create("C");
  c->setLocalScale({2, 1, 1});
  c->addComponent<SpriteRenderer>()->sprite = near(0);
  // No frame runs before the check, so scale and sprite have to be in place when the component is
  // added: 24 * 2 = 48.
  auto* m = c->addComponent<BackgroundSpriteMove>();
  EXPECT_FLOAT_EQ(m->sizeX, 48);
}

TEST_F(BackgroundTiles, TilesShowTheCurrentImageOfTheirLayer) {
  EXPECT_EQ(a->getComponent<SpriteRenderer>()->sprite, near(0));
  Entity* farTile = tile("Far", 0, true);
  farTile->getComponent<BackgroundSpriteMove>()->isForeground = false;
  tw.frames(1);
  EXPECT_EQ(farTile->getComponent<SpriteRenderer>()->sprite, far(0));
  bg->setBonusBackground(Enums::Clouds);
  tw.frames(1);
  EXPECT_EQ(a->getComponent<SpriteRenderer>()->sprite, near(6));
  EXPECT_EQ(farTile->getComponent<SpriteRenderer>()->sprite, far(6));
}

TEST_F(BackgroundTiles, NothingChangesWhilePaused) {
  w().setTimeScale(0);
  bg->setBonusBackground(Enums::Water);
  // Far enough for A to leap if time were running; the single frame after unpausing catches up on
  // both the move and the image.
  cameraTo(60);
  EXPECT_FLOAT_EQ(a->position().x, 0);
  EXPECT_EQ(a->getComponent<SpriteRenderer>()->sprite, near(0));
  w().setTimeScale(1);
  tw.frames(1);
  EXPECT_EQ(a->getComponent<SpriteRenderer>()->sprite, near(7));
  EXPECT_NE(a->position().x, 0);
}

}  // namespace
}  // namespace leap
