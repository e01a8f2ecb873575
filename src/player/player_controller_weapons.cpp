// PlayerController: weapons, the weapon panel and the air-drop spawner.
#include <cmath>
#include <string>

#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "platform/base/random.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "player/player_controller.h"
#include "state/game_manager.h"
#include "ui/rewarded_video_ready.h"

namespace leap {

namespace {

// Bullets and bombs leave from the hero's hand, on the right whatever the facing; their own code turns them.
constexpr float kHandX = 0.71f;
constexpr float kHandY = 1.4f;
// Time the firing picture is held before resumeAfterShot chooses the next one.
constexpr float kShotPoseSeconds = 0.16f;
// Time the hero's colours flicker after a laser shot.
constexpr float kFlickerSeconds = 1.0f;

// The watch badge of a panel button (child "Watch", shown at scale 1, hidden at scale 0).
Entity* watchBadge(const Ref<Entity>& button) {
  Entity* b = button.get();
  return b ? b->find("Watch") : nullptr;
}

void setBadgeShown(const Ref<Entity>& button, bool shown) {
  if (Entity* w = watchBadge(button)) w->setLocalScale(shown ? Vec3{1, 1, 1} : Vec3{0, 0, 0});
}

// A missing button or badge counts as not shown, so the air-drop choice treats such a weapon as
// having no offer.
bool badgeShown(const Ref<Entity>& button) {
  Entity* w = watchBadge(button);
  return w && w->localScale().x >= 1;
}

void setText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.get()) x->text = s;
}

Text* textByTag(World& w, const char* tag) {
  Entity* e = w.findWithTag(tag);
  return e ? e->getComponent<Text>() : nullptr;
}

// A copy of a projectile template at (x, y, 0), unrotated; null when the scene gave no template.
Entity* spawnAt(World& w, const Ref<Entity>& prefab, float x, float y) {
  Entity* tpl = prefab.get();
  if (!tpl) return nullptr;
  return w.instantiate(*tpl, Vec3{x, y, 0}, Quat::identity());
}

// The beam templates point the way the hero faces: the sign goes on the template's own x scale before the copy.
void faceTemplate(const Ref<Entity>& prefab, bool left) {
  // Taking the absolute value first makes repeated calls harmless: a scale of -2 becomes 2 facing
  // right and stays -2 facing left. The template itself changes, so it has to be called before
  // each copy.
  if (Entity* tpl = prefab.get()) {
    Vec3 s = tpl->localScale();
    s.x = std::fabs(s.x) * (left ? -1.0f : 1.0f);
    tpl->setLocalScale(s);
  }
}

void spendOne(int& counter) {
  if (counter > 0) --counter;
}

// A rewarded video could be shown now: the AdMob rewarded ad is loaded or the Nimbo Ads placement is ready.
// Both answers come from the advert side; without it there is no video, so no drop.
bool rewardedVideoReady(World& w) {
  // Either callback may be unset, so each is tested before it is called.
  const auto& admob = RewardedVideoReady::admobLoaded;
  const auto& nimbo = RewardedVideoReady::nimboReady;
  return (admob && admob(w)) || (nimbo && nimbo(w));
}

Random& rng(World& w) {
  // One generator shared by all calls that find no random service in the world.
  static Random fallback;
  return w.services().random ? *w.services().random : fallback;
}

}  // namespace

// ---- per-frame work ----

void PlayerController::WeaponsPanelSetupFrame() {
  // Tried again until an entity tagged Fire_Button exists, then the set-up is done once. The flag
  // also tells SetWeaponsVar and the air-drop code that the button references have been looked up.
  if (WeaponsButtonsAlreadyInitialzed) return;
  if (!world().findWithTag("Fire_Button")) return;
  WeaponsButtonsAlreadyInitialzed = true;
  MakeWeaponsButtonsAlreadyInitialzed();
}

void PlayerController::WeaponsEffectsFrame() {
  // Rebuilt from the current state on each call, so a value set elsewhere, as in IncreaseLife,
  // lasts only until then. Firing clears canShotNow and growing sets growingUp; either one turns
  // it off.
  StaticStrings::UnlimitedWeapons = canShotNow && canShot && !isEnteringBonus && !growingUp && !isDead;
  if (!ActiveRandomColorsEffect) return;
  // DisableRandomColorsEffect picks the renderer in the same way. The two must agree, or the
  // flicker colour would stay on the hero.
  Entity* sprite = entity().find("Sprite");
  SpriteRenderer* r = sprite ? sprite->getComponent<SpriteRenderer>() : render.get();
  if (!r) return;
  Random& g = rng(world());
  auto channel = [&g] { return static_cast<float>(g.range(0, 255)) / 255.0f; };
  // Red, green and blue are drawn one after the other; changing the order would give other colours
  // for the same random sequence.
  const float red = channel();
  const float green = channel();
  const float blue = channel();
  r->color = {red, green, blue, 1};
}

