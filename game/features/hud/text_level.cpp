/*
 * Keeps the level caption in the player's language and draws the two-circle stage mark. Setup runs
 * at each level start and writes the level number at once; LateUpdate then follows the caption
 * held by GameHud and rewrites the label when the caption or the language changes.
 */
#include "game/features/hud/text_level.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/puzzle/level_controller.h"
#include "game/seams/game_hud.h"
#include "game/services/localize_manager.h"

namespace game {

void TextLevel::OnEnable() {
  m_startHandle = LevelController::EventStartGame().Subscribe([this] { Setup(); });
}

void TextLevel::OnDisable() { LevelController::EventStartGame().Unsubscribe(m_startHandle); }

std::string TextLevel::CaptionText(const std::string& caption) {
  // The flow writes "Level N", or "Random" past the catalogue; the player reads them in their language.
  if (caption == "Random") return LocalizeManager::GetText("random_level");
  constexpr std::string_view kLevel = "Level ";
  // Matches only at the start of the caption: "Level 12" passes "12" to the translated pattern,
  // and other captions are returned unchanged.
  if (caption.rfind(kLevel, 0) == 0) return LocalizeManager::GetTextWith("level_x", {caption.substr(kLevel.size())});
  return caption;
}

void TextLevel::SetLevelText(int level) {
  if (textLevel) textLevel->text = LocalizeManager::GetText("level_x", level);
}

void TextLevel::LateUpdate() {
  const std::string& caption = GameHud::Instance().caption;
  ISO2LeterCode language = LocalizeManager::CurrentLanguageISOCode();
  // An empty caption leaves the label as it is; otherwise the text is written only on a change,
  // not every frame.
  if (caption.empty() || (caption == m_caption && language == m_language)) return;
  m_caption = caption;
  m_language = language;
  if (textLevel) textLevel->text = CaptionText(caption);
}

void TextLevel::Setup() {
  LevelController* flow = LevelController::get_Instance();
  bool hard = flow && flow->LevelDifficule == 1;
  SetLevelText(LevelController::LevelIDInt());
  // Forgetting the last caption makes LateUpdate write it again even if it equals the previous
  // one.
  m_caption.clear();  // the flow's caption follows in the same frame
  // The caption is already handled here; without two sprites and both circles only the stage mark
  // is skipped.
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
