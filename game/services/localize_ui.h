#pragma once
// LocalizeUI: fills a text label from a localization key and refreshes it whenever the language changes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class TextRenderer;
}
namespace engine::ui {
class Text;
}

namespace game {

class LocalizeUI : public engine::Component {
 public:
  /// The text's key in the localization database.
  std::string key;
  /// Raise only the first character to upper case.
  bool upperFirstChar = false;
  /// Raise the whole text to upper case.
  bool toUpper = false;
  /// Format arguments for {0}, {1}, ... .
  std::vector<std::string> Parameters;
  /// The labels filled: a UI text and/or a text drawn in the scene; found on this object when neither is set.
  engine::ui::Text* text = nullptr;
  engine::TextRenderer* worldText = nullptr;
  /// Also called with every refreshed text (labels of another kind); optional.
  std::function<void(const std::string&)> writeLabel;

  /// The label's text for `key` in the current language: formatted with `parameters`, then upper-cased (all of
  /// it, or the first character), then every two-character "\n" turned into a line break.
  static std::string Compose(const std::string& key, const std::vector<std::string>& parameters, bool toUpper,
                             bool upperFirstChar);

  /// Looks the text up again and writes it into every label this object has.
  void Refresh();
  /// The text written last.
  const std::string& shownText() const { return m_shown; }
  /// True while it follows language changes.
  bool listening() const { return m_listening; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LocalizeUI"; }

 private:
  void Listen();
  bool m_listening = false;
  engine::EventHandle m_handle = 0;
  std::string m_shown;
};

}  // namespace game