// ---- the weapon panel ----

void PlayerController::MakeWeaponsButtonsAlreadyInitialzed() {
  // An entity that is absent leaves its reference empty, and the code using these references tests
  // for that, so a panel with fewer buttons still works.
  World& w = world();
  bomb_Button = w.findWithTag("bomb_Button");
  Fire_Button = w.findWithTag("Fire_Button");
  Leaser_Button = w.findWithTag("Leaser_Button");
  Bullet_Button = w.findWithTag("Bullet_Button");
  auto image = [](const Ref<Entity>& b) -> Image* { return b.get() ? b->getComponent<Image>() : nullptr; };
  bomb_Button_IMG = image(bomb_Button);
  Fire_Button_IMG = image(Fire_Button);
  Leaser_Button_IMG = image(Leaser_Button);
  Bullet_Button_IMG = image(Bullet_Button);
  Bomb_ValTxt = textByTag(w, "BombVal");
  Leaser_ValTxt = textByTag(w, "LeaserVal");
  Flamer_ValTxt = textByTag(w, "FlameVal");
  Bullet_ValTxt = textByTag(w, "BulletVal");

  GameManager& gm = GameManager::Instance();
  // The button is held by reference to the controller's own member, which outlives this local
  // table.
  struct Row {
    const Ref<Entity>& button;
    int drop;
    int count;
  };
  const Row rows[] = {{Fire_Button, gm.FlameDropVal, gm.FlameVal},
                      {Leaser_Button, gm.LeaserDropVal, gm.LeaserVal},
                      {bomb_Button, gm.BombDropVal, gm.BombVal},
                      {Bullet_Button, gm.BulletDropVal, gm.BulletVal}};
  for (const Row& r : rows) {
    // The offer amount is written even while the badge is hidden: a drop of 5 reads "+5" whenever
    // it appears later.
    Entity* b = r.button.get();
    if (!b) continue;
    if (Entity* v = b->find("Watch/value"))
      if (Text* t = v->getComponent<Text>()) t->text = "+" + std::to_string(r.drop);
    // A weapon that ran dry and has an offer waiting shows its watch badge.
    if (r.drop > 0 && r.count <= 0) setBadgeShown(r.button, true);
  }
}

// Brings the panel in line with the counters. It stops early in a scene without the BombVal text,
// and the colours need the button images from the set-up as well.
void PlayerController::SetWeaponsVar() {
  World& w = world();
  if (!w.findWithTag("BombVal")) return;
  // The panel may be refreshed before its set-up frame (the timer starts it): take the texts now.
  if (!Bomb_ValTxt) Bomb_ValTxt = textByTag(w, "BombVal");
  if (!Leaser_ValTxt) Leaser_ValTxt = textByTag(w, "LeaserVal");
  if (!Flamer_ValTxt) Flamer_ValTxt = textByTag(w, "FlameVal");
  if (!Bullet_ValTxt) Bullet_ValTxt = textByTag(w, "BulletVal");

  GameManager& gm = GameManager::Instance();
  const bool unlimited = StaticStrings::UnlimitedWeapons;
  if (unlimited) {
    // The laser text serves as the memory of the previous state: the sound plays only when it is
    // not yet "+". The test therefore has to come before the texts are overwritten.
    if (Text* t = Leaser_ValTxt.get(); t && t->text != "+") playSound(&GameSounds::PlayWeaponseRewardedSound);
    for (const Ref<Text>* t : {&Leaser_ValTxt, &Bomb_ValTxt, &Flamer_ValTxt, &Bullet_ValTxt}) setText(*t, "+");
    for (const Ref<Entity>* b : {&Fire_Button, &Leaser_Button, &bomb_Button, &Bullet_Button}) setBadgeShown(*b, false);
  } else {
    setText(Leaser_ValTxt, std::to_string(gm.LeaserVal));
    setText(Bomb_ValTxt, std::to_string(gm.BombVal));
    setText(Flamer_ValTxt, std::to_string(gm.FlameVal));
    setText(Bullet_ValTxt, std::to_string(gm.BulletVal));
  }
  // The images are fetched during set-up, so before that there is nothing to tint.
  if (!WeaponsButtonsAlreadyInitialzed) return;
  auto tint = [unlimited](const Ref<Image>& img, int count) {
    // A usable weapon gets opacity 0.8 and an empty one 0.3. In the unlimited state a count of 0
    // still gives 0.8.
    if (Image* i = img.get()) i->color = {1, 1, 1, count > 0 || unlimited ? 0.8f : 0.3f};
  };
  tint(Leaser_Button_IMG, gm.LeaserVal);
  tint(bomb_Button_IMG, gm.BombVal);
  tint(Fire_Button_IMG, gm.FlameVal);
  tint(Bullet_Button_IMG, gm.BulletVal);
}

