#pragma once
// FlowPlayer: plays a range of levels the way a new player meets them. The game runs its own level flow (first
// start into level 1, easy then difficult stage, the win chain, Next); the player solves each stage with the level
// verifier's planner and answers every screen that comes up: end screens, the chest, the battle-pass panel, ads,
// consent and popups.

#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "tools/levelverify/game_session.h"
#include "tools/levelverify/live_state.h"
#include "tools/levelverify/stage_verifier.h"
#include "tools/playbot/playbot_options.h"

namespace playbot {

class FlowPlayer {
 public:
  FlowPlayer(const PlaybotOptions& options, levelverify::GameSession& session, std::ostream& out);

  /// Plays the levels; true when every one of them was won.
  bool Run();

  /// Screens met, by name ("WinUI", "RewardUI", "MassterPass", "DefaultUI", "ad interstitial", popups), with how
  /// many times each came up.
  const std::map<std::string, int>& screens() const { return m_screens; }
  int stagesWon() const { return m_stagesWon; }
  int continues() const { return m_continues; }

 private:
  bool Send(const engine::Json& cmd, engine::Json* answer = nullptr);
  bool ReadState(levelverify::LiveState* s);
  bool Step(double seconds);
  bool Press(const std::string& name);
  std::vector<std::string> Buttons();
  std::string Text(const std::string& name);
  /// Writes a picture of the frame as DIR/NNN_WHAT.png when pictures are asked for.
  void Shot(const std::string& what);
  /// Answers what covers the game (an ad, the consent card, a popup); false when nothing did.
  bool AnswerOverlay(const levelverify::LiveState& s, bool* failed);
  /// Answers an end screen of the level (win, chest, pass panel, lose); false when none shows.
  bool AnswerEndScreen(const levelverify::LiveState& s, bool* failed);
  bool Tap(levelgen::Point2 world);
  /// Takes a screw (of a board held by the fewest) into a free hole that takes it; `moved` says whether one went.
  bool FreeMove(bool* moved);
  /// Plays the stage in play to its end.
  bool PlayStage(const levelverify::LiveState& s);
  /// Lets the stage's clock run out, then continues it for coins (or a video when the coins are short).
  bool LoseAndContinue(const levelverify::LiveState& s);
  /// Counts a screen the first time it shows (a screen that stays is one showing) and pictures it.
  void Met(const std::string& screen, const std::string& shotName);
  /// Looks at a screen since it came up (0 the first time).
  int Looks(const std::string& screen, bool first);
  static std::string StageName(int stage) { return stage == 0 ? "easy" : "difficult"; }

  const PlaybotOptions& m_options;
  levelverify::GameSession& m_session;
  std::ostream& m_out;
  levelverify::StageVerifier m_verifier;
  std::map<std::pair<int, int>, std::vector<levelgen::StageMove>> m_plans;
  std::map<std::string, int> m_screens;
  /// The screens showing at the last look, so a screen that stays is counted once.
  std::set<std::string> m_showing;
  std::map<std::string, int> m_looks;
  /// The end screen whose button was pressed; it is left to go away.
  std::string m_pressed;
  int m_shots = 0;
  int m_stagesWon = 0;
  int m_continues = 0;
  bool m_lostOnce = false;
  /// Replays of a level after a stage the planner could not win.
  int m_replays = 0;
  /// Game time waited since the bot last pressed a button or played a stage.
  double m_idle = 0;
  /// Pictures the taps of a stage (the tutorial's), or null.
  std::function<void()> m_tapShots;
  std::string m_error;
};

}  // namespace playbot
