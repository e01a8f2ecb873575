// The HUD's layout as a player meets it: every on-screen control can be pressed by mouse or finger in windows
// of any shape, none covers another, the elements other parts find by tag are there, the mini-map keeps its
// markers on the bar, and the real game scene loads with the HUD in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>

#include "harness/ui_target.h"
#include "platform/render/animator.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "player/ab_buttons_controller.h"
#include "player/dpad_touch_controller.h"
#include "state/game_manager.h"
#include "ui/canvas_expand.h"
#include "ui/hud_env.h"
#include "ui/mini_map_track.h"

namespace leap {
// gtest finds a printer by argument lookup, so the one for the engine's Vec2i sits in its namespace; static keeps
// it to this file.
static void PrintTo(const Vec2i& size, std::ostream* os) { *os << "window " << size.x << "x" << size.y; }
}  // namespace leap

namespace leap::test {
namespace {

// An axis-aligned rectangle. The comparisons in overlaps() are strict, so boxes that merely share
// an edge do not overlap: 0 to 10 and 10 to 20 are apart.
struct Box {
  float x0, y0, x1, y1;  // canvas units
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Starts from an inside-out box so that the first corner replaces all four sides. Taking the
// extremes over the corners also encloses an element that is rotated or mirrored.
Box boxOf(Entity& e) {
  UiFrame f;
  uiFrameOf(e, f);
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 c : f.corners()) {
    b.x0 = std::min(b.x0, c.x), b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x), b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

// Paths below the HUD's root. These must each be the element hit at their own centre, besides
// passing the bounds and overlap checks.
const char* const kControls[] = {
    "GUIS/MainGUI/PauseButton",
    "GUIS/MainGUI/ControlsGUI/DPad",
    "GUIS/MainGUI/ControlsGUI/ABButtons/A",
    "GUIS/MainGUI/ControlsGUI/ABButtons/B",
    "GUIS/MainGUI/WeaponsPanel/FireButton",
    "GUIS/MainGUI/WeaponsPanel/LaserButton",
    "GUIS/MainGUI/WeaponsPanel/BombButton",
    "GUIS/MainGUI/WeaponsPanel/BulletButton",
};
// These are only looked at, so they are checked for bounds and overlap but not for being hit by a
// pointer.
const char* const kReadouts[] = {
    "GUIS/MainGUI/ScoreBar",
    "GUIS/MainGUI/CoinsBar",
    "GUIS/MainGUI/TimeBar",
    "GUIS/MainGUI/MiniMap",
};

class HudWindowShape : public ::testing::TestWithParam<Vec2i> {};

TEST_P(HudWindowShape, EveryControlIsOnScreenPressableAndApartFromTheRest) {
  const Vec2i size = GetParam();
  HudEnv env;
  // The size is set before the scene loads, so the canvas is laid out for this window from its
  // first frame.
  env.gfx.setWindowSize(size);
  ASSERT_TRUE(env.loadAndPlay());
  auto* canvas = env.ui("GUIS")->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  const Vec2 area = canvas->size();
  // The half unit absorbs rounding in the scaled canvas size. A 1024x768 window scales by 1024 /
  // 1280 = 0.8, which gives an area of 1280x960.
  EXPECT_GE(area.x + 0.5f, 1280);  // never smaller than the layout's reference
  EXPECT_GE(area.y + 0.5f, 740);

  std::vector<std::pair<std::string, Box>> boxes;
  for (const char* path : kControls) {
    Entity* e = env.ui(path);
    ASSERT_NE(e, nullptr) << path;
    Vec2 at;
    std::string err;
    ASSERT_TRUE(uiElementScreenPoint(*e, nullptr, at, err)) << err;
    // The hit test must return the control itself, so another raycast target lying over its centre
    // fails here even if the boxes were left out of the lists.
    EXPECT_EQ(env.events->raycast(at), e) << path << " is covered at its centre";
    boxes.emplace_back(path, boxOf(*e));
  }
  for (const char* path : kReadouts) boxes.emplace_back(path, boxOf(*env.ui(path)));
  for (auto& [path, b] : boxes) {
    EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= area.x && b.y1 <= area.y) << path << " leaves the window";
    for (auto& [other, o] : boxes) {
      // Addresses tell an entry from itself, which works because both loops take references into
      // the same vector. Each pair is compared in both directions.
      if (&other != &path) {
        EXPECT_FALSE(b.overlaps(o)) << path << " overlaps " << other;
      }
    }
  }
}

// Covers the reference size, wider and taller shapes, and 640x370, which is exactly half the
// reference on both sides.
INSTANTIATE_TEST_SUITE_P(Windows, HudWindowShape,
                         ::testing::Values(Vec2i{1280, 740}, Vec2i{1600, 740}, Vec2i{1024, 768}, Vec2i{900, 900},
                                           Vec2i{2560, 1080}, Vec2i{640, 370}));

TEST(HudTouch, AFingerOnTheDpadAndAnotherOnBWorkTogether) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  Entity* pad = env.ui("GUIS/MainGUI/ControlsGUI/DPad");
  auto* image = pad->getComponent<Image>();
  auto* dpad = pad->getComponent<DPadTouchController>();
  auto* ab = env.ui("GUIS/MainGUI/ControlsGUI/ABButtons")->getComponent<ABButtonsController>();
  ASSERT_TRUE(image && dpad && ab);
  Vec2 squat, right, b;
  std::string err;
  // Offsets in the pad's own units with y pointing up, so -100 lands on the lower arm and 60 on
  // the right one.
  const Vec2 squatLocal{0, -100}, rightLocal{60, 0};
  ASSERT_TRUE(uiElementScreenPoint(*pad, &squatLocal, squat, err)) << err;
  ASSERT_TRUE(uiElementScreenPoint(*pad, &rightLocal, right, err)) << err;
  ASSERT_TRUE(uiElementScreenPoint(*env.ui("GUIS/MainGUI/ControlsGUI/ABButtons/B"), nullptr, b, err)) << err;

