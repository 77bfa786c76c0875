#include "game/services/localize_ui.h"

#include "engine/core/game_object.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"
#include "game/services/localize_manager.h"
#include "game/services/text_case.h"

namespace game {

std::string LocalizeUI::Compose(const std::string& key, const std::vector<std::string>& parameters, bool toUpper,
                                bool upperFirstChar) {
  std::string text = parameters.empty() ? LocalizeManager::GetText(key) : LocalizeManager::GetTextWith(key, parameters);
  if (toUpper) text = TextCase::ToUpper(text);
  if (upperFirstChar) text = TextCase::UpperFirstChar(text);
  // Database texts write line breaks as backslash-n.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void LocalizeUI::Refresh() {
  m_shown = Compose(key, Parameters, toUpper, upperFirstChar);
  if (text != nullptr) text->text = m_shown;  // a UI text lays itself out again when its text changes
  if (worldText != nullptr) worldText->text = m_shown;
  if (writeLabel) writeLabel(m_shown);
}

void LocalizeUI::Listen() {
  if (m_listening) return;
  m_listening = true;
  m_handle = LocalizeManager::OnLanguageChanged.Subscribe([this](ISO2LeterCode) { Refresh(); });
}

void LocalizeUI::Awake() {
  if (text == nullptr && worldText == nullptr) {
    text = gameObject()->GetComponent<engine::ui::Text>();
    worldText = gameObject()->GetComponent<engine::TextRenderer>();
  }
  Listen();
}

void LocalizeUI::OnEnable() {
  Listen();
  // A label added to a live object is enabled before it is given its key: nothing to look up yet.
  if (!key.empty()) Refresh();
}

void LocalizeUI::OnDestroy() {
  LocalizeManager::OnLanguageChanged.Unsubscribe(m_handle);
  m_handle = 0;
  m_listening = false;
}

}  // namespace game
