/*
 * Looks up the text label once, inactive children included, and writes hint text to it; with no
 * label the text goes to a warning instead.
 */
#include "game/puzzle/hint_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/text_renderer.h"

namespace game {

void Hint_Item::StartCreate() {
  if (!textIdHint) textIdHint = gameObject()->GetComponentInChildren<engine::TextRenderer>(true);
}

void Hint_Item::SetUpTextIdHint(const std::string& text) {
  if (!textIdHint) {
    engine::Log::Warning("Hint_Item: no label to write \"" + text + "\" to");
    return;
  }
  textIdHint->text = text;
}

}  // namespace game
