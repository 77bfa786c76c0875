#pragma once
// FileChecker: in test builds, warns on screen when the build lacks an integration its content says is missing.

#include <string>

#include "engine/core/game_object.h"
#include "game/services/base_lum_unit.h"

namespace engine::ui {
class Text;
}

namespace game {

/// The build's record of missing integrations (resource "LumCheckData").
struct LumToolData {
  bool isMissInstallReferer = false;
  bool isMissSDKSignature = false;
  template <class V>
  void Fields(V& v) {
    v("isMissInstallReferer", isMissInstallReferer);
    v("isMissSDKSignature", isMissSDKSignature);
  }
};

class FileChecker : public BaseLUMUnit {
 public:
  /// The warning canvas, hidden until a warning is shown.
  engine::GameObject* canvasWarning = nullptr;
  engine::ui::Text* warning = nullptr;

  static constexpr const char* kResource = "LumCheckData";

  /// The warning for a record; empty when nothing is missing.
  static std::string WarningText(const LumToolData& data);

  void Init(bool test) override;
  std::string TypeName() const override { return "FileChecker"; }
};

}  // namespace game
