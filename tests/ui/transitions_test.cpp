// The small screen helpers: the fade every scene opens behind, the loading picture of the level's world, the
// toast that removes itself at the end of its animation, and the alert canvas and dialog layer that stay one
// across scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/static_strings.h"
#include "platform/ui/all.h"
#include "state/game_manager.h"
#include "support/stand_ins.h"
#include "support/test_world.h"
#include "ui/alert_convast3.h"
#include "ui/dialog_gui_controller.h"
#include "ui/loading_canvas.h"
#include "ui/scene_fade_out.h"
#include "ui/toast_controller.h"

namespace leap::test {
namespace {

namespace fs = std::filesystem;

// A test world over the game's templates and sheets, with the game's globals put back around it.
struct GameDataWorld {
  GameDataWorld() { resetGameGlobals(); }
  // The world goes first, so whatever its components do to the globals while being destroyed is
  // covered by the reset that follows.
  ~GameDataWorld() {
    tw.world.reset();
    resetGameGlobals();
  }
  TestWorld tw{TestWorldOptions{.dirTag = "screens", .assetsDir = LEAPLING_SOURCE_DATA_DIR}};
  World& world() { return *tw.world; }
  // Links the game's templates into the test's own data directory. Call it once per world, before
  // anything loads a template: a second call would fail because the link is already there. The
  // ASSERT ends this helper alone, not the test that called it.
  void useGameTemplates() {
    std::error_code ec;
    fs::create_directory_symlink(fs::path(LEAPLING_SOURCE_DATA_DIR) / "templates", fs::path(tw.dataDir) / "templates",
                                 ec);
    ASSERT_FALSE(ec) << ec.message();
  }
};

// ---------------------------------------------------------------- fade

struct Fade {
  // The opacity at the start and the number of frames until it is exactly 0, which is the opacity
  // divided by the step of 0.03 and rounded up: 1.0 takes 34 frames, 0.5 takes 17 and 0.1 takes 4.
  float from;
  int framesToClear;
};

class SceneFade : public ::testing::TestWithParam<Fade> {};

TEST_P(SceneFade, ClearsStepByStepPerFrameAndThenSwitchesItsImageOff) {
  const Fade f = GetParam();
  TestWorld tw;
  // Hidden and with a step of its own in the scene: it shows itself and steps by 0.03 whatever the scene says.
  tw.write("scenes/F.xml", "<scene><entity name=\"FadeLayer\" scale=\"0 0 1\"><Image color=\"0.1 0.2 0.3 " +
                               std::to_string(f.from) + "\"/><SceneFadeOut FadeOutSpeed=\"0.5\"/></entity></scene>");
  std::string err;
  ASSERT_TRUE(tw.world->loadSceneNow("F", &err)) << err;
  Entity* e = tw.world->find("FadeLayer");
  auto* img = e->getComponent<Image>();
  auto* fade = e->getComponent<SceneFadeOut>();
  // The scene's 0.5 has already been replaced, and the zero scale is back to 1, before any frame
  // has run.
  EXPECT_FLOAT_EQ(fade->FadeOutSpeed, 0.03f);
  EXPECT_EQ(e->localScale().x, 1);
  EXPECT_EQ(fade->FadeLayer.get(), img);
  // Frame length plays no part: the step is per frame.
  for (int i = 1; i < f.framesToClear; ++i) tw.world->frame(i % 2 ? 0.1f : 0.001f);
  // For a start at 1.0 the loop ran 33 frames and took away 0.99, so 0.01 is left. The next frame
  // has to stop at 0 and not go on to -0.02.
  EXPECT_GT(img->color.a, 0) << "cleared too early";
  tw.world->frame(1.0f / 60);
  EXPECT_EQ(img->color.a, 0);
  // The image stays enabled in the frame that reaches 0 and is switched off one frame later.
  EXPECT_TRUE(img->enabled());
  EXPECT_FLOAT_EQ(img->color.r, 0.1f);
  tw.world->frame(1.0f / 60);
  EXPECT_FALSE(img->enabled());
}

INSTANTIATE_TEST_SUITE_P(Opacities, SceneFade, ::testing::Values(Fade{1.0f, 34}, Fade{0.5f, 17}, Fade{0.1f, 4}),
                         [](const auto& param) {
                           // Test names may not hold a decimal point, so 0.5 becomes
                           // From50Percent.
                           return "From" + std::to_string(static_cast<int>(param.param.from * 100)) + "Percent";
                         });

TEST(SceneFade, RunsWhileTimeStandsStill) {
  TestWorld tw;
  Entity* e = tw.world->create("FadeLayer");
  auto* img = e->addComponent<Image>();
  e->addComponent<SceneFadeOut>();
  tw.world->setTimeScale(0);
  // A full fade takes 34 frames and one more to switch the image off, so 40 are enough even from
  // full opacity.
  tw.frames(40);
  EXPECT_FALSE(img->enabled());
}

// ---------------------------------------------------------------- loading picture

TEST(LoadingCanvas, PicksTheWorldOfTheLevel) {
  // Each picture covers twenty levels, as (level - 1) / 20: level 20 gives 0, level 21 gives 1 and
  // level 80 gives 3. Outside 1 to 80 the result is held to the first or last picture.
  struct Case {
    int level, picture;
  } cases[] = {{1, 0}, {20, 0}, {21, 1}, {40, 1}, {41, 2}, {61, 3}, {80, 3},
               // Out of range (a damaged save) stays on a picture that exists.
               {0, 0}, {-5, 0}, {81, 3}, {500, 3}};
  for (const auto& c : cases) EXPECT_EQ(LoadingCanvas::pictureFor(c.level, 4), c.picture) << c.level;
  // Level 30 would take the second picture, but with a single one it is held to index 0. With no
  // pictures at all the answer is -1, which must not be used as an index.
  EXPECT_EQ(LoadingCanvas::pictureFor(30, 1), 0);
  EXPECT_EQ(LoadingCanvas::pictureFor(1, 0), -1);
}

TEST(LoadingCanvas, ShowsThePictureAndTheTextAndLeavesThePictureForTheStore) {
  // Levels 20 and 21 lie on either side of the change from the first picture to the second. Each
  // round builds a new world.
  for (int level : {20, 21}) {
    GameDataWorld g;
    World& w = g.world();
    // Has to follow the construction of g, which resets the game's globals, and precede the frame
    // in which the canvas reads the level.
    GameManager::Instance().CurrentLevel = level;
    Entity* bg = w.create("Picture");
    auto* img = bg->addComponent<Image>();
    Entity* label = w.create("Text");
    auto* text = label->addComponent<Text>();
    Entity* host = w.create("Loading");
    auto* lc = host->addComponent<LoadingCanvas>();
    lc->background = bg;
    lc->text = label;
    std::string err;
    for (const char* name : {"loading/world1", "loading/world2", "loading/world3", "loading/world4"}) {
      const Sprite* s = g.tw.assets->sprite(name, err);
      ASSERT_NE(s, nullptr) << err;
      lc->backgrounds.push_back(s);
    }
    // A frame of zero length is enough for the component's start. The fields were filled before
    // it, because the start is when they are read.
    w.frame(0);
    const Sprite* want = lc->backgrounds[level == 20 ? 0 : 1];
    EXPECT_EQ(img->sprite, want) << level;
    EXPECT_EQ(text->text, "Loading...");
    EXPECT_EQ(GameManager::Instance().menusBackSprite, want);
  }
}

// The background is the condition for the whole start: without it the label keeps its old text
// too, and the picture meant for the store stays as it was.
TEST(LoadingCanvas, WithoutABackgroundItDoesNothing) {
  GameDataWorld g;
  const Sprite* before = GameManager::Instance().menusBackSprite;
  Entity* label = g.world().create("Text");
  auto* text = label->addComponent<Text>();
  text->text = "old";
  auto* lc = g.world().create("Loading")->addComponent<LoadingCanvas>();
  lc->text = label;
  g.world().frame(0);
  EXPECT_EQ(text->text, "old");
  EXPECT_EQ(GameManager::Instance().menusBackSprite, before);
}

// ---------------------------------------------------------------- toast

TEST(Toast, ShowsItsLineAndRemovesItselfAtTheEndOfItsAnimation) {
  GameDataWorld g;
  g.useGameTemplates();
  std::string err;
  Entity* tpl = g.world().loadTemplate("Toast", &err);
  ASSERT_NE(tpl, nullptr) << err;
  // Show makes a copy of the template and returns the copy's controller, so the template itself is
  // still there for the next toast.
  ToastController* t = ToastController::Show(g.world(), tpl, "Purchase complete!");
  ASSERT_NE(t, nullptr);
  Entity* line = t->text.get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getComponent<Text>()->text, "Purchase complete!");
  // A handle is kept instead of the pointer, because the entity is destroyed during this test:
  // looking up a handle then gives null, while the pointer would dangle.
  EntityHandle h = t->entity().handle();
  // The toast is still there after 100 frames and gone after 130, so its end is checked within a
  // window and not to the exact frame.
  g.tw.frames(100);
  EXPECT_NE(g.world().get(h), nullptr) << "gone before its animation ended";
  g.tw.frames(30);
  EXPECT_EQ(g.world().get(h), nullptr);
  // Without a template there is nothing to copy, and Show answers with null.
  EXPECT_EQ(ToastController::Show(g.world(), nullptr, "x"), nullptr);
}

// ---------------------------------------------------------------- one across scene loads

TEST(KeptOne, ASecondAlertCanvasOrDialogLayerLeavesExactlyOne) {
  GameDataWorld g;
  g.useGameTemplates();
  // The same scene is written under two names, so each load brings a second canvas and a second
  // dialog layer that have to give way to the first.
  const char* scene = R"(<scene>
  <instance template="AlertCanvas" name="Canvas_3"/>
  <entity name="Dialogs"><DialogGUIController Other="Dialogs/Panel"/><entity name="Panel"/></entity>
</scene>)";
  g.tw.write("scenes/A.xml", scene);
  g.tw.write("scenes/B.xml", scene);
  std::string err;
  ASSERT_TRUE(g.world().loadSceneNow("A", &err)) << err;
  g.tw.frames(2);
  // The pointers are kept to compare identity: a count of one would also hold if the newcomer had
  // replaced the original, and these checks rule that out.
  AlertConvast3* firstAlert = AlertConvast3::instance.get();
  DialogGUIController* firstDialogs = DialogGUIController::instance.get();
  ASSERT_NE(firstAlert, nullptr);
  ASSERT_NE(firstDialogs, nullptr);
  for (const char* next : {"B", "A", "B"}) {
    g.world().loadScene(next);
    g.tw.frames(2);
    EXPECT_EQ(g.world().findObjectsOfType<AlertConvast3>().size(), 1u) << next;
    EXPECT_EQ(g.world().findObjectsOfType<DialogGUIController>().size(), 1u) << next;
    EXPECT_EQ(AlertConvast3::instance.get(), firstAlert);
    EXPECT_EQ(DialogGUIController::instance.get(), firstDialogs);
    // The survivor keeps its panel, hidden as the scene left it.
    Entity* alert = g.world().find("Canvas_3/ShowAlert");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->localScale().x, 0);
  }
}

