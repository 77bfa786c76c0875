#include "tools/levelgen/stage_model_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/levelgen/board_catalogue.h"

namespace levelgen {

namespace {
std::string Coordinate(float v) {
  double r = std::round(static_cast<double>(v) * 100.0) / 100.0;
  if (r == 0) r = 0;  // no "-0.00"
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  return buf;
}
}  // namespace

std::string StageModelBuilder::KeyOf(const game::XYZ& p) {
  std::string s = "(";
  s += Coordinate(p.x);
  s += ", ";
  s += Coordinate(p.y);
  s += ", ";
  s += Coordinate(p.z);
  s += ")";
  return s;
}

StageModel StageModelBuilder::Build(const StageDescription& stage, const StageFrame& frame,
                                    std::vector<std::string>* problems) {
  StageModel model;
  model.fallLine = frame.fallLine;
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
    model.boards.push_back(std::move(b));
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
      // The builder searches a 0.56 square around the nail, then asks the shape test.
      if (model.OutlineDistance(static_cast<int>(b), BoardPose{}, p) > 0.28) continue;
      if (model.SolidDistancePlaced(static_cast<int>(b), p) >= 0) continue;
      auto& v = model.boards[b].holes;
      if (std::find(v.begin(), v.end(), hole) == v.end()) v.push_back(hole);
    }
  };
  for (const game::Nail& n : stage.nails) cut(n, true);
  for (const game::Nail& n : stage.hiddenNails) cut(n, false);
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
