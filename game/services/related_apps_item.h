#pragma once
// RelatedAppsItem: one entry of the cross-promotion strip — the app's preview (a still of the stored preview
// file; this build has no video decoder), a loading mark until it shows, and a tap that opens its store page.

#include <string>

#include "engine/core/component.h"
#include "game/services/related_app_info_module.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class RelatedAppsItem : public engine::Component {
 public:
  /// The image the preview shows in.
  engine::ui::Image* rImg = nullptr;
  /// Loading indicator.
  engine::GameObject* iLoading = nullptr;
  RelatedAppInfoModule AppInfo;

  void OnEnable() override;
  void OnDestroy() override;
  /// Tapped: the store page of its package.
  void OnClick();
  /// Shows the preview from the stored file, fetching it first when there is none.
  void StartPreview();
  void Stop();

  /// The local file the preview plays from ("" until fetched).
  const std::string& previewPath() const { return m_path; }
  /// A picture from the preview file is on screen.
  bool previewShown() const { return m_shown; }
  /// Fetching failed or the file cannot be shown: the entry stays without a preview.
  bool withoutPreview() const { return m_without; }
  std::string TypeName() const override { return "RelatedAppsItem"; }

 private:
  bool ShowStill();
  std::string m_path;
  bool m_shown = false;
  bool m_without = false;
  bool m_fetching = false;
  std::string m_texture;
};

}  // namespace game
