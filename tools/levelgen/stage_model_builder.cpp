#include "tools/levelgen/stage_model_builder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/level_format/position_key.h"
#include "game/level_format/stage_rules.h"
#include "tools/levelgen/board_catalogue.h"

namespace levelgen {

namespace {
// Radius of a board hole's disc before scaling (the game's board-hole template).
constexpr double kBoardHoleDisc = 0.2;
}  // namespace

std::string StageModelBuilder::KeyOf(const game::XYZ& p) { return game::PositionKey(p); }

StageModel StageModelBuilder::Build(const StageDescription& stage, const StageFrame& frame,
                                    std::vector<std::string>* problems) {
  StageModel model;
  model.fallLine = frame.fallLine;
  // Per model board: the transform scale its pins are placed with (sliced boards stretch their outline instead).
  std::vector<Point2> pinScale;
  // Per model board: the record's own scale (board holes are scaled against it).
  std::vector<Point2> recordScale;
  for (size_t i = 0; i < stage.boards.size(); ++i) {
    const StageBoard& sb = stage.boards[i];
    const BoardKindShape* kind = BoardCatalogue::Find(sb.kind);
    if (!kind) {
      if (problems) problems->push_back("board " + std::to_string(i) + ": unknown kind \"" + sb.kind + "\"");
      continue;
    }
    ModelBoard b;
    b.kind = sb.kind;
    b.shape = kind->shape.Scaled(sb.record.scale.x, sb.record.scale.y);
    b.pos = {sb.record.pos.x, sb.record.pos.y};
    b.rotation = sb.record.rot.z;
    b.layer = sb.record.layer;
    if (sb.record.bomb == 1) {
      // The bomb is a child of the board's transform, which carries the record's scale unless the board is sliced.
      const Point2 sc = sb.record.sliced.IsSliced() ? Point2{1, 1} : Point2{sb.record.scale.x, sb.record.scale.y};
      b.bomb = true;
      b.bombLocal = {sb.record.bombPosition.x * sc.x, sb.record.bombPosition.y * sc.y};
      b.bombRadius = game::StageRules::kBoardBombRadius * std::max(std::abs(sb.record.boomScale.x * sc.x),
                                                                   std::abs(sb.record.boomScale.y * sc.y));
    }
    model.boards.push_back(std::move(b));
    pinScale.push_back(sb.record.sliced.IsSliced() ? Point2{1, 1} : Point2{sb.record.scale.x, sb.record.scale.y});
    recordScale.push_back({sb.record.scale.x, sb.record.scale.y});
  }
  std::map<std::string, int> holeByKey;
  for (size_t i = 0; i < stage.slots.size(); ++i) {
    const game::Slot& s = stage.slots[i];
    ModelHole h;
    h.pos = {s.pos.x, s.pos.y};
    h.locked = s.hasLock;
    h.adLocked = s.hasLockAds;
    h.hasKey = s.hasLock && s.positionKey.IsNonZero();
    h.keyPos = {s.pos.x + s.positionKey.x, s.pos.y + s.positionKey.y};
    model.holes.push_back(h);
    holeByKey[KeyOf(s.pos)] = static_cast<int>(i);  // a later hole at the same key replaces the earlier one
  }
  model.Finish();

  auto cut = [&](const game::Nail& n, bool real) {
    auto it = holeByKey.find(KeyOf(n.pos));
    int hole = it == holeByKey.end() ? -1 : it->second;
    if (real) {
      if (hole >= 0 && stage.slots[hole].hasNail) model.holes[hole].nail = true;
      else if (problems) problems->push_back("nail at " + KeyOf(n.pos) + " stands in no hole that expects a nail");
    }
    if (hole < 0) return;
    Point2 p{n.pos.x, n.pos.y};
    for (size_t b = 0; b < model.boards.size(); ++b) {
      // The builder searches a square around the nail, then asks the shape test.
      if (model.OutlineDistance(static_cast<int>(b), BoardPose{}, p) > game::StageRules::kPinSearchBox / 2) continue;
      if (model.SolidDistancePlaced(static_cast<int>(b), p) >= 0) continue;
      ModelBoard& mb = model.boards[b];
      auto& v = mb.holes;
      if (std::find(v.begin(), v.end(), hole) != v.end()) continue;
      v.push_back(hole);
      // The game's pin for a screw sits a hair beside it; a hidden nail's pin sits on it.
      Point2 local = mb.placed.Inverse(p);
      double offset = 0;
      if (real) {
        const Point2 sc = pinScale[b];
        Point2 unscaled{sc.x != 0 ? local.x / sc.x : local.x, sc.y != 0 ? local.y / sc.y : local.y};
        // The game tosses a coin for a bar on the centre line; the model takes the mean of the two sides.
        offset = game::StageRules::HingeAnchorOffset(mb.kind == "bar", unscaled.Length(), mb.pos.x, -1) * sc.x;
      }
      mb.anchors.push_back(mb.placed.Apply({local.x + offset, local.y}));
      // The hole is a disc of kBoardHoleRadius scaled by the board-hole rule against the record's scale, on top of
      // the board's own transform scale; the physics takes the larger of the two axes for its radius.
      const Point2 sc = pinScale[b], rs = recordScale[b];
      using game::StageRules;
      auto inv = [](double v) { return 1.0 / StageRules::NonZeroScale(v); };
      double radius = kBoardHoleDisc * n.scale.x * StageRules::kBoardHoleScrewSizes *
                      std::max(std::abs(sc.x * inv(rs.x)), std::abs(sc.y * inv(rs.y)));
      mb.extraMass.push_back({local, 3.14159265358979323846 * radius * radius});
    }
  };
  for (const game::Nail& n : stage.nails) cut(n, true);
  for (const game::Nail& n : stage.hiddenNails) cut(n, false);
  model.RefreshCentres();  // now that the board holes weigh in
  for (size_t i = 0; i < stage.slots.size(); ++i)
    if (stage.slots[i].hasNail && !model.holes[i].nail && problems)
      problems->push_back("hole " + std::to_string(i) + " expects a nail but none stands at " +
                          KeyOf(stage.slots[i].pos));
  for (const game::Boom& b : stage.booms)
    if (b.type == "Move" && b.Alive > 0 && (model.moveLimit == 0 || b.Alive < model.moveLimit))
      model.moveLimit = b.Alive;
  return model;
}

}  // namespace levelgen
