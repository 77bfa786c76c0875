/*
 * Turns pull mode on and off by restyling the Outline of each nail in the loaded level.
 * SetupFeature and NotSetupFeature share the EachNail walk, and the second puts back the white
 * colour, the scale of 1 and the disabled state that the first replaced.
 */
#include "game/boosters/nail_pull_feature.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/nail_item.h"

namespace game {

namespace {
template <class F>
void EachNail(F&& f) {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  // With no controller or no loaded level nothing is visited, yet `check` still changes in both
  // callers.
  if (!cw || !cw->rootlevel) return;
  for (Nail_Item* n : cw->rootlevel->litsnail_mydictionary.Values())
    if (n && n->gameObject()->activeInHierarchy()) f(n);
}
}  // namespace

NailPullFeature& NailPullFeature::Instance() {
  static NailPullFeature s;
  return s;
}

engine::Event<>& NailPullFeature::EventNailPulled() {
  static engine::Event<> e;
  return e;
}

void NailPullFeature::SetupFeature() {
  check = true;
  if (ControllPlayGame* play = ControllPlayGame::get_Instance())
    if (play->targetNail) {
      play->targetNail->ResetImageNail(0);
      play->targetNail = nullptr;
    }
  // A warm glow a little larger than the head marks every nail that can be pulled.
  EachNail([](Nail_Item* n) {
    if (!n->Outline || !n->headVisible()) return;
    n->Outline->color = engine::Color::FromRgba8(255, 214, 64, 235);
    n->Outline->transform()->SetLocalScale({1.35f, 1.35f, 1});
    n->Outline->SetEnabled(true);
  });
}

void NailPullFeature::NotSetupFeature() {
  check = false;
  EachNail([](Nail_Item* n) {
    // Unlike SetupFeature this does not ask headVisible(), so a nail whose head was covered after
    // arming still loses its glow.
    if (!n->Outline) return;
    n->Outline->SetEnabled(false);
    n->Outline->color = engine::Color::White();
    n->Outline->transform()->SetLocalScale({1, 1, 1});
  });
}

}  // namespace game
