#include "game/features/hud/text_level.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/puzzle/level_controller.h"

namespace game {

void TextLevel::OnEnable() {
  m_startHandle = LevelController::EventStartGame().Subscribe([this] { Setup(); });
}

void TextLevel::OnDisable() { LevelController::EventStartGame().Unsubscribe(m_startHandle); }

void TextLevel::SetLevelText(int level) {
  if (textLevel) textLevel->text = "Level " + std::to_string(level);
}

void TextLevel::Setup() {
  LevelController* flow = LevelController::get_Instance();
  bool hard = flow && flow->LevelDifficule == 1;
  SetLevelText(LevelController::LevelIDInt());
  if (ImagesCicle.size() < 2 || !ImageCicle1 || !ImageCicle2) return;
  if (hard) {
    ImageCicle2->SetSprite(ImagesCicle[0]);
    ImageCicle1->SetSprite(ImagesCicle[1]);
    ImageCicle1->transform()->SetLocalScale({0.75f, 0.75f, 1});
    if (ImageSub1) ImageSub1->gameObject()->SetActive(true);
  } else {
    ImageCicle2->SetSprite(ImagesCicle[1]);
    ImageCicle1->SetSprite(ImagesCicle[0]);
    ImageCicle1->transform()->SetLocalScale({1, 1, 1});
    if (ImageSub1) ImageSub1->gameObject()->SetActive(false);
  }
}

}  // namespace game
