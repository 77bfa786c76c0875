#pragma once
// LiveState: what the game reports about the stage in play (the automation "state" answer), read into plain
// values. Reading never throws: a missing or mistyped field keeps its default and is named in `problems`.

#include <string>
#include <vector>

#include "engine/json/json.h"
#include "tools/levelgen/point2.h"

namespace levelverify {

struct LiveBoard {
  std::string kind;
  levelgen::Point2 position;
  /// Degrees, counter-clockwise.
  double rotation = 0;
  int layer = 0;
  bool destroyed = false;
  /// Hinges holding the board.
  int pinned = 0;
};

struct LiveHole {
  std::string key;
  levelgen::Point2 position;
  bool hasNail = false;
  bool locked = false;
  bool adLocked = false;
};

struct LiveScrew {
  std::string key;
  levelgen::Point2 position;
  bool selected = false;
  bool active = true;
};

struct LiveState {
  std::string scene;
  int level = 0;
  int stage = 0;
  /// Whole seconds left on the stage clock (-1: no clock).
  int timer = -1;
  bool paused = false;
  int wins = 0;
  int losses = 0;
  bool lost = false;
  int boardsGone = 0;
  std::vector<LiveBoard> boards;
  std::vector<LiveHole> holes;
  std::vector<LiveScrew> screws;
  std::vector<std::string> panels;
  std::vector<std::string> problems;

  /// Reads the "state" object of an answer.
  static LiveState FromJson(const engine::Json& state);
  /// Boards still in play.
  int BoardsLeft() const;
  /// The screw the player holds, or null.
  const LiveScrew* Selected() const;
};

}  // namespace levelverify
