#include "game/features/hud/camera_temporary.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/routine/routines.h"
#include "game/ads/banner_area.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_end_screens.h"

namespace game {

void CameraTemporary::Apply(engine::Vector3 position, float size) {
  m_position = position;
  m_size = size;
  m_reserved = BannerArea::ReservedScreenFraction();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // A bottom banner takes a strip of the screen: the same world view is fitted into the rest, its top kept in
  // place, so no board or hole is ever under the banner or the controls lifted above it.
  const float s = m_reserved > 0 && m_reserved < 0.5f ? size / (1.0f - m_reserved) : size;
  position.y += size - s;
  camera->transform()->SetPosition(position);
  camera->orthographicSize = s;
}

void CameraTemporary::LateUpdate() {
  if (BannerArea::ReservedScreenFraction() != m_reserved) Apply(m_position, m_size);
}

void CameraTemporary::Start() {
  if (LevelController::LevelIDInt() >= kWideFromLevel) {
    Apply(kWidePosition, kWideSize);
    return;
  }
  Apply(kNormalPosition, kNormalSize);
  m_completeHandle = LevelController::EventCompleteGame().Subscribe([this] {
    // The level number has already moved on to the next level here.
    if (LevelController::LevelIDInt() < kWideFromLevel) return;
    LevelController::EventCompleteGame().Unsubscribe(m_completeHandle);
    m_completeHandle = 0;
    engine::Routines::Start(this, WidenAfterWin());
  });
}

void CameraTemporary::OnDestroy() {
  if (m_completeHandle) LevelController::EventCompleteGame().Unsubscribe(m_completeHandle);
}

engine::Routine CameraTemporary::WidenAfterWin() {
  // The win screens open after the completion event; the wider view comes with them.
  int shownBefore = LevelEndScreens::Instance().winShown;
  engine::WaitUntil shown{[shownBefore] { return LevelEndScreens::Instance().winShown > shownBefore; }};
  co_await shown;
  Apply(kWidePosition, kWideSize);
}

}  // namespace game
