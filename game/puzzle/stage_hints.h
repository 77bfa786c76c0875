#pragma once
// StageHints: a short hint card next to each kind of level item (move bomb, time bomb, board bomb, ad-locked hole)
// the first level a player meets it; the cards fade at the stage's first move and go back to their pool with it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/routine/routines.h"
#include "game/level_format/hint.h"

namespace game {

class Hint_Item;

class StageHints : public engine::Component {
 public:
  /// Seconds after the stage starts: its items are placed and a board bomb has just been armed.
  static constexpr float kShowDelay = 0.5f;
  static constexpr float kFadeSeconds = 0.35f;
  /// Text wraps at this width; world units, as the glyph height.
  static constexpr float kTextWidth = 2.5f;
  static constexpr float kTextSize = 0.24f;
  /// Paper around the text, world units.
  static constexpr float kPadding = 0.13f;
  /// Gap between an item's rim and its card.
  static constexpr float kGap = 0.12f;

  static constexpr const char* kMoveBomb = "hint_move_bomb";
  static constexpr const char* kTimeBomb = "hint_time_bomb";
  static constexpr const char* kBoardBomb = "hint_board_bomb";
  static constexpr const char* kAdHole = "hint_ad_hole";
  /// Store key (+ hint id) of the level a hint was first shown at: it shows on that level only.
  static constexpr const char* kStoreKeyPrefix = "hint_level_";

  /// An item to explain: its hint id, centre, the radius it is drawn with, and the half size of its card.
  struct Spot {
    std::string hintId;
    engine::Vector2 at;
    float radius = 0;
    engine::Vector2 half;
  };
  /// The part of the world the cards must stay inside.
  struct Frame {
    float left = 0, right = 0, bottom = 0, top = 0;
  };

  /// Something a card should not hide (a hole, a screw): centre and radius.
  struct Obstacle {
    engine::Vector2 at;
    float radius = 0;
  };

  /// One card per hint id (its first spot), moved inside the frame, on the side of its item (above, below, right,
  /// left, then the four corners, in that order of preference) where it hides the fewest items, obstacles and earlier cards.
  static std::vector<Hint> Place(const std::vector<Spot>& spots, const Frame& frame,
                                 const std::vector<Obstacle>& obstacles = {});
  /// The hint shows at `level`: never shown before, or first shown at this very level (replays show it again).
  static bool ShowsAt(const std::string& hintId, int level);

  /// Cards of the stage on screen.
  const std::vector<Hint_Item*>& cards() const { return m_cards; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::string TypeName() const override { return "StageHints"; }

 private:
  void Show();
  void Release();
  std::vector<Spot> Spots() const;
  std::vector<Obstacle> Obstacles() const;

  std::vector<Hint_Item*> m_cards;
  float m_fade = -1;  // seconds into the fade, -1 when not fading
  bool m_moved = false;
  engine::RoutineHandle m_wait = 0;
  engine::EventHandle m_start = 0, m_end = 0, m_move = 0;
};

}  // namespace game
