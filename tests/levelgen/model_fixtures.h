#pragma once
// Small hand-made stage models for the model and solver tests.

#include <vector>

#include "tools/levelgen/board_catalogue.h"
#include "tools/levelgen/stage_model.h"

namespace levelgen::test {

inline ModelBoard MakeBoard(const char* kind, Point2 pos, double rotation, int layer, std::vector<int> holes) {
  ModelBoard b;
  b.kind = kind;
  b.shape = BoardCatalogue::Find(kind)->shape.Scaled(1, 1);
  b.pos = pos;
  b.rotation = rotation;
  b.layer = layer;
  b.holes = std::move(holes);
  return b;
}

inline ModelHole MakeHole(Point2 pos, bool nail) {
  ModelHole h;
  h.pos = pos;
  h.nail = nail;
  return h;
}

/// One 1.6 square at (0, 0) hanging on h0 above its centre; h1 empty far to the right.
inline StageModel OneSquare(bool withFreeHole = true) {
  StageModel m;
  m.holes.push_back(MakeHole({0, 0.5}, true));
  if (withFreeHole) m.holes.push_back(MakeHole({2.2, 0}, false));
  m.boards.push_back(MakeBoard("square", {0, 0}, 0, 0, {0}));
  m.Finish();
  return m;
}

/// A 3 × 0.6 bar at (0, 0) on two pins (h0 left, h1 right); h2 empty, far up-left.
inline StageModel TwoPinBar() {
  StageModel m;
  m.holes.push_back(MakeHole({-1.2, 0}, true));
  m.holes.push_back(MakeHole({1.2, 0}, true));
  m.holes.push_back(MakeHole({-2.2, 3}, false));
  m.boards.push_back(MakeBoard("bar", {0, 0}, 0, 0, {0, 1}));
  m.Finish();
  return m;
}

}  // namespace levelgen::test