  env.input.injectPointer(1, PointerEvent::Down, squat);
  env.frame();
  EXPECT_EQ(image->sprite, dpad->downArrow);
  // Finger 1 lifts and lands elsewhere within a single frame, so the events must be handled in the
  // order they were injected. Finger 2 has its own pointer id and must not disturb the pad.
  env.input.injectPointer(1, PointerEvent::Up, squat);
  env.input.injectPointer(1, PointerEvent::Down, right);
  env.input.injectPointer(2, PointerEvent::Down, b);
  env.frame();
  EXPECT_EQ(image->sprite, dpad->rightArrow);
  EXPECT_TRUE(ab->Clicked);
  EXPECT_TRUE(ab->B_Clicked);
  env.input.injectPointer(2, PointerEvent::Up, b);
  env.frame();
  EXPECT_FALSE(ab->Clicked);
  EXPECT_EQ(image->sprite, dpad->rightArrow);  // the first finger still holds the pad
  env.input.injectPointer(1, PointerEvent::Up, right);
  env.frame();
  EXPECT_EQ(image->sprite, dpad->normalSprite);
}

// Other code looks these up by tag or path, so renaming one in the template breaks that lookup
// without a compile error. The spellings have to match exactly, odd ones included.
TEST(HudTemplate, OffersTheElementsOtherPartsFindByTagAndName) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  World& w = env.world();
  struct Weapon {
    const char *button, *counter;
  };
  for (Weapon wp : {Weapon{"Fire_Button", "FlameVal"}, Weapon{"Leaser_Button", "LeaserVal"},
                    Weapon{"bomb_Button", "BombVal"}, Weapon{"Bullet_Button", "BulletVal"}}) {
    Entity* button = w.findWithTag(wp.button);
    ASSERT_NE(button, nullptr) << wp.button;
    EXPECT_NE(button->getComponent<Button>(), nullptr) << wp.button;
    Entity* watch = button->find("Watch");
    ASSERT_NE(watch, nullptr) << wp.button;
    // The offer is hidden by scale, not by deactivating it, so it can still be found.
    EXPECT_EQ(watch->localScale().x, 0) << "no offer before an air drop brings one";
    EXPECT_NE(button->find("Watch/value")->getComponent<Text>(), nullptr);
    Entity* counter = w.findWithTag(wp.counter);
    ASSERT_NE(counter, nullptr) << wp.counter;
    EXPECT_NE(counter->getComponent<Text>(), nullptr);
    // The animator sits on the counter's parent, not on the entity that carries the tag.
    auto* anim = counter->parent()->getComponent<Animator>();
    ASSERT_NE(anim, nullptr) << wp.counter;
    EXPECT_TRUE(anim->hasState("WeaponseNotEnoughEffects"));
  }
  for (const char* tag : {"playermap", "finalmap", "completed", "WatchVideoButton", "NextLevelButtonForRewarded"})
    EXPECT_NE(w.findWithTag(tag), nullptr) << tag;
  EXPECT_NE(w.findWithTag("completed")->getComponent<Text>(), nullptr);
  EXPECT_NE(env.ui("GUIS/LoadingGUI/Panel/Text")->getComponent<Text>(), nullptr);
  EXPECT_NE(env.ui("GUIS/LoadingGUI/Panel/img")->getComponent<Image>(), nullptr);
  for (const char* b : {"RestartButton", "MenuButton", "NextLevelButton"})
    EXPECT_NE(env.ui(std::string("GUIS/LevelFinishGUI/") + "Panel/" + b), nullptr) << b;
  // Found by name by the air drop.
  EXPECT_NE(w.find("GameMenusController")->getComponent<GameMenusController>(), nullptr);
  GameMenusController* h = env.hud();
  EXPECT_EQ(h->LevelFinishStars.size(), 3u);
  EXPECT_EQ(h->breakImages.size(), 3u);
  EXPECT_TRUE(h->ScoreFrontImg && h->coinsFrontImg && h->TimeFrontImg && h->StarEnabledSprite);
}

