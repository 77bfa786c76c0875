#include "tools/levelverify/stage_verifier.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>

#include "tools/levelgen/stage_model_builder.h"
#include "tools/levelgen/stage_solver.h"
#include "tools/levelgen/stage_text.h"
#include "tools/levelgen/stage_validator.h"
#include "tools/levelverify/live_model_builder.h"
#include "tools/levelverify/settle_rule.h"

namespace levelverify {
namespace {

using levelgen::Point2;
using levelgen::StageMove;

constexpr double kFrame = 1.0 / 60.0;
// A tap is pointer down, up and one frame for the effects.
constexpr int kTapFrames = 3;
// Where a tap lands around a screw or hole: the centre first, then a little off it, world units.
constexpr Point2 kNudges[] = {{0, 0}, {0, -0.12}, {0.12, 0}, {-0.12, 0}, {0, 0.12}};
// States the first plan (on the stage file) may expand.
constexpr int64_t kFirstPlanBudget = 100000;
// Plans from the same picture before the stage counts as going round in circles.
constexpr int kMaxRepeats = 4;
// Longest wait for the win after the last board has gone, game seconds.
constexpr double kWinWaitSeconds = 6;
// A hole that refuses a screw is tried again this many times, this long apart, before the plan goes round it.
constexpr int kTargetRetries = 3;
constexpr double kRetryWaitSeconds = 0.6;
// Slices to wait for the difficulty support to close (it takes under 3 s when its offer is declined).
constexpr int kSupportWaitSlices = 120;

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string Joined(const std::vector<std::string>& items, size_t most) {
  std::string s;
  for (size_t i = 0; i < items.size() && i < most; ++i) s += (i ? "; " : "") + items[i];
  if (items.size() > most) s += "; and " + std::to_string(items.size() - most) + " more";
  return s;
}

// Reasons go on one line each: control characters of a broken file (line breaks) become spaces.
std::string OneLine(const std::string& s) {
  std::string out;
  for (char c : s) out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool Won(const LiveState& s, int stage, int wins0) {
  if (stage == 1) return s.wins > wins0;
  return !s.boards.empty() && s.BoardsLeft() == 0;
}

}  // namespace

void StageVerifier::HudBands(int level, double* top, double* bottom) {
  // Camera size 6 at (0, 0): the caption covers y > 3.8 and the booster bar y < -4.3. From level 299 the camera
  // is size 9 at (0, -1) and the HUD keeps its share of the screen.
  if (level < 299) {
    *top = 3.8;
    *bottom = -4.3;
  } else {
    *top = -1 + 9 - (6 - 3.8) * 1.5;
    *bottom = -1 - 9 + (6 - 4.3) * 1.5;
  }
}

bool StageVerifier::Command(const engine::Json& cmd, engine::Json* answer, std::string* error) {
  const auto sent = std::chrono::steady_clock::now();
  *answer = m_session.Send(cmd, error);
  m_waited += std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  if (answer->is_null()) return false;
  if (!answer->value("ok", false)) {
    *error = "the game refused " + cmd.value("cmd", std::string("?")) + ": " +
             ((*answer).contains("error") && (*answer)["error"].is_string() ? (*answer)["error"].get<std::string>()
                                                                            : std::string("no reason given"));
    return false;
  }
  return true;
}

bool StageVerifier::ReadState(LiveState* state, std::string* error) {
  engine::Json a;
  if (!Command({{"cmd", "state"}}, &a, error)) return false;
  *state = LiveState::FromJson(a.contains("state") ? a["state"] : engine::Json());
  if (!state->problems.empty()) {
    *error = "unreadable game state: " + Joined(state->problems, 3);
    return false;
  }
  return true;
}

bool StageVerifier::Tap(Point2 p, std::string* error) {
  engine::Json a;
  if (!Command({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}}, &a, error)) return false;
  if (afterTap) afterTap();
  return true;
}

bool StageVerifier::ReadStage(const StageJob& job, levelgen::StageModel* fileModel, std::string* why) {
  std::ifstream in(job.path, std::ios::binary);
  if (!in) {
    *why = "cannot read the file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  levelgen::StageFrame frame = levelgen::StageFrame::ForLevel(job.level);
  std::vector<std::string> broken;
  std::vector<std::string> problems;
  levelgen::StageDescription description = levelgen::StageText::Read(text.str(), &problems);
  // Holes under the caption or the booster bar take the HUD's tap, not the hole's.
  double hudTop = 0, hudBottom = 0;
  HudBands(job.level, &hudTop, &hudBottom);
  for (size_t h = 0; h < description.slots.size(); ++h) {
    Point2 p{description.slots[h].pos.x, description.slots[h].pos.y};
    if (p.y > hudTop || p.y < hudBottom)
      broken.push_back("hole under HUD: h" + std::to_string(h) + " at (" + Fixed(p.x) + ", " + Fixed(p.y) + ")");
  }
  levelgen::ValidationReport report = levelgen::StageValidator::CheckText(text.str(), frame);
  for (const std::string& e : report.errors) broken.push_back(e);
  levelgen::StageModel model = levelgen::StageModelBuilder::Build(description, frame, &problems);
  for (const std::string& e : problems)
    if (std::find(broken.begin(), broken.end(), e) == broken.end()) broken.push_back(e);
  if (!broken.empty()) {
    *why = "broken stage: " + Joined(broken, 4);
    return false;
  }
  if (model.boards.empty()) {
    *why = "the stage has no boards";
    return false;
  }
  *fileModel = std::move(model);
  return true;
}


double StageVerifier::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
}

StageResult StageVerifier::Finished(StageResult& r) const {
  r.wallSeconds = WallSeconds();
  r.gameWaitSeconds = m_waited;
  return r;
}

StageResult StageVerifier::Failed(StageResult& r, const std::string& why) const {
  r.passed = false;
  r.reason = OneLine(why);
  return Finished(r);
}

StageResult StageVerifier::Run(const StageJob& job) {
  m_wallStart = std::chrono::steady_clock::now();
  m_waited = 0;
  StageResult r;
  r.job = job;
  auto fail = [&](const std::string& why) { return Failed(r, why); };
  levelgen::StageModel fileModel;
  if (std::string why; !ReadStage(job, &fileModel, &why)) return fail(why);

  std::string error;
  const auto started = std::chrono::steady_clock::now();
  const bool starting = !m_session.running();
  if (starting && !m_session.Start(&error)) return fail("cannot start the game: " + error);
  engine::Json answer;
  // Every stage starts from a freshly opened game scene at its own level number: the level decides the camera
  // framing, and nothing of the previous stage (a pending stage change, an open win panel) carries over, so a
  // stage plays the same whichever stages ran before it.
  // From level 1337 on the game plays a random earlier level instead of the level's own file, so those files are
  // played under the last catalogue level, which frames the camera and sets the clock the same way.
  const int playedAs = std::min(job.level, kLastCatalogueLevel);
  if (!Command({{"cmd", "play"}, {"level", playedAs}}, &answer, &error)) return fail(error);
  // A new game answers its first command once it has started and opened the game scene.
  if (starting) r.startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // A stage is proven without help: the difficulty support may grant nothing for free.
  if (!Command({{"cmd", "support_flags"}, {"flag", 0}, {"firstGrantMade", true}}, &answer, &error)) return fail(error);
  if (!Command({{"cmd", "load_file"}, {"path", job.path}, {"stage", job.stage}}, &answer, &error))
    return fail(error);
  return Play(job, fileModel, LiveState::FromJson(answer.contains("state") ? answer["state"] : engine::Json()), r);
}

StageResult StageVerifier::PlayShown(const StageJob& job) {
  m_wallStart = std::chrono::steady_clock::now();
  m_waited = 0;
  StageResult r;
  r.job = job;
  levelgen::StageModel fileModel;
  if (std::string why; !ReadStage(job, &fileModel, &why)) return Failed(r, why);
  std::string error;
  LiveState live;
  if (!ReadState(&live, &error)) return Failed(r, error);
  return Play(job, fileModel, live, r);
}

StageResult StageVerifier::Play(const StageJob& job, const levelgen::StageModel& fileModel, LiveState live,
                                StageResult& r) {
  auto wallSeconds = [&] { return WallSeconds(); };
  auto since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  };
  auto finish = [&] { Finished(r); };
  auto fail = [&](const std::string& why) { return Failed(r, why); };
  std::string error;
  engine::Json answer;
  // A difficult stage opens with the support over the board (the clock stands still): its offer is declined.
  for (int wait = 0; live.support && wait < kSupportWaitSlices; ++wait) {
    if (live.support->phase == "offer" &&
        !Command({{"cmd", "press"}, {"name", "btn_support_back"}}, &answer, &error))
      return fail(error);
    if (!Command({{"cmd", "step"}, {"seconds", SettleRule::kSliceSeconds}}, &answer, &error)) return fail(error);
    if (!ReadState(&live, &error)) return fail(error);
  }
  if (live.support) return fail("the difficulty support did not close");
  if (!live.problems.empty()) return fail("unreadable game state: " + Joined(live.problems, 3));
  if (live.stage != job.stage) return fail("the game opened stage " + std::to_string(live.stage));
  if (live.boards.empty()) return fail("the game built no boards from the file");
  r.timeLimit = live.timer.value_or(-1);  // -1: no stage clock
  const int wins0 = live.wins;
  m_planner.Reset();
  m_planner.budget = m_limits.solverBudget;
  m_planner.weight = m_limits.solverWeight;
  m_planner.failFast = m_limits.failFast;
  // The stage's known solution (or the solver's on the file) is the first plan; it is checked against the live
  // boards before every move.
  if (!job.plan.empty()) {
    m_planner.Seed(job.plan);
  } else {
    levelgen::SolverOptions first;
    first.maxExpanded = std::max<int64_t>(m_limits.solverBudget, kFirstPlanBudget);
    first.maxMoves = fileModel.moveLimit;
    first.weight = m_limits.solverWeight;
    const auto planning = std::chrono::steady_clock::now();
    levelgen::SolveResult plan = levelgen::StageSolver(fileModel).Solve(first);
    r.planSeconds += since(planning);
    if (plan.Solved()) m_planner.Seed(plan.moves);
  }

