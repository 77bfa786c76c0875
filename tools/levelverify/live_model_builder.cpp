#include "tools/levelverify/live_model_builder.h"

#include <algorithm>
#include <cmath>

namespace levelverify {

using levelgen::BoardPose;
using levelgen::Point2;
using levelgen::Rigid;

bool LiveModelBuilder::SameKind(const std::string& fileKind, const std::string& liveKind) {
  if (liveKind == fileKind) return true;
  return liveKind.size() > fileKind.size() && liveKind.compare(0, fileKind.size(), fileKind) == 0 &&
         (liveKind[fileKind.size()] == '(' || liveKind[fileKind.size()] == ' ');
}

bool LiveModelBuilder::Build(const levelgen::StageModel& file, const LiveState& live, LiveModel* out,
                             std::string* error) {
  if (live.boards.size() != file.boards.size()) {
    *error = "the game shows " + std::to_string(live.boards.size()) + " boards, the file has " +
             std::to_string(file.boards.size());
    return false;
  }
  for (size_t b = 0; b < file.boards.size(); ++b)
    if (!SameKind(file.boards[b].kind, live.boards[b].kind)) {
      *error = "board " + std::to_string(b) + " is \"" + live.boards[b].kind + "\" in the game, \"" +
               file.boards[b].kind + "\" in the file";
      return false;
    }

  LiveModel m;
  m.model.fallLine = file.fallLine;
  m.model.moveLimit = file.moveLimit;
  m.model.holes = file.holes;
  m.liveHole.assign(file.holes.size(), -1);
  for (size_t h = 0; h < file.holes.size(); ++h) {
    levelgen::ModelHole& mh = m.model.holes[h];
    double best = kHoleMatch;
    for (size_t i = 0; i < live.holes.size(); ++i) {
      double d = (live.holes[i].position - file.holes[h].pos).Length();
      if (d <= best) {
        best = d;
        m.liveHole[h] = static_cast<int>(i);
      }
    }
    if (m.liveHole[h] < 0) {
      // The game has no hole here (two holes of the file share one key): never plan with it.
      mh.nail = false;
      mh.adLocked = true;
      continue;
    }
    const LiveHole& lh = live.holes[static_cast<size_t>(m.liveHole[h])];
    mh.pos = lh.position;
    mh.nail = lh.hasNail;
    mh.locked = lh.locked;
    mh.adLocked = lh.adLocked;
    mh.hasKey = file.holes[h].hasKey && lh.locked;
  }

  for (size_t b = 0; b < file.boards.size(); ++b) {
    const LiveBoard& lb = live.boards[b];
    if (lb.destroyed) continue;
    levelgen::ModelBoard mb = file.boards[b];
    // The board's own holes in its frame, from where they sat at load.
    std::vector<Point2> local, anchorLocal;
    for (int h : file.boards[b].holes) {
      local.push_back(file.ToLocal(static_cast<int>(b), BoardPose{}, file.holes[static_cast<size_t>(h)].pos));
      anchorLocal.push_back(file.ToLocal(static_cast<int>(b), BoardPose{}, file.PivotPoint(static_cast<int>(b), h)));
    }
    mb.pos = lb.position;
    mb.rotation = lb.rotation;
    double r = lb.rotation * 3.14159265358979323846 / 180.0;
    Rigid now{std::cos(r), std::sin(r), lb.position};
    mb.holes.clear();
    mb.holeSpots.clear();
    mb.anchors.clear();
    for (size_t k = 0; k < local.size(); ++k) {
      Point2 w = now.Apply(local[k]);
      int best = -1;
      double bestD = kAlignReach;
      for (size_t h = 0; h < m.model.holes.size(); ++h) {
        if (m.liveHole[h] < 0) continue;
        double d = (m.model.holes[h].pos - w).Length();
        if (d <= bestD) {
          bestD = d;
          best = static_cast<int>(h);
        }
      }
      if (best >= 0 && std::find(mb.holes.begin(), mb.holes.end(), best) == mb.holes.end()) {
        mb.holes.push_back(best);
        // The move test measures the real spot (kBoardHoleReach), so a hole that pins a board a little off centre
        // may still refuse a nail once emptied.
        mb.holeSpots.push_back(w);
        mb.anchors.push_back(now.Apply(anchorLocal[k]));
      }
    }
    m.model.boards.push_back(std::move(mb));
    m.fileBoard.push_back(static_cast<int>(b));
  }
  m.model.Finish();
  // A board the model lets fall at once but that the game still shows is lodged on something: the game's move
  // test still sees it, so it keeps refusing the holes under it.
  levelgen::StageState settled = m.model.Initial();
  for (size_t b = 0; b < m.model.boards.size(); ++b)
    if (settled.boards[b].status == levelgen::BoardStatus::Gone) m.model.boards[b].lodged = true;
  *out = std::move(m);
  return true;
}

}  // namespace levelverify
