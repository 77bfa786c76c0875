#pragma once
// LumRelatedApps: the strip of the maker's other apps, each with a preview and a link to its store page; apps
// already installed are left out. The strip is hidden when made and nothing in the game fills or shows it.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/services/base_lum_unit.h"
#include "game/services/related_app_info_module.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace game {

class ProcessLauncher;
class RelatedAppsItem;

class LumRelatedApps : public BaseLUMUnit {
 public:
  static LumRelatedApps* instance() { return s_instance; }

  /// Template name of one entry (registered by the scene that builds the strip).
  std::string RelatedAppsItemPrefab = "RelatedAppsItem";
  /// The strip, its scroll content and its scroll view.
  engine::GameObject* RelatedAppsObject = nullptr;
  engine::Transform* scrollContent = nullptr;
  engine::ui::ScrollView* scroll = nullptr;
  std::vector<RelatedAppsItem*> Items;
  std::optional<RelatedAppsDataModule> Data;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// Does nothing (the strip waits for entries).
  void Init(bool isTest) override;

  /// Makes one entry per app of `data` under the scroll content (the game has no source of entries).
  void SetData(const RelatedAppsDataModule& data);
  void ShowRelatedApps();
  void HideRelatedApps();
  bool stripShowing() const;

  /// Opens the store web page of `packageName` (a package identifier only).
  static void OpenGooglePlay(const std::string& packageName);
  /// Whether the desktop knows the app: a "<package>.desktop" entry under an applications folder of
  /// XDG_DATA_HOME or XDG_DATA_DIRS.
  static bool isInstalledApp(const std::string& packageName);
  /// Replaces the installed-app check (tests); empty restores it.
  static void SetInstalledCheck(std::function<bool(const std::string&)> check);
  /// The launcher store pages open through (headless runs record; null: the spawner).
  static void SetLauncher(ProcessLauncher* launcher);

  /// Gives `onSuccess` the path of a local copy of the preview at `url`, "" on failure (fetched off the main
  /// thread; the answer comes on the main thread).
  void LoadVideoCrt(const std::string& url, std::function<void(const std::string&)> onSuccess);
  std::string TypeName() const override { return "LumRelatedApps"; }

 private:
  void ShowEntries();
  static inline LumRelatedApps* s_instance = nullptr;
  engine::EventHandle m_fetchHandle = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  /// Downloads under way; the unit's end waits a moment for them (see OnDestroy).
  struct Downloads {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
  };
  std::shared_ptr<Downloads> m_downloads = std::make_shared<Downloads>();
};

}  // namespace game