// An unknown name changes no counter. The panel is not refreshed here, so the new amount shows
// once the texts are next written.
void PlayerController::AddWeaponsevalTo(std::string To) {
  GameManager& gm = GameManager::Instance();
  if (To == StaticStrings::AddWeaponsevalToFlame) gm.FlameVal += StaticStrings::AddWeaponsevalToFlameVal;
  if (To == StaticStrings::AddWeaponsevalToBomb) gm.BombVal += StaticStrings::AddWeaponsevalToBombVal;
  if (To == StaticStrings::AddWeaponsevalToBullet) gm.BulletVal += StaticStrings::AddWeaponsevalToBulletVal;
  // The laser has its own amount in the configuration; a laser request uses it like the others.
  if (To == StaticStrings::AddWeaponsevalToLeaser) gm.LeaserVal += StaticStrings::AddWeaponsevalToLeaserVal;
}

// ---- firing ----

void PlayerController::Shot() {
  GameManager& gm = GameManager::Instance();
  // All conditions must hold before a bullet leaves, and canShotNow is then cleared, so one press
  // cannot fire again until it is set back to true.
  if (!canShotNow || !canShot || gm.BulletVal <= 0 || isEnteringBonus || growingUp || isDead) return;
  canShotNow = false;
  ShotBullet();
}

// Makes no checks of its own; Shot has already made them.
void PlayerController::ShotBullet() {
  const Vec3 p = entity().position();
  playSound(&GameSounds::PlayShotSound);
  spawnAt(world(), BulletPrefab, p.x + kHandX, p.y + kHandY);
  spendOne(GameManager::Instance().BulletVal);
  // A swimming hero keeps his swim pictures, so there is no firing pose and nothing to resume.
  if (!isSwimming) {
    CancelWalkAnimation();
    setRendererSprite(shotFrames, 0);
    invoke("resumeAfterShot", kShotPoseSeconds);
  }
}

// One flame at a time: while a copy exists under this name, the call does nothing and spends
// nothing. The counter is not tested here; spendOne only keeps it from going below zero.
void PlayerController::Shot_Fire_flame() {
  if (world().find("Fire_flame(Clone)")) return;
  const Vec3 p = entity().position();
  const bool left = isFlipped();
  // The template is turned before it is copied, because the copy takes its direction from it. For
  // a hero at x = 10 the flame appears at 7 facing left and at 13 facing right.
  faceTemplate(Fire_flame, left);
  spawnAt(world(), Fire_flame, p.x + (left ? -3.0f : 3.0f), p.y + 1);
  GameManager& gm = GameManager::Instance();
  spendOne(gm.FlameVal);
  setText(Flamer_ValTxt, std::to_string(gm.FlameVal));
  if (!isSwimming) {
    CancelWalkAnimation();
    setRendererSprite(shotFrames, 0);
    invoke("resumeAfterShot", kShotPoseSeconds);
  }
}

void PlayerController::Shot_Leaser() {
  // Follows the same one-copy rule as the flame, but with an offset of 4: from x = 10 the beam is
  // placed at 6 or 14.
  if (world().find("Leaser(Clone)")) return;
  const Vec3 p = entity().position();
  const bool left = isFlipped();
  faceTemplate(Leaser, left);
  spawnAt(world(), Leaser, p.x + (left ? -4.0f : 4.0f), p.y + 0.7f);
  // From here WeaponsEffectsFrame repaints the hero in random colours until the delayed call
  // clears the flag and restores white.
  ActiveRandomColorsEffect = true;
  invoke("DisableRandomColorsEffect", kFlickerSeconds);
  GameManager& gm = GameManager::Instance();
  spendOne(gm.LeaserVal);
  setText(Leaser_ValTxt, std::to_string(gm.LeaserVal));
  if (!isSwimming) {
    CancelWalkAnimation();
    setRendererSprite(shotFrames, 0);
    invoke("resumeAfterShot", kShotPoseSeconds);
  }
}

