// Sprite-frame animation and particles: the state text form, playing states at their
// rate on game time, and particle lifetimes, emission and drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "render_fixture.h"

namespace leap {
namespace {

using test::RenderWorld;

// Resolves sprites through the fixture sheets, as the scene loader does.
class SheetContext final : public LoadContext {
 public:
  // Keeps only a reference to the library, so the AssetLibrary must outlive the context.
  explicit SheetContext(AssetLibrary& lib) : lib_(lib) {}
  const std::string& file() const override { return file_; }
  const Sprite* sprite(std::string_view name, std::string& err) override { return lib_.sprite(name, err); }
  // Clips and entity references are refused with an error text, so a parse that asks for either
  // fails visibly instead of getting an empty result.
  const AudioClip* clip(std::string_view, std::string& err) override {
    err = "no clips here";
    return nullptr;
  }
  bool entityRef(std::string_view, World**, EntityHandle*, std::function<bool(Entity&, std::string&)>,
                 std::string& err) override {
    err = "no references here";
    return false;
  }

 private:
  AssetLibrary& lib_;
  std::string file_ = "test";
};

// Runs the AnimState codec over two tables: texts that must parse to exact fields, and texts that
// must be refused with a telling error.
TEST(AnimState, ReadsTheTextForm) {
  RenderWorld rw;
  SheetContext ctx(*rw.assets);
  struct Good {
    const char* text;
    const char* name;
    std::vector<std::string> frames;
    float fps;
    bool loop;
  };
  // Without "@" the rate is 12, and without "loop" the state plays once. A run such as walk_1..3
  // includes both ends, giving three frames. Blanks around the name are trimmed but kept inside
  // it, and a state may have no frames at all.
  const Good good[] = {
      {"Idle: actors/walk_0 actors/walk_1 @8 loop", "Idle", {"actors/walk_0", "actors/walk_1"}, 8, true},
      {"Die: actors/hero", "Die", {"actors/hero"}, 12, false},
      {"  Run fast : actors/walk_1..3 @15 ", "Run fast", {"actors/walk_1", "actors/walk_2", "actors/walk_3"}, 15,
       false},
      {"Empty:", "Empty", {}, 12, false},
      {"Slow: once actors/box @2.5", "Slow", {"actors/box"}, 2.5f, false},
  };
  for (const Good& g : good) {
    SCOPED_TRACE(g.text);
    AnimState s;
    std::string err;
    // A failed ASSERT ends the whole test, so the cases after it are not tried; the trace above
    // names the text that failed.
    ASSERT_TRUE(FieldCodec<AnimState>::parse(s, g.text, ctx, err)) << err;
    EXPECT_EQ(s.name, g.name);
    std::vector<std::string> names;
    // Frames are held as sprite pointers, so their names are collected to compare with the table.
    for (auto* f : s.frames) names.push_back(f->name);
    EXPECT_EQ(names, g.frames);
    EXPECT_FLOAT_EQ(s.fps, g.fps);
    EXPECT_EQ(s.loop, g.loop);
  }
  struct Bad {
    const char* text;
    const char* error;
  };
  // Each error is only a fragment, matched anywhere in the message. The last two rows cover a run
  // that counts down and one with no number to start from.
  const Bad bad[] = {
      {"actors/walk_0 @8", "is \"Name: sheet/frame"},
      {": actors/box", "is \"Name: sheet/frame"},
      {"A: actors/box @0", "state \"A\": the rate is one positive number"},
      {"A: actors/box @8 @9", "the rate is one positive number"},
      {"A: actors/missing", "has no frame \"missing\""},
      {"A: nosheet/x", "nosheet.atlas: cannot open"},
      {"A: actors/walk_3..1", "bad frame run \"actors/walk_3..1\""},
      {"A: actors/walk..3", "bad frame run"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    AnimState s;
    std::string err;
    EXPECT_FALSE(FieldCodec<AnimState>::parse(s, b.text, ctx, err));
    EXPECT_NE(err.find(b.error), std::string::npos) << err;
  }
}

// A world with one snail whose animator has a looping Walk (four frames, 8 a second) and a
// one-shot Die (two frames, 4 a second). Walk comes first in the list, so it is the state that
// starts by itself.
struct SnailScene {
  RenderWorld rw;
  Entity* snail = nullptr;
  Animator* anim = nullptr;
  SpriteRenderer* render = nullptr;

  SnailScene() {
    rw.write("templates/Snail.xml", R"(<template><entity name="Snail">
        <SpriteRenderer sprite="actors/box"/>
        <Animator><states>Walk: actors/walk_0..3 @8 loop;
                          Die: actors/hero actors/box @4</states></Animator>
      </entity></template>)");
    std::string err;
    Entity* t = rw.world->loadTemplate("Snail", &err);
    // ASSERT cannot be used in a constructor, so a failed load is recorded here and the pointers
    // stay null. Each test therefore checks anim before using the scene.
    EXPECT_NE(t, nullptr) << err;
    if (!t) return;
    snail = rw.world->instantiate(*t);
    anim = snail->getComponent<Animator>();
    render = snail->getComponent<SpriteRenderer>();
  }
  std::string shown() const { return render->sprite ? render->sprite->name : "(none)"; }
  // Frames of 1/64 s: eight of them make one frame of an 8-per-second state.
  void steps(int n) { rw.frames(n, 1.0f / 64.0f); }
};

TEST(Animator, PlaysTheFirstStateAtItsRateAndLoops) {
  SnailScene s;
  ASSERT_NE(s.anim, nullptr);
  EXPECT_EQ(s.shown(), "actors/box");  // nothing shown before the animator starts
  s.steps(1);
  EXPECT_EQ(s.anim->currentState(), "Walk");
  EXPECT_EQ(s.shown(), "actors/walk_0");
  s.steps(6);
  EXPECT_EQ(s.shown(), "actors/walk_0");
  s.steps(1);  // 0.125 s
  EXPECT_EQ(s.shown(), "actors/walk_1");
  s.steps(16);
  EXPECT_EQ(s.shown(), "actors/walk_3");
  s.steps(8);  // 0.5 s: round again
  EXPECT_EQ(s.shown(), "actors/walk_0");
  EXPECT_FALSE(s.anim->finished());

  // Playing the running state again does not restart it.
  s.steps(8);
  s.anim->play("Walk");
  EXPECT_EQ(s.shown(), "actors/walk_1");
  // speed doubles the rate.
  s.anim->speed = 2;
  // Four steps at double speed advance as far as eight at normal speed, which is one Walk frame.
  s.steps(4);
  EXPECT_EQ(s.shown(), "actors/walk_2");
}

TEST(Animator, StandsStillAtTimeScaleZeroUnlessOnRealTime) {
  SnailScene s;
  ASSERT_NE(s.anim, nullptr);
  // Nine steps, not eight, put the animator just past the change to walk_1, away from the
  // boundary.
  s.steps(9);
  ASSERT_EQ(s.shown(), "actors/walk_1");
  s.rw.world->setTimeScale(0);
  s.steps(100);
  EXPECT_EQ(s.shown(), "actors/walk_1");
  s.anim->unscaledTime = true;
  // The time already spent in the state is kept: 9 + 8 = 17 steps, past the 16 at which walk_2
  // begins.
  s.steps(8);
  EXPECT_EQ(s.shown(), "actors/walk_2");
}

TEST(Animator, OneShotHoldsItsLastFrameAndReplaysWhenPlayedAgain) {
  SnailScene s;
  ASSERT_NE(s.anim, nullptr);
  s.steps(1);
  // By name, as timed calls and buttons do.
  EXPECT_TRUE(s.snail->sendMessage("Play", std::string("Die")));
  EXPECT_EQ(s.shown(), "actors/hero");  // at once, not at the next frame
  s.steps(16);                          // 0.25 s at 4 a second
  EXPECT_EQ(s.shown(), "actors/box");
  // Showing the last frame is not yet the end: box must also last its own 0.25 s, so Die finishes
  // at 0.5 s.
  EXPECT_FALSE(s.anim->finished());
  s.steps(64);
  EXPECT_EQ(s.shown(), "actors/box");
  EXPECT_TRUE(s.anim->finished());
  // play() leaves a running state alone but restarts a finished one.
  s.anim->play("Die");
  EXPECT_EQ(s.shown(), "actors/hero");
  EXPECT_FALSE(s.anim->finished());

  s.anim->playFromStart("Walk");
  // Ten steps are 0.156 s, enough to reach walk_1, so walk_0 afterwards proves that playFromStart
  // restarts even a running state.
  s.steps(10);
  s.anim->playFromStart("Walk");
  EXPECT_EQ(s.shown(), "actors/walk_0");

  // An unknown name is logged and the current state stays as it was.
  s.anim->play("Jump");
  EXPECT_TRUE(s.rw.logHas("Animator has no state \"Jump\""));
  EXPECT_EQ(s.anim->currentState(), "Walk");
}

TEST(Animator, StopLeavesTheSpriteToOthers) {
  SnailScene s;
  ASSERT_NE(s.anim, nullptr);
  s.steps(1);
  s.anim->stop();
  EXPECT_FALSE(s.anim->isPlaying());
  s.render->setSprite(s.rw.sprite("actors/wide"));
  s.steps(40);
  EXPECT_EQ(s.shown(), "actors/wide");
  // Disabled animators do not run either.
  s.anim->play("Walk");
  // play() has already put walk_0 on the sprite. Forty running steps would be five frames, ending
  // on walk_1; a multiple of 32 would come round to walk_0 and hide a failure.
  s.anim->setEnabled(false);
  s.steps(40);
  EXPECT_EQ(s.shown(), "actors/walk_0");
}

// ---- particles ----

ParticleSystem* emitter(RenderWorld& rw, Vec3 pos = {5, 5, 0}) {
  // Sets only position and sprite; everything else keeps the component's defaults, which some
  // tests rely on for a burst of ten in the first frame.
  Entity* e = rw.world->create("Sparks");
  e->setPosition(pos);
  auto* p = e->addComponent<ParticleSystem>();
  p->sprite = rw.sprite("actors/spark");
  return p;
}

// A system is alive while it emits or still has particles, so isPlaying() turns false at 0.2 s but
// isAlive() only once the burst has expired.
TEST(ParticleSystem, BurstLivesItsLifetimeThenTheSystemIsDead) {
  RenderWorld rw;
  ParticleSystem* p = emitter(rw);
  p->burst = 10;
  p->lifetime = 0.5f;
  p->duration = 0.2f;
  EXPECT_TRUE(p->isAlive());  // playOnAwake: emitting, the burst comes with the first frame
  rw.frames(1);
  EXPECT_EQ(p->particleCount(), 10);
  rw.frames(15);  // 0.25 s: emission over, particles still flying
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isAlive());
  EXPECT_EQ(p->particleCount(), 10);
  rw.frames(16);  // past 0.5 s of life
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isAlive());
  // Played again, it bursts again.
  p->play();
  rw.frames(1);
  EXPECT_EQ(p->particleCount(), 10);
}

TEST(ParticleSystem, EmitsAtItsRateUpToItsCapAndLoopsUntilStopped) {
  RenderWorld rw;
  ParticleSystem* p = emitter(rw);
  p->burst = 0;
  p->rate = 30;
  // Longer than the 1.5 s run, so no particle expires and the count equals the number emitted: 30
  // a second for 1 s.
  p->lifetime = 10;
  p->duration = 1;
  rw.frames(90);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_NEAR(p->particleCount(), 30, 1);

  ParticleSystem* capped = emitter(rw);
  capped->maxParticles = 5;
  capped->burst = 20;
  rw.frames(2);
  EXPECT_EQ(capped->particleCount(), 5);

  ParticleSystem* looping = emitter(rw);
  looping->loop = true;
  looping->duration = 0.25f;
  looping->lifetime = 0.3f;  // longer than a cycle: never a moment without particles
  rw.frames(120);
  EXPECT_TRUE(looping->isAlive());
  EXPECT_GT(looping->particleCount(), 0);
  looping->stop();
  // Twenty frames are 0.33 s, longer than the 0.3 s lifetime, so even a particle emitted just
  // before stop() has expired.
  rw.frames(20);
  EXPECT_FALSE(looping->isAlive());
}

TEST(ParticleSystem, FallsWithGravityAndStandsStillAtTimeScaleZero) {
  RenderWorld rw;
  ParticleSystem* p = emitter(rw, {2, 8, 0});
  p->burst = 1;
  // With no starting speed, gravity alone moves the particle, and x must stay at the emitter's.
  p->speedMin = p->speedMax = 0;
  p->gravity = 10;
  p->lifetime = 5;
  rw.frames(1);
  rw.frames(30);  // half a second
  ASSERT_EQ(p->particleCount(), 1);
  Vec2 at = p->worldPosition(p->particles()[0]);
  EXPECT_FLOAT_EQ(at.x, 2);
  // Both frames() calls count, 31 frames in all. The fall is about 1.33, so y is near 6.67; the
  // tolerance leaves room for stepwise integration.
  float t = 31.0f / 60.0f;
  EXPECT_NEAR(at.y, 8 - 0.5f * 10 * t * t, 0.1f);
  rw.world->setTimeScale(0);
  rw.frames(60);
  EXPECT_EQ(p->worldPosition(p->particles()[0]), at);
  // Without worldSpace they move with the emitter.
  p->worldSpace = false;
  // Clearing first makes particles()[0] the one emitted next. Time still stands at zero, so only
  // the emitter's move can change where it is.
  p->clear();
  p->emit(1);
  p->entity().setPosition({4, 4, 0});
  EXPECT_EQ(p->worldPosition(p->particles()[0]), (Vec2{4, 4}));
}

// Each run builds its own world, so equal positions must come from the seed and not from shared
// state.
TEST(ParticleSystem, WithoutARandomServiceRunsRepeatWithAFixedSeed) {
  auto run = [] {
    RenderWorld rw(false);
    ParticleSystem* p = emitter(rw);
    rw.frames(10);
    std::vector<float> xs;
    for (auto& q : p->particles()) xs.push_back(q.pos.x);
    return xs;
  };
  std::vector<float> a = run(), b = run();
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(a, b);
  // Guards against a trivial pass: the runs must match although particles within one run differ.
  EXPECT_NE(a[0], a[1]);
}

// All three objects share one position and are created in the order particles, front, back, so the
// drawing order must come from sortingOrder.
TEST(ParticleSystem, DrawnAsSpritesInItsSortingPlace) {
  RenderWorld rw;
  rw.camera();
  ParticleSystem* p = emitter(rw);
  p->startColor = Color{1, 0, 0, 1};
  p->endColor = Color{1, 0, 0, 0};
  p->startSize = 2;
  SpriteRenderer* front = rw.sprite("Front", {5, 5, 0}, "actors/box");
  front->sortingOrder = 1;
  SpriteRenderer* back = rw.sprite("Back", {5, 5, 0}, "actors/box");
  back->sortingOrder = -1;
  rw.frames(1);
  rw.draw();
  auto draws = rw.worldDraws();
  // The back box, ten particles and the front box, in that order; the loop below covers draws 1 to
  // 10.
  ASSERT_EQ(draws.size(), 12u);
  EXPECT_EQ(draws.front().texture, back->sprite->texture);
  EXPECT_EQ(draws.front().src, (RectI{16, 0, 16, 16}));
  EXPECT_EQ(draws.back().src, (RectI{16, 0, 16, 16}));
  for (size_t i = 1; i < 11; ++i) {
    EXPECT_EQ(draws[i].src, (RectI{32, 24, 4, 4}));
    EXPECT_EQ(draws[i].color.r, 1);
    EXPECT_LT(draws[i].color.a, 1);  // fading over its life
    EXPECT_GT(draws[i].dst.w, 4);    // growing from twice the sprite's size towards once
  }
  EXPECT_EQ(rw.render->stats().particles, 10);
  EXPECT_TRUE(p->isVisible());
}

}  // namespace
}  // namespace leap
