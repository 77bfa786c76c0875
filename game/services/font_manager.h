#pragma once
// FontManager: a start-up diagnostic that logs the system fonts able to show Chinese, Japanese and Korean text.
// It runs after the first frame, a font a frame, so it never delays the start.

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

  /// Probes the system fonts, one a frame, from the frame after the first.
  void Update() override;
  std::string TypeName() const override { return "FontManager"; }

 private:
  int m_stage = 0;
  std::vector<std::filesystem::path> m_pending;  ///< fonts still to probe, the next one last
};

}  // namespace game