// The layer a later scene brings goes, but that scene's references into it reach the kept layer, and the kept
// layer's buttons reach the scene just loaded (not the one it came with, which is gone).
TEST(KeptOne, TheKeptLayerAndTheNewSceneReachEachOther) {
  GameDataWorld g;
  // The references cross between the layer that is kept and the part that is replaced: the toast's
  // text points into the layer, and the panel's button calls Destroy on the toast.
  const char* scene = R"(<scene>
  <entity name="Dialogs"><DialogGUIController Other="Dialogs/Panel"/>
    <entity name="Panel"><Button onClick="Toast:Destroy"/><Text text=""/></entity>
  </entity>
  <entity name="Toast"><ToastController text="Dialogs/Panel"/></entity>
</scene>)";
  g.tw.write("scenes/A.xml", scene);
  g.tw.write("scenes/B.xml", scene);
  std::string err;
  ASSERT_TRUE(g.world().loadSceneNow("A", &err)) << err;
  g.tw.frames(2);
  Entity* kept = g.world().find("Dialogs");
  ASSERT_NE(kept, nullptr);
  for (const char* next : {"B", "A"}) {
    g.world().loadScene(next);
    g.tw.frames(2);
    // Finding the same entity under this name shows that the layer brought by the new scene has
    // gone.
    ASSERT_EQ(g.world().find("Dialogs"), kept) << next;
    Entity* panel = kept->find("Panel");
    auto* toast = g.world().findObjectOfType<ToastController>();
    ASSERT_NE(toast, nullptr) << next;
    EXPECT_EQ(toast->text.get(), panel) << "the new scene's reference leads to the kept layer";
    EXPECT_EQ(kept->getComponent<DialogGUIController>()->Other.get(), panel) << "and the layer's own to itself";
    // Written through the new scene's toast and read back from the kept panel, so the reference is
    // proved by use and not by its address alone.
    toast->SetText(next);
    EXPECT_EQ(panel->getComponent<Text>()->text, next);
    const EntityHandle target = toast->entity().handle();
    // The toast this button was first bound to went away with its scene, so the click works only
    // if the binding is looked up again after each load.
    ASSERT_TRUE(panel->getComponent<Button>()->click()) << "the kept button reaches this scene's target";
    // The target is looked for after a frame has run, which gives the destruction time to be
    // carried out.
    g.tw.frames(1);
    EXPECT_EQ(g.world().get(target), nullptr) << next;
  }
  // Clears the static holder, so that the next test does not begin with this one's layer
  // registered.
  DialogGUIController::instance = {};
}

