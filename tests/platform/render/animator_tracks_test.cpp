// Animator property tracks: the state text of scale, colour, alpha and move tracks, keyframes over the state's
// length, looping and holding, and what a state puts back when another takes over, on game and real time.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/all.h"
#include "render_fixture.h"

namespace leap {
namespace {

using test::RenderWorld;

// A power of two adds up without rounding, so a state's end falls exactly on a frame: the 0.5 s of
// Grow are over at frame 32, not one frame later.
constexpr float kDt = 1.0f / 64.0f;  // exact in binary: 16 frames are 0.25 s

// A picture with a tinted child, both under one animator that knows every kind of track.
struct TrackScene {
  RenderWorld rw;
  Entity* root = nullptr;
  Entity* child = nullptr;
  Animator* anim = nullptr;
  SpriteRenderer* rootSprite = nullptr;
  SpriteRenderer* childSprite = nullptr;
  // Filled when the template does not load. The pointers above then stay null, so each test
  // asserts anim first and prints this text.
  std::string loadError;

  // The picture starts away from the neutral values on purpose: scale 2 x 1, alpha 0.8, position
  // 5, 5. A track that replaced these values instead of working on top of them would show at once,
  // as the middle key of Pulse must give a scale of 4 x 2 and not 2 x 2.
  TrackScene() {
    rw.write("templates/Counter.xml", R"(<template>
      <entity name="Counter" position="5 5 0" scale="2 1 1">
        <SpriteRenderer sprite="actors/box" color="1 1 1 0.8"/>
        <Animator defaultState="-"><states>
          Pulse: for 1 scale 1>2>1;
          Grow: for 0.5 scale 1>2;
          Spin: for 1 scale 1>3 loop;
          Flash: for 1 color 1,1,1>1,0,0 alpha 1>0.5;
          Shake: for 1 move 0,0>2,0>0,1 loop;
          Walk: actors/walk_0..3 @4 scale 1>2
        </states></Animator>
        <entity name="Value" position="0 1 0">
          <SpriteRenderer sprite="actors/box"/>
        </entity>
      </entity></template>)");
    Entity* t = rw.world->loadTemplate("Counter", &loadError);
    if (!t) return;
    root = rw.world->instantiate(*t);
    child = root->find("Value");
    anim = root->getComponent<Animator>();
    rootSprite = root->getComponent<SpriteRenderer>();
    childSprite = child->getComponent<SpriteRenderer>();
  }
  void steps(int n) { rw.frames(n, kDt); }
};

TEST(AnimatorTracks, ReadsTheTrackTextAndRefusesBadTracks) {
  RenderWorld rw;
  struct Good {
    const char* text;
    size_t tracks;
    float length;
    // The four numbers are shared by all kinds of track, and unused ones stay 0. One scale number
    // fills both axes, so 1 is stored as {1, 1, 0, 0}, and a colour written without alpha gets
    // alpha 1.
    AnimTrack::Key lastKey;  // of the first track
  };
  // The length comes from "for" or, without it, from the frames: Bob has the four pictures 0 to 3
  // at 8 a second, which makes 0.5 s. A state may also have a length and no tracks at all, as
  // Still does.
  const Good good[] = {
      {"Pulse: for 0.5 scale 1>1.3>1", 1, 0.5f, {1, 1, 0, 0}},
      {"Wide: for 2 scale 1>2,3", 1, 2, {2, 3, 0, 0}},
      {"Flash: for 1 color 1,1,1>1,0,0 alpha 1>0.5 loop", 2, 1, {1, 0, 0, 1}},
      {"Fade: for 1 color 1,1,1,1>0.5,0.5,0.5,0.25", 1, 1, {0.5f, 0.5f, 0.5f, 0.25f}},
      {"Bob: actors/walk_0..3 @8 move 0,0>0,0.2", 1, 0.5f, {0, 0.2f, 0, 0}},
      {"Still: for 3", 0, 3, {}},
  };
  // The parser asks its context for whatever the text names. Sprites come from the fixture sheets
  // so that Bob can find its frames, while clips and entity references fail with a message because
  // no text here uses them.
  struct SheetContext final : LoadContext {
    AssetLibrary& lib;
    std::string f = "test";
    explicit SheetContext(AssetLibrary& l) : lib(l) {}
    const std::string& file() const override { return f; }
    const Sprite* sprite(std::string_view n, std::string& err) override { return lib.sprite(n, err); }
    const AudioClip* clip(std::string_view, std::string& err) override { return err = "no clips", nullptr; }
    bool entityRef(std::string_view, World**, EntityHandle*, std::function<bool(Entity&, std::string&)>,
                   std::string& err) override {
      return err = "no refs", false;
    }
  } ctx(*rw.assets);
  for (const Good& g : good) {
    SCOPED_TRACE(g.text);
    AnimState s;
    std::string err;
    ASSERT_TRUE(FieldCodec<AnimState>::parse(s, g.text, ctx, err)) << err;
    ASSERT_EQ(s.tracks.size(), g.tracks);
    EXPECT_FLOAT_EQ(s.length(), g.length);
    // Still has no tracks, and tracks[0] of an empty vector must not be touched.
    if (g.tracks) {
      EXPECT_EQ(s.tracks[0].keys.back(), g.lastKey);
    }
  }
  // Each text breaks one rule, and the second string only has to occur somewhere in the message.
  // In "for alpha 1" the word after "for" is no number, so it is refused as a length rather than
  // read as a track.
  const std::pair<const char*, const char*> bad[] = {
      {"A: scale 1>2", "needs frames or a length (for SECONDS)"},
      {"A: for 1 scale", "scale needs its keys"},
      {"A: for 1 scale 1>x", "scale keys are written like"},
      {"A: for 1 scale 1>>2", "scale keys are written like"},
      {"A: for 1 color 1,0>1,1,1", "color keys are written like"},
      {"A: for 1 move 1>2", "move keys are written like"},
      {"A: for 1 alpha 1,1", "alpha keys are written like"},
      {"A: for 1 alpha 1>nan", "alpha keys are written like"},
      {"A: for 0 alpha 1", "\"for\" takes the state's length"},
      {"A: for alpha 1", "\"for\" takes the state's length"},
      {"A: for 1 for 2 alpha 1", "\"for\" takes the state's length"},
      {"A: for 1 alpha 1 alpha 0.5", "two alpha tracks"},
  };
  for (const auto& [text, error] : bad) {
    SCOPED_TRACE(text);
    AnimState s;
    std::string err;
    EXPECT_FALSE(FieldCodec<AnimState>::parse(s, text, ctx, err));
    EXPECT_NE(err.find(error), std::string::npos) << err;
  }
}

TEST(AnimatorTracks, ABadTrackIsALoadErrorNamingTheFileAndLine) {
  RenderWorld rw;
  rw.write("templates/Bad.xml", "<template>\n<entity name=\"Bad\">\n<SpriteRenderer/>\n"
                                "<Animator states=\"Ok: for 1 alpha 1>0; Broken: for 1 scale 1>big\"/>\n"
                                "</entity></template>");
  std::string err;
  EXPECT_EQ(rw.world->loadTemplate("Bad", &err), nullptr);
  EXPECT_NE(err.find("templates/Bad.xml:4:"), std::string::npos) << err;
  EXPECT_NE(err.find("state \"Broken\": scale keys"), std::string::npos) << err;
}

TEST(AnimatorTracks, KeyframesSpreadOverTheStateAndLoopOrHold) {
  struct Case {
    const char* state;
    int frames;  // of 1/64 s
    Vec2 scale;
    Color root, child;  // tints
    Vec2 pos;
    bool finished;
  };
  const Color base{1, 1, 1, 0.8f}, white = Color::white();
  // Keys are evenly spaced and the values work on the scene's own. Pulse has keys at 0, 0.5 and 1
  // s, so at 0.25 s its factor is 1.5 and the scale 3 x 1.5. Flash at 0.5 s has alpha 0.75, which
  // gives the root 0.8 * 0.75 = 0.6 and the child 0.75. Shake at 0.75 s is halfway from 2, 0 to 0,
  // 1, an offset of 1, 0.5.
  const Case cases[] = {
      {"Pulse", 0, {2, 1}, base, white, {5, 5}, false},              // the first key at once
      {"Pulse", 16, {3, 1.5f}, base, white, {5, 5}, false},          // halfway to the middle key
      {"Pulse", 32, {4, 2}, base, white, {5, 5}, false},             // the middle key
      {"Pulse", 48, {3, 1.5f}, base, white, {5, 5}, false},          // on the way back
      {"Grow", 64, {4, 2}, base, white, {5, 5}, true},               // holds its last key
      {"Spin", 32, {4, 2}, base, white, {5, 5}, false},              // halfway up
      {"Spin", 80, {3, 1.5f}, base, white, {5, 5}, false},           // a quarter into the second round
      {"Flash", 32, {2, 1}, {1, 0.5f, 0.5f, 0.6f}, {1, 0.5f, 0.5f, 0.75f}, {5, 5}, false},
      {"Flash", 96, {2, 1}, {1, 0, 0, 0.4f}, {1, 0, 0, 0.5f}, {5, 5}, true},
      {"Shake", 16, {2, 1}, base, white, {6, 5}, false},
      {"Shake", 48, {2, 1}, base, white, {6, 5.5f}, false},
      {"Shake", 80, {2, 1}, base, white, {6, 5}, false},             // round again
      {"Walk", 32, {3, 1.5f}, base, white, {5, 5}, false},           // the frames give the length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " after " + std::to_string(c.frames) + " frames");
    // A new scene for each case, so nothing left over from one state can reach the numbers of the
    // next.
    TrackScene s;
    ASSERT_NE(s.anim, nullptr) << s.loadError;
    s.anim->play(c.state);
    s.steps(c.frames);
    Vec3 sc = s.root->localScale();
    EXPECT_NEAR(sc.x, c.scale.x, 1e-4);
    EXPECT_NEAR(sc.y, c.scale.y, 1e-4);
    // Compared exactly, because a scale track has only x and y and must leave z alone.
    EXPECT_EQ(sc.z, 1);
    for (auto [got, want] : {std::pair{s.rootSprite->color, c.root}, std::pair{s.childSprite->color, c.child}}) {
      EXPECT_NEAR(got.r, want.r, 1e-4);
      EXPECT_NEAR(got.g, want.g, 1e-4);
      EXPECT_NEAR(got.b, want.b, 1e-4);
      EXPECT_NEAR(got.a, want.a, 1e-4);
    }
    EXPECT_NEAR(s.root->localPosition().x, c.pos.x, 1e-4);
    EXPECT_NEAR(s.root->localPosition().y, c.pos.y, 1e-4);
    EXPECT_EQ(s.anim->finished(), c.finished);
  }
}

TEST(AnimatorTracks, TheNextStateStopAndDisablingPutBackWhatAStateChanged) {
  TrackScene s;
  ASSERT_NE(s.anim, nullptr) << s.loadError;
  s.anim->play("Flash");
  s.steps(32);
  // Makes sure the flash has really changed the child, or the check that its colour comes back
  // would prove nothing.
  ASSERT_NE(s.childSprite->color, Color::white());
  // Restarting mid-flash measures from the picture's own colours, not from the red of the flash.
  s.anim->playFromStart("Flash");
  // 1.5 s is past the end of the 1 s flash, so its last key holds: 0.8 * 0.5 = 0.4. Measured from
  // the half-faded 0.6 it would be 0.3.
  s.steps(96);
  EXPECT_NEAR(s.rootSprite->color.a, 0.4f, 1e-4);
  // No frame runs between this call and the checks below, so play itself has to put the colours
  // back, and exactly.
  s.anim->play("Grow");
  EXPECT_EQ(s.rootSprite->color, (Color{1, 1, 1, 0.8f}));
  EXPECT_EQ(s.childSprite->color, Color::white());
  s.steps(16);
  EXPECT_NEAR(s.root->localScale().x, 3, 1e-4);

  // A move adds to whatever else moves the entity; leaving the state takes only its own offset away.
  s.anim->play("Shake");
  EXPECT_EQ(s.root->localScale(), (Vec3{2, 1, 1}));
  s.steps(16);
  // Shake stands at offset 1, 0 here, so the position becomes 6, 8. At 0.75 s the offset is 1,
  // 0.5, which gives 6, 8.5, and stopping takes that offset off again and leaves 5, 8 with the
  // outside move kept.
  s.root->setLocalPosition(s.root->localPosition() + Vec3{0, 3, 0});
  s.steps(32);
  EXPECT_NEAR(s.root->localPosition().x, 6, 1e-4);
  EXPECT_NEAR(s.root->localPosition().y, 8.5f, 1e-4);
  s.anim->stop();
  EXPECT_NEAR(s.root->localPosition().x, 5, 1e-4);
  EXPECT_NEAR(s.root->localPosition().y, 8, 1e-4);
  s.steps(16);
  EXPECT_NEAR(s.root->localPosition().x, 5, 1e-4) << "a stopped state moves nothing";

  // Switched off mid-pulse: the picture is itself again; switched on, the pulse goes on where it was.
  s.anim->play("Spin");
  s.steps(32);
  s.anim->setEnabled(false);
  EXPECT_EQ(s.root->localScale(), (Vec3{2, 1, 1}));
  s.steps(32);
  EXPECT_EQ(s.root->localScale(), (Vec3{2, 1, 1}));
  // The scale is back without a frame in between. Had the pulse run on while disabled, 64 frames
  // would have brought it round to its first key and a scale of 2 instead of 4.
  s.anim->setEnabled(true);
  EXPECT_NEAR(s.root->localScale().x, 4, 1e-4);
}

TEST(AnimatorTracks, StandStillAtTimeScaleZeroUnlessOnRealTime) {
  TrackScene s;
  ASSERT_NE(s.anim, nullptr) << s.loadError;
  s.anim->play("Pulse");
  s.steps(16);
  s.rw.world->setTimeScale(0);
  s.steps(32);
  EXPECT_NEAR(s.root->localScale().x, 3, 1e-4) << "frozen with the game";
  // Real time counts from the switch on: 16 + 16 frames reach the middle key at 0.5 s. If the 32
  // frozen frames were made up for, the pulse would be at its end and the scale back at 2.
  s.anim->unscaledTime = true;
  s.steps(16);
  EXPECT_NEAR(s.root->localScale().x, 4, 1e-4) << "real time goes on";
}

TEST(AnimatorTracks, ColourReachesUiImagesAndTexts) {
  RenderWorld rw;
  Entity* canvas = rw.world->create("Canvas");
  canvas->addComponent<Canvas>();
  Entity* counter = rw.world->create("Counter", canvas);
  counter->addComponent<RectTransform>();
  auto* img = counter->addComponent<Image>();
  Entity* value = rw.world->create("Value", counter);
  value->addComponent<RectTransform>();
  auto* txt = value->addComponent<Text>();
  txt->color = Color{1, 1, 1, 1};
  auto* anim = counter->addComponent<Animator>();
  anim->defaultState = "-";
  // Built in code instead of from a template. The state has no frames, so seconds alone gives its
  // length, and its three keys lie at 0, 0.25 and 0.5 s.
  AnimState flash;
  flash.name = "Red";
  flash.seconds = 0.5f;
  AnimTrack red;
  std::string err;
  ASSERT_TRUE(AnimTrack::parse(AnimProp::Color, "1,1,1>1,0,0>1,1,1", red, err)) << err;
  flash.tracks.push_back(red);
  anim->setState(flash);
  rw.frames(1);
  anim->play("Red");
  // 0.25 s is the red middle key, where green is 0. The image sits on the animator's own entity
  // and the text on a child, so one track has to reach both.
  rw.frames(16, kDt);
  EXPECT_NEAR(img->color.g, 0, 1e-4);
  EXPECT_NEAR(txt->color.g, 0, 1e-4);
  // 40 frames make 0.625 s, past the end. The last key is white, so both colours are whole again
  // while the state still holds.
  rw.frames(24, kDt);
  EXPECT_EQ(img->color, Color::white());
  EXPECT_EQ(txt->color, Color::white());
  EXPECT_TRUE(anim->finished());
}

}  // namespace
}  // namespace leap
