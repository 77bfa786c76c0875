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
  EachNail([](Nail_Item* n) {
    if (n->Outline && n->headVisible()) n->Outline->SetEnabled(true);
  });
}

void NailPullFeature::NotSetupFeature() {
  check = false;
  EachNail([](Nail_Item* n) {
    if (n->Outline) n->Outline->SetEnabled(false);
  });
}

}  // namespace game
