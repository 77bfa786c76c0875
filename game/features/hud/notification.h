#pragma once
// Notification: the toast line of the game screen; a message shows for five seconds.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/routine/routines.h"

namespace engine::ui {
class Text;
}

namespace game {

class Notification : public engine::Component {
 public:
  static constexpr float kShowSeconds = 5.0f;

  engine::ui::Text* textnotifiMeshProUGUI = nullptr;
  static inline Notification* instance = nullptr;

  /// Shows `text` in `color`; a running display is not stopped — the label hides when any display ends.
  void CallNotificaiton(const std::string& text, engine::Color color);
  /// End of a level: a showing message goes at once.
  void SetUp();
  bool showing() const { return m_showing; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Notification"; }

 private:
  engine::Routine Display();
  void Show(bool on);
  bool m_showing = false;
  std::vector<engine::RoutineHandle> m_routines;
  uint64_t m_endHandle = 0, m_monitorHandle = 0;
};

}  // namespace game
