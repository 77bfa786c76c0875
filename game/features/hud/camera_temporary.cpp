#include "game/features/hud/camera_temporary.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/routine/routines.h"
#include "game/puzzle/level_controller.h"
#include "game/seams/level_end_screens.h"

namespace game {

void CameraTemporary::Apply(engine::Vector3 position, float size) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  camera->transform()->SetPosition(position);
  camera->orthographicSize = size;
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