void PlayerController::Shot_Boom() {
  if (world().find("Boom(Clone)")) return;
  // Dropping a bomb ends the walk. It comes before the firing pose because CancelWalk may show the
  // idle picture, and with walkActivated cleared resumeAfterShot will not restart the cycle.
  CancelWalk();
  const Vec3 p = entity().position();
  spawnAt(world(), BoomPrefab, p.x + kHandX, p.y + kHandY);
  GameManager& gm = GameManager::Instance();
  spendOne(gm.BombVal);
  setText(Bomb_ValTxt, std::to_string(gm.BombVal));
  if (!isSwimming) {
    CancelWalkAnimation();
    setRendererSprite(shotFrames, 0);
    invoke("resumeAfterShot", kShotPoseSeconds);
  }
}

// Looks at the state at the end of the pose rather than at the shot: the hero may have left the
// ground or stopped meanwhile. On the ground, a dead hero keeps his current picture.
void PlayerController::resumeAfterShot() {
  if (feetContact <= 0) {
    SetJumpFrame();
    return;
  }
  if (walkActivated) {
    ResumeWalkAnimation();
  } else if (!isDead) {
    setRendererSprite(idleFrames, 0);
  }
}

void PlayerController::setCanShot(bool canShotValue) { canShot = canShotValue; }

void PlayerController::DisableRandomColorsEffect() {
  // Clearing the flag ends the repainting; without that the white set below would be replaced on
  // the next effects call.
  ActiveRandomColorsEffect = false;
  Entity* sprite = entity().find("Sprite");
  SpriteRenderer* r = sprite ? sprite->getComponent<SpriteRenderer>() : render.get();
  if (r) r->color = Color::white();
}

// ---- air drops ----

void PlayerController::SpawnWatchVideoAirdrop() {
  if (!rewardedVideoReady(world())) return;
  // The badges are read through the button references, so the panel must be set up. With unlimited
  // weapons no offer is needed.
  if (!WeaponsButtonsAlreadyInitialzed || StaticStrings::UnlimitedWeapons) return;
  Entity* player = world().findWithTag("Player");
  if (!player) return;
  const Vec3 p = player->position();
  // Drops are spaced by distance: nothing appears until the hero reaches the position stored by
  // the previous one.
  if (p.x < StaticStrings::AirDropRewardedVideoNextSpawnedAtPos) return;

  // The first empty weapon that has no offer on its button yet.
  GameManager& gm = GameManager::Instance();
  // Fixed order of preference: flame, laser, bomb, bullet. If flame and laser are both empty and
  // the flame already shows its badge, the laser is chosen.
  const char* weapon = nullptr;
  if (gm.FlameVal <= 0 && !badgeShown(Fire_Button))
    weapon = "Fire";
  else if (gm.LeaserVal <= 0 && !badgeShown(Leaser_Button))
    weapon = "Leaser";
  else if (gm.BombVal <= 0 && !badgeShown(bomb_Button))
    weapon = "bomb";
  else if (gm.BulletVal <= 0 && !badgeShown(Bullet_Button))
    weapon = "Bullet";
  if (!weapon) return;

  // The copy is not told which weapon it is for; the name is left in shared state, and it is set
  // before the copy is made.
  StaticStrings::WeaponseNeededIs = weapon;
  const int r = rng(world()).range(1, 4);
  // The drop starts 15 units to the right of the hero, raised by the random amount.
  Entity* drop = spawnAt(world(), AirDropRewardedVideo, p.x + 15, p.y + static_cast<float>(r));
  if (drop) {
    Entity* balloon = drop->find("baloon");
    if (isSwimming) {
      // Under water the drop rises on bubbles instead of a balloon.
      if (Entity* bubbles = drop->find("swimmingBubles"))
        for (auto& c : bubbles->components())
          if (c->type().name == "airdropswimmingbubble") c->setEnabled(true);
      if (balloon) balloon->setLocalScale({0, 0, 1});
    } else if (balloon) {
      balloon->setLocalScale({5, 5, 1});
    }
  }
  // Moves on even when no copy could be made. At x = 100 with a distance of 50, the next drop
  // needs x = 150.
  StaticStrings::AirDropRewardedVideoNextSpawnedAtPos =
      p.x + static_cast<float>(StaticStrings::SpawnWatchVideoAirdropEachdistance);
}

}  // namespace leap