  // Let the boards find their rest before the first plan (single-screw boards swing down at load).
  {
    SettleRule rule(live);
    for (;;) {
      if (!Command({{"cmd", "step"}, {"seconds", SettleRule::kSliceSeconds}}, &answer, &error)) return fail(error);
      r.gameSeconds += SettleRule::kSliceSeconds;
      if (!ReadState(&live, &error)) return fail(error);
      if (rule.Observe(live)) break;
    }
  }

  std::vector<StageMove> refused;
  // Refusals by the target hole per move (text), for the retry after a wait.
  std::map<std::string, int> targetRetries;
  // The last move the game refused, so a stage that gets stuck says why.
  std::string lastRefusal;
  // Holes whose screw no tap could lift; tried again once a board has gone (it may have been over them).
  std::vector<int> unliftable;
  int boardsBefore = -1;
  // How often each picture (boards left, screws per hole) was planned from.
  std::map<std::string, int> seen;
  // True when the boards have reacted to a move since the last plan (refusals leave the picture as it was).
  bool freshPicture = true;
  int attempts = 0;
  for (;;) {
    if (Won(live, job.stage, wins0)) {
      r.passed = true;
      finish();
      return r;
    }
    // A difficult stage is won when the win is shown, a moment after the last board has gone.
    if (job.stage == 1 && !live.boards.empty() && live.BoardsLeft() == 0) {
      for (double waited = 0; !Won(live, 1, wins0) && !live.lost; waited += SettleRule::kSliceSeconds) {
        // With ads on, the win chain's interstitial comes before the win is counted (the game stands still under
        // it): the stage is won, and the ad is the caller's to answer.
        if (live.ad) {
          r.passed = true;
          finish();
          return r;
        }
        if (waited > kWinWaitSeconds) return fail("every board is gone but the game shows no win");
        if (!Command({{"cmd", "step"}, {"seconds", SettleRule::kSliceSeconds}}, &answer, &error))
          return fail(error);
        r.gameSeconds += SettleRule::kSliceSeconds;
        if (!ReadState(&live, &error)) return fail(error);
      }
      continue;
    }
    // A standing bomb that went off has lost the stage (the lose screen follows a second later).
    if (std::string kind = live.Exploded(true); !kind.empty())
      return fail("a " + std::string(kind == "Move" ? "move" : "time") + " bomb went off after " +
                  std::to_string(r.moves.size()) + " moves and " + Fixed(r.gameSeconds) + " s" +
                  (lastRefusal.empty() ? "" : "; last refusal: " + lastRefusal));
    if (live.lost || live.timer == 0)
      return fail("lost after " + std::to_string(r.moves.size()) + " moves and " + Fixed(r.gameSeconds) +
                  " s of the " + std::to_string(r.timeLimit) + " s clock" +
                  (lastRefusal.empty() ? "" : "; last refusal: " + lastRefusal));
    if (wallSeconds() > m_limits.stageTimeout)
      return fail("timed out after " + Fixed(wallSeconds()) + " s of wall time");
    if (++attempts > m_limits.maxMoves)
      return fail("gave up after " + std::to_string(m_limits.maxMoves) + " tries (" +
                  std::to_string(r.moves.size()) + " moves played, " + std::to_string(live.BoardsLeft()) +
                  " boards left)" + (lastRefusal.empty() ? "" : "; last refusal: " + lastRefusal));

    // A player's finger does not land on the exact centre: when a tap on the centre does nothing, the verifier
    // tries a little off it, like a player would, and counts it (a UI element over a screw shows up this way).
    // `done` says whether the tap had its effect; a tap that lifted some other screw puts it back first.
    auto tapNear = [&](Point2 p, const std::function<bool(const LiveState&)>& done, bool* worked) {
      *worked = false;
      for (size_t k = 0; k < std::size(kNudges); ++k) {
        Point2 at = p + kNudges[k];
        if (!Tap(at, &error) || !ReadState(&live, &error)) return false;
        r.gameSeconds += kTapFrames * kFrame;
        if (done(live)) {
          *worked = true;
          if (k > 0) ++r.offCentreTaps;
          return true;
        }
      }
      return true;
    };
    // A screw still held from a refused move goes back first.
    if (const LiveScrew* held = live.Selected()) {
      Point2 at = held->position;
      bool back = false;
      if (!tapNear(at, [](const LiveState& st) { return st.Selected() == nullptr; }, &back)) return fail(error);
      if (!back) return fail("a held screw at (" + Fixed(at.x) + ", " + Fixed(at.y) + ") cannot be put back");
    }

    // The same screws in the same holes with the same boards left, over and over: the game does not do what the
    // plans expect.
    if (freshPicture) {
      freshPicture = false;
      std::string picture = std::to_string(live.BoardsLeft()) + ":";
      for (const LiveHole& h : live.holes) picture += h.hasNail ? '1' : '0';
      if (++seen[picture] > kMaxRepeats)
        return fail("going round in circles after " + std::to_string(r.moves.size()) + " moves with " +
                    std::to_string(live.BoardsLeft()) + " boards left: the boards do not do what the plan expects" +
                    (lastRefusal.empty() ? "" : "; last refusal: " + lastRefusal));
    }
    if (live.BoardsLeft() != boardsBefore) unliftable.clear();
    boardsBefore = live.BoardsLeft();
    const auto planning = std::chrono::steady_clock::now();
    LiveModel lm;
    if (!LiveModelBuilder::Build(fileModel, live, &lm, &error)) return fail("live state: " + error);
    // The planner must not count on screws the game would not give up.
    for (int h : unliftable)
      for (const StageMove& other : lm.model.Moves(lm.model.Initial()))
        if (other.from == h && std::find(refused.begin(), refused.end(), other) == refused.end())
          refused.push_back(other);
    int movesLeft = 0;
    if (fileModel.moveLimit > 0) movesLeft = std::max(1, fileModel.moveLimit - static_cast<int>(r.moves.size()));
    std::string why;
    std::optional<PlanChoice> choice = m_planner.Next(lm.model, movesLeft, refused, &why);
    r.planSeconds += since(planning);
    if (!choice)
      return fail("stuck after " + std::to_string(r.moves.size()) + " moves with " +
                  std::to_string(live.BoardsLeft()) + " boards left: " + why +
                  (lastRefusal.empty() ? "" : "; last refusal: " + lastRefusal));
    const StageMove m = choice->move;
    Point2 from = live.holes[static_cast<size_t>(lm.liveHole[static_cast<size_t>(m.from)])].position;
    Point2 to = live.holes[static_cast<size_t>(lm.liveHole[static_cast<size_t>(m.to)])].position;

    auto note = [&](const std::string& what) {
      if (trace)
        *trace << job.path << " try " << attempts << ": " << m.ToText() << " (" << choice->source << ", plan "
               << choice->planLength << "): " << what << "; " << live.BoardsLeft() << " boards left, clock "
               << live.timer.value_or(-1) << "\n";
    };
    bool worked = false;
    auto lifted = [&](const LiveState& s) {
      const LiveScrew* held = s.Selected();
      return held && (held->position - from).Length() <= 0.15;  // a hinge gives a little as its board pulls
    };
    if (!tapNear(from, lifted, &worked)) return fail(error);
    if (!worked) {
      const LiveScrew* held = live.Selected();
      lastRefusal = "a tap at (" + Fixed(from.x) + ", " + Fixed(from.y) + ") did not lift the screw of h" +
                    std::to_string(m.from) +
                    (held ? " (it lifted the one at (" + Fixed(held->position.x) + ", " + Fixed(held->position.y) + "))"
                          : "");
      note(lastRefusal);
      unliftable.push_back(m.from);
      refused.push_back(m);
      continue;
    }
    std::vector<bool> nailsBefore;
    for (const LiveHole& h : live.holes) nailsBefore.push_back(h.hasNail);
    if (!tapNear(to, [](const LiveState& s) { return s.Selected() == nullptr; }, &worked)) return fail(error);
    if (!worked) {
      lastRefusal = "h" + std::to_string(m.to) + " at (" + Fixed(to.x) + ", " + Fixed(to.y) +
                    ") did not take the screw of h" + std::to_string(m.from);
      note(lastRefusal);
      // A board still swinging over the hole refuses now and takes the screw a moment later: give the same move a
      // few more chances, with the boards given time to come to rest, before planning around it.
      int& tries = targetRetries[m.ToText()];
      if (++tries <= kTargetRetries) {
        if (!Command({{"cmd", "step"}, {"seconds", kRetryWaitSeconds}}, &answer, &error)) return fail(error);
        r.gameSeconds += kRetryWaitSeconds;
        if (!ReadState(&live, &error)) return fail(error);
        continue;
      }
      refused.push_back(m);  // put back on the next round
      continue;
    }
    // The screw went where it went: record the hole that took it.
    StageMove played = m;
    const LiveHole& target = live.holes[static_cast<size_t>(lm.liveHole[static_cast<size_t>(m.to)])];
    if (!target.hasNail) {
      for (size_t h = 0; h < lm.liveHole.size(); ++h) {
        int li = lm.liveHole[h];
        if (li >= 0 && static_cast<size_t>(li) < nailsBefore.size() && li < static_cast<int>(live.holes.size()) &&
            live.holes[static_cast<size_t>(li)].hasNail && !nailsBefore[static_cast<size_t>(li)])
          played.to = static_cast<int>(h);
      }
    }
    note("played");
    r.moves.push_back(played);
    if (choice->source != "solver" && choice->source != "plan") ++r.fallbackMoves;
    refused.clear();
    targetRetries.clear();
    freshPicture = true;

    SettleRule rule(live);
    while (!Won(live, job.stage, wins0) && !live.lost) {
      if (!Command({{"cmd", "step"}, {"seconds", SettleRule::kSliceSeconds}}, &answer, &error)) return fail(error);
      r.gameSeconds += SettleRule::kSliceSeconds;
      if (!ReadState(&live, &error)) return fail(error);
      if (rule.Observe(live)) break;
    }
  }
}

}  // namespace levelverify
