/*
 * Drives the shared side of a booster button: each level start clears the use count and calls
 * Setup(), each level end calls LevelEnd(), and both work only while the button is enabled in the
 * scene. A click does not run the effect; it writes the booster's data into GameInBooster's static
 * fields and opens that popup, which calls back into Active() once payment is made.
 */
#include "game/boosters/booster_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/boosters/game_in_booster.h"
#include "game/puzzle/level_controller.h"

namespace game {

void BoosterButton::Awake() {
  if (!BackButton) BackButton = gameObject()->GetComponent<engine::ui::Button>();
  if (imageNhan) colortarget = imageNhan->color;
  if (BackButton) m_click = BackButton->onClick.Subscribe([this] { ActiveFunctions(); });
}

void BoosterButton::OnEnable() {
  m_start = LevelController::EventStartGame().Subscribe([this] {
    usedInt = 0;
    Setup();
  });
  m_end = LevelController::EventEndGame().Subscribe([this] { LevelEnd(); });
}

void BoosterButton::OnDisable() {
  LevelController::EventStartGame().Unsubscribe(m_start);
  LevelController::EventEndGame().Unsubscribe(m_end);
  m_start = m_end = 0;
}

void BoosterButton::ActiveFunctions() {
  if (!m_enabled) return;
  GameInBooster& popup = GameInBooster::Instance();
  // The action sits in a static and can outlive this button, so the token is checked before `this`
  // is touched.
  GameInBooster::ActionBooster = [this, alive = std::weak_ptr<engine::LifeToken>(lifeToken())] {
    if (!alive.expired()) Active();
  };
  // The popup reads the name, use count and group flags while it opens, so they must be filled
  // before Show().
  GameInBooster::NameBooster = BoosterName();
  GameInBooster::UsedBooster = usedInt;
  popup.nhan1Visible = true;
  popup.nhan2Visible = false;
  if (popup.anhBooster && imageNhan) popup.anhBooster->SetSprite(imageNhan->sprite());
  popup.Show();
}

void BoosterButton::ActiveFunction() { Look(true); }

void BoosterButton::DisActiveFunction() { Look(false); }

void BoosterButton::Look(bool enabled) {
  m_enabled = enabled;
  if (BackButton) BackButton->SetInteractable(enabled);
  if (imageBackground && sprite[enabled ? 0 : 1].valid()) imageBackground->SetSprite(sprite[enabled ? 0 : 1]);
  if (imageNhan) {
    engine::Color c = colortarget;
    c.a = enabled ? 1.0f : 0.5f;
    imageNhan->color = c;
  }
}

}  // namespace game