TEST(KeptOne, TheAlertsOkButtonHidesIt) {
  GameDataWorld g;
  g.useGameTemplates();
  g.tw.write("scenes/A.xml", R"(<scene><instance template="AlertCanvas" name="Canvas_3"/></scene>)");
  std::string err;
  ASSERT_TRUE(g.world().loadSceneNow("A", &err)) << err;
  g.tw.frames(1);
  Entity* alert = g.world().find("Canvas_3/ShowAlert");
  ASSERT_NE(alert, nullptr);
  // The scene leaves the alert scaled to 0, so it is shown by hand first. Otherwise the check
  // after the click would pass without the button doing anything.
  alert->setLocalScale({1, 1, 1});
  ASSERT_TRUE(g.world().find("Canvas_3/ShowAlert/Panel/OkButton")->getComponent<Button>()->click());
  EXPECT_EQ(alert->localScale().x, 0);
  AlertConvast3::instance = {};
}

TEST(KeptOne, ATornDownWorldLeavesNoHolderBehind) {
  {
    GameDataWorld g;
    g.useGameTemplates();
    g.tw.write("scenes/A.xml", R"(<scene><instance template="AlertCanvas" name="Canvas_3"/></scene>)");
    std::string err;
    ASSERT_TRUE(g.world().loadSceneNow("A", &err)) << err;
    // Makes sure that the holder was set at all, without which the check after the block would
    // prove nothing.
    EXPECT_NE(AlertConvast3::instance.get(), nullptr);
  }
  // The block's end has destroyed the world. This asks for the handle's world and not just for
  // get(), because the static must not go on pointing at a world that is gone.
  EXPECT_EQ(AlertConvast3::instance.world(), nullptr);
}

}  // namespace
}  // namespace leap::test