TEST(MiniMapTrack, PutsTheFlagAtTheEndOfTheBarAndKeepsThePlayerOnIt) {
  HudEnv env;
  ASSERT_TRUE(env.loadAndPlay());
  Entity* track = env.ui("GUIS/MainGUI/MiniMap/Bar/Track");
  Entity* flag = env.world().findWithTag("finalmap");
  Entity* player = env.world().findWithTag("playermap");
  auto* fit = track->getComponent<MiniMapTrack>();
  ASSERT_TRUE(track && flag && player && fit);
  // Distance from the track's left edge to the icon's left edge in canvas units. Adding iconHalf
  // gives the icon's centre, which is what marks the position on the bar.
  auto iconX = [&](Entity* marker) { return boxOf(*marker->find("Icon")).x0 - boxOf(*track).x0; };
  const float iconHalf = (boxOf(*player->find("Icon")).x1 - boxOf(*player->find("Icon")).x0) / 2;

  GameManager::Instance().mapWidth = 150;  // before the flag reports, the map's width stands in
  env.frame();
  EXPECT_FLOAT_EQ(track->localScale().x, fit->length / 150);

  // With the flag at 200 the track scales by length / 200, so a player at 50 belongs at 50 / 200,
  // a quarter of the bar.
  flag->setLocalPosition({200, -4, 0});
  player->setLocalPosition({50, -3, 0});
  env.frame();
  EXPECT_FLOAT_EQ(track->localScale().x, fit->length / 200);
  EXPECT_NEAR(iconX(player) + iconHalf, fit->length / 4, 0.5f);
  // The icon keeps the width it was first drawn at, although the track's x scale has changed since
  // then.
  EXPECT_NEAR(player->find("Icon")->getComponent<RectTransform>()->sizeDelta.x, 2 * iconHalf, 0.5f);

  // 260 / 200 would put the icon at 1.3 times the bar's length, so it is held at the end. Only the
  // icon is held back; the marker's own position must stay untouched.
  player->setLocalPosition({260, 2, 0});  // in a bonus area past the flag
  env.frame();
  EXPECT_NEAR(iconX(player) + iconHalf, fit->length, 0.5f);
  EXPECT_EQ(player->localPosition().x, 260);  // the percentage read-out still sees the real position
}

// A window size and the match expected for it: 0 scales by width, 1 by height.
struct ExpandCase {
  float w, h, match;
};

void PrintTo(const ExpandCase& c, std::ostream* os) { *os << "window " << c.w << "x" << c.h << ", match " << c.match; }

class CanvasExpandMatch : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(CanvasExpandMatch, ScalesByTheTighterSide) {
  const ExpandCase c = GetParam();
  EXPECT_EQ(CanvasExpand::matchFor(c.w, c.h, 1280, 740), c.match);
}

// At 1024x768 the width ratio 0.8 is below the height ratio 1.04, so width decides and the match
// is 0. At 1600x740 the ratios are 1.25 and 1, so height decides. Equal ratios at 1280x740 give 1,
// and an empty window gives the neutral 0.5.
INSTANTIATE_TEST_SUITE_P(Shapes, CanvasExpandMatch,
                         ::testing::Values(ExpandCase{1024, 768, 0}, ExpandCase{900, 900, 0},
                                           ExpandCase{1600, 740, 1}, ExpandCase{1280, 740, 1},
                                           ExpandCase{0, 0, 0.5f}));

// The scene the game runs: its templates and bindings load, and the HUD and the music manager register.
TEST(GameScene, LoadsWithTheHudAndTheMusicManager) {
  HudEnv env;  // for the globals' reset
  Log log;
  Random random{3};
  // The services are filled in before the world is built from them. The log, random generator and
  // assets are declared ahead of the world, so they are destroyed after it and its pointers to
  // them stay valid.
  Services s;
  s.log = &log;
  s.random = &random;
  s.dataDir = LEAPLING_SOURCE_DATA_DIR;
  AssetLibrary assets{LEAPLING_SOURCE_DATA_DIR, nullptr, nullptr, &log};
  s.assets = &assets;
  s.now = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); };
  World w(s);
  std::string err;
  ASSERT_TRUE(w.loadProjectSettings(std::string(LEAPLING_SOURCE_DATA_DIR) + "/project.xml", &err)) << err;
  ASSERT_TRUE(w.loadSceneNow("GameScene", &err)) << err;
  // 40 frames are about 0.67 s, enough to get past the half-second intro so that gameStarted can
  // be checked.
  for (int i = 0; i < 40; ++i) w.frame(1.0f / 60);
  GameManager& g = GameManager::Instance();
  EXPECT_NE(g.gameMenusController.get(), nullptr);
  EXPECT_TRUE(g.gameStarted);
  // The handle is resolved through this world, which shows that the registered music manager lives
  // here and not in the world of env.
  EXPECT_NE(w.get(g.MusicManager.handle()), nullptr);
  EXPECT_NE(w.findWithTag("MainCamera"), nullptr);
  // Catches problems that are only logged while loading or running and would not make a call fail.
  for (auto& line : log.lines()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
  GameManager::ResetInstanceForTests();  // its references point into this world, which goes first
}

}  // namespace
}  // namespace leap::test
