/*
 * Gathers every reason it finds to refuse a stage instead of stopping at the first. CheckText
 * reads the text and puts the reading problems ahead of what Check finds. Check tests the records
 * one kind at a time and pairs holes with nails through position keys. Only a stage without errors
 * is then built into a model, to see which boards hang on nothing at the start. Warnings do not
 * affect the verdict.
 */
#include "tools/levelgen/stage_validator.h"

#include <cmath>
#include <map>

#include "tools/levelgen/board_catalogue.h"
#include "tools/levelgen/stage_model_builder.h"
#include "tools/levelgen/stage_text.h"

namespace levelgen {

namespace {
bool Finite(const game::XYZ& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Accepts x and y from 0.01 to 20, while z only has to be finite. Thus 0, -1 and 25 fail, and so
// does a value that is not a number.
bool UsableScale(const game::XYZ& s) {
  return Finite(s) && std::abs(s.x) >= 0.01f && std::abs(s.y) >= 0.01f && s.x > 0 && s.y > 0 && s.x <= 20 &&
         s.y <= 20;
}
}  // namespace

ValidationReport StageValidator::CheckText(std::string_view text, const StageFrame& frame) {
  std::vector<std::string> problems;
  StageDescription stage = StageText::Read(text, &problems);
  ValidationReport r = Check(stage, frame);
  r.errors.insert(r.errors.begin(), problems.begin(), problems.end());
  return r;
}

ValidationReport StageValidator::Check(const StageDescription& stage, const StageFrame& frame) {
  ValidationReport r;
  auto err = [&](std::string s) { r.errors.push_back(std::move(s)); };
  auto warn = [&](std::string s) { r.warnings.push_back(std::move(s)); };
  for (const std::string& e : stage.unknownEntries) err("entry the loader does not know: " + e.substr(0, 60));
  if (stage.boards.empty()) err("no boards");
  if (static_cast<int>(stage.boards.size()) > kMaxBoards) err("more than " + std::to_string(kMaxBoards) + " boards");
  if (static_cast<int>(stage.slots.size()) > kMaxHoles) err("more than " + std::to_string(kMaxHoles) + " holes");
  if (stage.nails.empty()) err("no nails: every board would fall at once");

  for (size_t i = 0; i < stage.boards.size(); ++i) {
    const StageBoard& b = stage.boards[i];
    std::string name = "board " + std::to_string(i) + " (" + b.kind + ")";
    // Null for an unknown kind, which is why the shape test further down checks it again.
    const BoardKindShape* kind = BoardCatalogue::Find(b.kind);
    if (!kind) err(name + ": unknown board kind; loading would stop here");
    if (!Finite(b.record.pos) || !Finite(b.record.rot)) err(name + ": position or rotation is not a number");
    if (!UsableScale(b.record.scale)) err(name + ": scale must be positive and at most 20");
    if (b.record.layer < 0 || b.record.layer > kMaxLayer)
      err(name + ": layer " + std::to_string(b.record.layer) + " outside 0.." + std::to_string(kMaxLayer));
    if (b.record.sliced.x < 0 || b.record.sliced.y < 0) err(name + ": negative sliced size");
    // The bomb scale matters only on boards that carry a bomb, so other boards may hold any value
    // there.
    if (b.record.bomb == 1 && !UsableScale(b.record.boomScale)) err(name + ": bomb scale must be positive");
    // The outline can be placed only with a shape, a finite position and a usable scale; when one
    // is lacking, an error has been recorded above.
    if (kind && Finite(b.record.pos) && UsableScale(b.record.scale)) {
      BoardShape shape = kind->shape.Scaled(b.record.scale.x, b.record.scale.y);
      for (const ShapePiece& piece : shape.OutlinePieces())
        for (Point2 q : piece.polygon) {
          // Corners are already scaled in the board's own axes, then turned, then shifted. Corner
          // (1, 0) at scale 2 without a turn, on a board at (3, 1), is tested at (5, 1).
          Point2 w = Point2::Rotate(q, b.record.rot.z) + Point2{b.record.pos.x, b.record.pos.y};
          if (!frame.Inside(w.x, w.y)) {
            err(name + ": reaches outside the visible frame");
            // Leaves both loops at once, so a board reports this error at most once however many
            // corners lie outside.
            goto next_board;
          }
        }
    }
  next_board:;
  }

  // Position key to hole index. emplace keeps the first hole at a position, so a duplicate is
  // reported and later nail lookups find the earlier hole.
  std::map<std::string, int> slotKeys;
  for (size_t i = 0; i < stage.slots.size(); ++i) {
    const game::Slot& s = stage.slots[i];
    std::string name = "hole " + std::to_string(i);
    if (!Finite(s.pos) || !Finite(s.positionKey)) err(name + ": position is not a number");
    if (!UsableScale(s.scale)) err(name + ": scale must be positive and at most 20 (the key offset is divided by it)");
    if (Finite(s.pos) && !frame.Inside(s.pos.x, s.pos.y)) err(name + ": outside the visible frame");
    std::string key = StageModelBuilder::KeyOf(s.pos);
    if (!slotKeys.emplace(key, static_cast<int>(i)).second) err(name + ": shares position " + key + " with another hole");
    if (s.positionKey.IsNonZero() && !s.hasLock) warn(name + ": key offset without a lock is ignored");
    if (s.hasLock && s.hasLockAds) warn(name + ": both locked and ad-locked");
    if (s.hasLockAds && s.hasNail) err(name + ": an ad-locked hole's nail can never be lifted");
    if (s.hasLock && s.positionKey.IsNonZero()) {
      // The key position is an offset from its hole: a hole at x 2 with offset -0.5 has its key at
      // x 1.5.
      double kx = s.pos.x + s.positionKey.x, ky = s.pos.y + s.positionKey.y;
      if (!frame.Inside(kx, ky)) err(name + ": its key lies outside the visible frame");
    }
  }
  std::map<std::string, int> nailKeys;
  for (size_t i = 0; i < stage.nails.size(); ++i) {
    const game::Nail& n = stage.nails[i];
    std::string name = "nail " + std::to_string(i);
    if (!Finite(n.pos)) {
      err(name + ": position is not a number");
      // Such a nail gets no position key, so a hole that expected it is also reported by the loop
      // after this one.
      continue;
    }
    if (!UsableScale(n.scale)) err(name + ": scale must be positive (board holes are sized from it)");
    std::string key = StageModelBuilder::KeyOf(n.pos);
    if (!nailKeys.emplace(key, static_cast<int>(i)).second) err(name + ": shares position " + key + " with another nail");
    // Nail and hole match when their position keys are equal, and the hole must also be flagged as
    // having a nail.
    auto it = slotKeys.find(key);
    if (it == slotKeys.end() || !stage.slots[it->second].hasNail)
      err(name + ": stands in no hole that expects a nail; it could never be lifted");
  }
  // The opposite direction of the check above. Together they ensure that flagged holes and
  // standing nails agree before a model is built.
  for (size_t i = 0; i < stage.slots.size(); ++i)
    if (stage.slots[i].hasNail && !nailKeys.count(StageModelBuilder::KeyOf(stage.slots[i].pos)))
      err("hole " + std::to_string(i) + ": expects a nail but none stands there");
  // Hidden nails are tested on their own: they are neither matched to holes nor held to the
  // visible frame.
  for (size_t i = 0; i < stage.hiddenNails.size(); ++i) {
    const game::Nail& n = stage.hiddenNails[i];
    if (!Finite(n.pos) || !UsableScale(n.scale)) err("hidden nail " + std::to_string(i) + ": bad position or scale");
  }
  for (size_t i = 0; i < stage.booms.size(); ++i) {
    const game::Boom& b = stage.booms[i];
    std::string name = "bomb " + std::to_string(i);
    if (b.type != "Move" && b.type != "Timer") err(name + ": type \"" + b.type + "\" is neither Move nor Timer");
    if (b.type == "Move" && b.Alive <= 0) err(name + ": a move bomb needs Alive above 0 (it would go off at once)");
    if (b.type == "Timer" && b.TimeDeath <= 0) err(name + ": a time bomb needs TimeDeath above 0");
    // The frame is consulted only once position and scale have passed, so a bomb gets one of these
    // two errors, not both.
    if (!Finite(b.pos) || !UsableScale(b.scale)) err(name + ": bad position or scale");
    else if (!frame.Inside(b.pos.x, b.pos.y)) err(name + ": outside the visible frame");
  }
  for (size_t i = 0; i < stage.keys.size(); ++i)
    if (!Finite(stage.keys[i].pos) || !UsableScale(stage.keys[i].scale))
      err("key " + std::to_string(i) + ": bad position or scale");

  // The builder gets only stages that passed everything above, so a refused stage carries no
  // warnings about falling boards.
  if (r.errors.empty()) {
    StageModel model = StageModelBuilder::Build(stage, frame);
    StageState start = model.Initial();
    // A board already Gone in the initial state fell before the first move. That is odd but
    // playable, hence a warning.
    for (size_t b = 0; b < model.boards.size(); ++b)
      if (start.boards[b].status == BoardStatus::Gone)
        warn("board " + std::to_string(b) + " (" + model.boards[b].kind + ") hangs on no nail and falls at once");
  }
  return r;
}

}  // namespace levelgen
