#pragma once
// FontManager: a start-up diagnostic that logs the system fonts able to show Chinese, Japanese and Korean text.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class FontManager : public engine::Component {
 public:
  /// Text every listed font must be able to show.
  static constexpr const char* kProbeText = "你好我是中文テスト日本語한국어";

  /// Font files the system offers (.ttf, .otf, .ttc below the usual font folders), sorted.
  static std::vector<std::filesystem::path> SystemFontPaths();
  /// Logs "System CJK Font: <name> - Path: <path>" for each of `paths` that has every probe character; returns
  /// how many did.
  static int LogCjkFonts(const std::vector<std::filesystem::path>& paths);

  void Start() override;
  std::string TypeName() const override { return "FontManager"; }
};

}  // namespace game
