/*
 * Turns a weapon button or key press into a shot or a refusal. The four operations differ only in
 * the counter, animator and operation name they hand to press(), which chooses between firing and
 * the empty feedback. The counters live in GameManager and are read at the moment of the press,
 * while update() looks up the player and the animators by tag and keeps them, so a press before
 * that lookup finds null references and has no effect.
 */
#include "player/tov_btn.h"

#include "audio/game_sounds.h"
#include "config/static_strings.h"
#include "platform/device/input.h"
#include "platform/render/all.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "state/game_manager.h"

namespace leap {

namespace {
// The animator on the parent of the entity carrying `tag`, or null.
Animator* counterAnimator(World& w, const char* tag) {
  Entity* e = w.findWithTag(tag);
  Entity* parent = e ? e->parent() : nullptr;
  return parent ? parent->getComponent<Animator>() : nullptr;
}
}  // namespace

void tov_btn::describe(TypeBuilder<tov_btn>& t) {
  t.state("FlameVal_Animator", &tov_btn::FlameVal_Animator)
      .state("BombVal_Animator", &tov_btn::BombVal_Animator)
      .state("LeaserValAnimator", &tov_btn::LeaserValAnimator)
      .state("BulletValValAnimator", &tov_btn::BulletValValAnimator)
      .state("PlayerController_Cs", &tov_btn::PlayerController_Cs)
      .state("PlayerController_CsAlreadySet", &tov_btn::PlayerController_CsAlreadySet)
      .op("L_btn_Clicke", &tov_btn::L_btn_Clicke)
      .op("F_btn_Clicked", &tov_btn::F_btn_Clicked)
      .op("C_btn_Clicked", &tov_btn::C_btn_Clicked)
      .op("B_btn_Clicked", &tov_btn::B_btn_Clicked);
}

void tov_btn::update() {
  // The flag goes up whether or not the lookups succeed, so a tag missing in this frame is not
  // searched for again and its reference stays null.
  if (!PlayerController_CsAlreadySet && StaticStrings::playerreadyonscene) {
    PlayerController_CsAlreadySet = true;
    FlameVal_Animator = counterAnimator(world(), "FlameVal");
    BombVal_Animator = counterAnimator(world(), "BombVal");
    LeaserValAnimator = counterAnimator(world(), "LeaserVal");
    BulletValValAnimator = counterAnimator(world(), "BulletVal");
    if (Entity* p = world().findWithTag("Player")) PlayerController_Cs = p->getComponent<PlayerController>();
  }
  // Only the key reading stops at a time scale of 0; the lookup above still runs.
  if (world().timeScale() == 0) return;
  const Input* in = world().services().input;
  if (!in) return;
  if (in->getKeyDown(Key::C))
    L_btn_Clicke();
  else if (in->getKeyDown(Key::V))
    F_btn_Clicked();
  else if (in->getKeyDown(Key::B))
    C_btn_Clicked();
}

void tov_btn::press(int counter, const Ref<Animator>& anim, const char* fireOp) {
  PlayerController* pc = PlayerController_Cs.get();
  if (counter > 0 || StaticStrings::UnlimitedWeapons) {
    if (pc) pc->call(fireOp);
  } else {
    if (Animator* a = anim.get()) {
      a->setEnabled(true);
      a->playFromStart("WeaponseNotEnoughEffects");
    }
    if (pc) pc->playSound(&GameSounds::PlayWeaponseEmptySound);
  }
  // Comes last and after either outcome, so the player sees the counters as the fire operation
  // left them.
  if (pc) pc->SetWeaponsVar();
}

void tov_btn::L_btn_Clicke() { press(GameManager::Instance().LeaserVal, LeaserValAnimator, "Shot_Leaser"); }
void tov_btn::F_btn_Clicked() { press(GameManager::Instance().FlameVal, FlameVal_Animator, "Shot_Fire_flame"); }
void tov_btn::C_btn_Clicked() { press(GameManager::Instance().BombVal, BombVal_Animator, "Shot_Boom"); }
void tov_btn::B_btn_Clicked() { press(GameManager::Instance().BulletVal, BulletValValAnimator, "ShotBullet"); }

LEAP_COMPONENT(tov_btn)

}  // namespace leap
