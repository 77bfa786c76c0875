/*
 * Takes one strip entry from address to picture. StartPreview asks LumRelatedApps for a local
 * file; the callback stores its path and calls StartPreview again, which then takes the first
 * branch and lets ShowStill load a texture and put it in the image. OnEnable turns the loading
 * mark on only while neither a picture nor a failure is recorded.
 */
#include "game/services/related_apps_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image.h"
#include "game/services/log_manager.h"
#include "game/services/lum_related_apps.h"
#include "game/services/preview_cache.h"

namespace game {

void RelatedAppsItem::OnEnable() {
  if (iLoading && !m_shown && !m_without) iLoading->SetActive(true);
}

void RelatedAppsItem::OnDestroy() {
  if (!m_texture.empty()) engine::TextureCache::Unregister(m_texture);
}

void RelatedAppsItem::OnClick() { LumRelatedApps::OpenGooglePlay(AppInfo.PakageName()); }

void RelatedAppsItem::Stop() {
  if (rImg) rImg->gameObject()->SetActive(false);
  m_shown = false;
}

bool RelatedAppsItem::ShowStill() {
  // SDL_image reads pictures (and the first frame of a GIF); a video file has no decoder here.
  const std::string name = "related_preview_" + PreviewCache::Sha256Hex(m_path).substr(0, 16);
  // The name derives from the path, so a texture already registered under it is reused instead of
  // being loaded again.
  if (!engine::TextureCache::Has(name) && !engine::TextureCache::LoadFile(name, m_path)) return false;
  m_texture = name;
  if (rImg) {
    rImg->SetSprite(engine::Sprite::FromTexture(name, 100.0f, {0.5f, 0.5f}));
    rImg->gameObject()->SetActive(true);
  }
  return true;
}

void RelatedAppsItem::StartPreview() {
  if (!m_path.empty()) {
    if (iLoading) iLoading->SetActive(false);
    m_shown = ShowStill();
    m_without = !m_shown;
    if (!m_shown)
      engine::Log::Info("RelatedAppsItem: the preview of " + AppInfo.AppName +
                        " is a video and this build has no video decoder; shown without preview");
    return;
  }
  if (m_fetching) return;
  LogManager::Log("Prepare");
  LogManager::Log("Không thể play video " + AppInfo.VideoUrl + " (previews play from the stored file only)");
  LumRelatedApps* unit = LumRelatedApps::instance();
  if (!unit) return;
  // Set before the request, so a callback that runs at once can clear it again.
  m_fetching = true;
  // Should the answer come after this component is gone, the expired token keeps the callback from
  // touching it.
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  unit->LoadVideoCrt(AppInfo.VideoUrl, [this, alive](const std::string& path) {
    if (alive.expired()) return;
    m_fetching = false;
    if (path.empty()) {
      m_without = true;
      if (iLoading) iLoading->SetActive(false);
      return;
    }
    LogManager::Log("Url là " + path);
    m_path = path;
    // An inactive entry only keeps the path; the next StartPreview call shows it without fetching.
    if (gameObject()->activeInHierarchy()) StartPreview();
  });
}

}  // namespace game
