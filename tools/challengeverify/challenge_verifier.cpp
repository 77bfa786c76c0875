/*
 * Turns command-line options into played deals and an exit status. Main parses the options and
 * runs PlaySeed on a thread per seed; PlaySeed owns one game session with its temporary folder and
 * hands the session to PlayDay for each day in turn. PlayDay keeps its own SortPicture beside the
 * game's reported state: the planner picks a move from the picture, two taps carry it out, and the
 * next state must match the prediction. A failed check ends that day with a reason in
 * DayResult::error, and the remaining days are still attempted.
 */
#include "tools/challengeverify/challenge_verifier.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <optional>
#include <sstream>

#include "engine/json/json.h"
#include "tools/levelverify/game_session.h"

namespace challengeverify {
namespace {

using State = game::AutomationState<std::array<double, 2>>;

// Accepts text only if stol consumes all of it, so "12x" fails on the leftover character. Empty or
// overflowing text makes stol throw, which also ends as false. The range check comes before the
// narrowing to int, and out is written only on success.
bool Integer(const std::string& text, int& out) {
  try {
    size_t used = 0;
    const long v = std::stol(text, &used);
    if (used != text.size() || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}

std::optional<State> ReadState(const engine::Json& answer, std::string* error) {
  if (!answer.is_object() || !answer.contains("state")) {
    *error = "no state in the answer: " + answer.dump();
    return std::nullopt;
  }
  engine::JsonResult<State> r = engine::JsonReadValue<State>(answer["state"], "challenge state");
  if (!r.Ok()) {
    *error = r.Error();
    return std::nullopt;
  }
  return r.Value();
}

// A state without a panel list counts as the panel being closed.
bool PanelOpen(const State& s, const std::string& name) {
  return s.panels && std::find(s.panels->begin(), s.panels->end(), name) != s.panels->end();
}

// Plays one day in the running game; the scene is opened fresh, so the deal is new.
DayResult PlayDay(levelverify::GameSession& game, const VerifyOptions& o, int day, int seed) {
  DayResult r;
  r.day = day;
  r.seed = seed;
  std::string error;
  // Folds two failures into one null result: no answer at all, and an answer whose "ok" is not
  // true. An error text already set by the session is kept; the refusal text is used only when
  // there is none.
  auto send = [&](const engine::Json& cmd) {
    engine::Json a = game.Send(cmd, &error);
    if (a.is_null() || !a.value("ok", false)) {
      if (error.empty()) error = std::string(cmd["cmd"].get<std::string>()) + " refused: " + a.dump();
      return engine::Json();
    }
    return a;
  };
  auto state = [&]() -> std::optional<State> {
    engine::Json a = send({{"cmd", "state"}});
    if (a.is_null()) return std::nullopt;
    return ReadState(a, &error);
  };
  auto stepTaps = [&] { return !send({{"cmd", "step"}, {"seconds", o.tapSeconds}}).is_null(); };

  engine::Json opened = send({{"cmd", "challenge"}, {"day", day}});
  std::optional<State> s = opened.is_null() ? std::nullopt : ReadState(opened, &error);
  if (!s) {
    r.error = error;
    return r;
  }
  if (s->scene != "scn_daily_challenge" || !s->challenge) {
    r.error = "the challenge scene did not open (scene " + s->scene + ")";
    return r;
  }
  // The first start explains the game and holds the clock until the player closes it.
  if (PanelOpen(*s, "TutorialChallenge")) {
    if (send({{"cmd", "press"}, {"name", "btn_tutorial_ok"}}).is_null() || !stepTaps()) {
      r.error = error;
      return r;
    }
  }
  // The state is read again because closing the tutorial and stepping may have changed it since
  // the scene opened.
  if (!(s = state())) {
    r.error = error;
    return r;
  }
  r.holes = static_cast<int>(s->challenge->holes.size());
  SortPicture picture = ChallengeVerifier::PictureOf(*s->challenge);
  std::string why;
  if (!ChallengeSorter::ValidDeal(picture, &why)) {
    r.error = "the deal is not one the rules allow: " + why;
    return r;
  }
  if (ChallengeSorter::Misplaced(picture) != s->challenge->misplaced) {
    r.error = "the game counts " + std::to_string(s->challenge->misplaced) + " misplaced screws, the holes show " +
              std::to_string(ChallengeSorter::Misplaced(picture));
    return r;
  }
  // The planner needs fewer than 2n moves for n screws, and n is one less than the holes. With 9
  // holes and 8 screws that is under 16 moves, while this limit gives 20, so reaching it means the
  // sort is not converging.
  const int maxMoves = 2 * r.holes + 2;
  for (int guard = 0; guard <= maxMoves; ++guard) {
    if (s->challenge->won) break;
    if (s->challenge->timedOut || (s->timer && *s->timer <= 0)) {
      r.error = "the clock ran out after " + std::to_string(r.moves) + " moves";
      return r;
    }
    // Passing false asks for a move even when the picture is already sorted, since a won game has
    // left the loop above.
    std::optional<SortMove> m = ChallengeSorter::Next(picture, false);
    if (!m) {
      r.error = "no move found from the picture";
      return r;
    }
    // The first tap lifts the screw and the second drops it. Each is followed by a step so its
    // animation can play out before the next command.
    for (int hole : {m->from, m->to}) {
      const auto& p = s->challenge->holes[static_cast<size_t>(hole)].position;
      if (send({{"cmd", "tap"}, {"x", p[0]}, {"y", p[1]}}).is_null() || !stepTaps()) {
        r.error = error;
        return r;
      }
    }
    ++r.moves;
    // The picture is advanced by the planned move and not rebuilt from the game, which makes the
    // comparison below a real test of what the taps did.
    ChallengeSorter::Apply(picture, *m);
    // A deal that lands sorted can stay at 0 misplaced after its first move, and then that move
    // must already bring the win.
    const bool lastMove = ChallengeSorter::Misplaced(picture) == 0;
    if (!(s = state())) {
      r.error = error;
      return r;
    }
    // The game must see the board as the planner does: same screws, same count, and the win exactly at the end.
    SortPicture seen = ChallengeVerifier::PictureOf(*s->challenge);
    if (seen.screws != picture.screws) {
      r.error = "after move " + std::to_string(r.moves) + " the game shows another arrangement than the taps made";
      return r;
    }
    if (s->challenge->won != lastMove) {
      r.error = std::string("the win was ") + (lastMove ? "not declared on the last move" : "declared too early");
      return r;
    }
  }
  if (!s->challenge->won) {
    r.error = "not won within " + std::to_string(maxMoves) + " moves";
    return r;
  }
  if (!PanelOpen(*s, "WinUiChallenge")) {
    r.error = "won, but the win screen is not showing";
    return r;
  }
  // A state without a timer counts as 0 seconds left, so it does not pass as a win.
  r.secondsLeft = s->timer.value_or(0);
  r.won = r.secondsLeft > 0;
  if (!r.won) r.error = "won with no time left";
  return r;
}

}  // namespace

// Hole indices follow the order of c.holes, which lets a planned move index the game's hole list
// directly. Holes start at -1, and a screw whose hole index is out of range is left out of the
// picture.
SortPicture ChallengeVerifier::PictureOf(const ChallengeState& c) {
  SortPicture p;
  for (const auto& h : c.holes) p.holeColours.push_back(h.colour);
  p.screws.assign(c.holes.size(), -1);
  for (const auto& s : c.screws)
    if (s.hole >= 0 && static_cast<size_t>(s.hole) < p.screws.size()) p.screws[static_cast<size_t>(s.hole)] = s.colour;
  return p;
}

// Options are applied in order, so a later one overrides an earlier one; this lets a default
// --binary placed in front be replaced by the user's.
bool ChallengeVerifier::ParseArgs(const std::vector<std::string>& args, VerifyOptions& o, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it as an option next.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--binary") {
      if (!value(o.binary)) return false;
    } else if (a == "--days") {
      if (!value(v)) return false;
      const size_t dash = v.find('-');
      int from = 0, to = 0;
      // Without a dash both ends come from the whole text, so "7" means day 7 alone, while "3-5"
      // gives 3 and 5. "-5" fails because the part before its dash is empty.
      if (!Integer(v.substr(0, dash), from) || !Integer(dash == std::string::npos ? v : v.substr(dash + 1), to) ||
          from < 1 || to > 31 || from > to) {
        *error = "--days takes A-B within 1-31, not '" + v + "'";
        return false;
      }
      o.firstDay = from;
      o.lastDay = to;
    } else if (a == "--seeds") {
      if (!value(v)) return false;
      // The given list replaces the default seeds instead of adding to them.
      o.seeds.clear();
      std::stringstream list(v);
      // An empty item between commas, as in "1,,2", is rejected by Integer. An empty value yields
      // no items at all and is caught after the loop.
      for (std::string item; std::getline(list, item, ',');) {
        int seed = 0;
        if (!Integer(item, seed) || seed < 0) {
          *error = "--seeds takes whole numbers separated by commas, not '" + v + "'";
          return false;
        }
        o.seeds.push_back(seed);
      }
      if (o.seeds.empty()) {
        *error = "--seeds is empty";
        return false;
      }
    } else if (a == "-j" || a == "--jobs") {
      if (!value(v)) return false;
      if (!Integer(v, o.jobs) || o.jobs < 1 || o.jobs > 64) {
        *error = "-j takes 1..64, not '" + v + "'";
        return false;
      }
    } else if (a == "--help" || a == "help") {
      *error =
          "challengeverify [--binary GAME] [--days A-B] [--seeds 1,2,3] [-j N]: plays the challenge days in the game";
      return false;
    } else {
      *error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (o.binary.empty()) {
    *error = "--binary is needed";
    return false;
  }
  return true;
}

std::vector<DayResult> ChallengeVerifier::PlaySeed(const VerifyOptions& o, int seed) {
  std::vector<DayResult> results;
  std::string tmpl = (std::filesystem::temp_directory_path() / "challengeverify-XXXXXX").string();
  // mkdtemp writes the final name into tmpl itself. If it fails, dataDir stays empty, and the art
  // path and the removal below both depend on that.
  const std::string dataDir = mkdtemp(tmpl.data()) ? tmpl : std::string();
  levelverify::GameSessionOptions so;
  so.binary = o.binary;
  so.dataDir = dataDir;
  so.artCache = dataDir.empty() ? std::string() : dataDir + "/art";
  so.extraArgs = {"--seed", std::to_string(seed)};
  levelverify::GameSession game(so);
  std::string error;
  const bool started = game.Start(&error);
  for (int day = o.firstDay; day <= o.lastDay; ++day) {
    // A game that never started or has died still yields one failed result per day, so the totals
    // cover every day asked for.
    if (!started || !game.running()) {
      DayResult r;
      r.day = day;
      r.seed = seed;
      r.error = started ? "the game is gone (" + game.lastExit() + ")" : "the game did not start: " + error;
      results.push_back(r);
      continue;
    }
    results.push_back(PlayDay(game, o, day, seed));
  }
  // The game is stopped before its folder is removed, so it is not still writing there. The
  // error_code form keeps a failed removal from throwing and losing the results.
  game.Stop();
  if (!dataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return results;
}

int ChallengeVerifier::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  VerifyOptions o;
  std::string error;
  if (!ParseArgs(args, o, &error)) {
    err << error << "\n";
    return 2;
  }
  std::vector<std::vector<DayResult>> bySeed(o.seeds.size());
  // Seeds run in batches of o.jobs, and a batch finishes before the next begins: 3 seeds with 2
  // jobs run as two, then one.
  for (size_t first = 0; first < o.seeds.size(); first += static_cast<size_t>(o.jobs)) {
    std::vector<std::future<std::vector<DayResult>>> running;
    for (size_t i = first; i < std::min(o.seeds.size(), first + static_cast<size_t>(o.jobs)); ++i)
      running.push_back(std::async(std::launch::async, [&o, seed = o.seeds[i]] { return PlaySeed(o, seed); }));
    // Each result goes into the slot of its seed, so the report follows the order of the seeds
    // whichever game finishes first.
    for (size_t i = 0; i < running.size(); ++i) bySeed[first + i] = running[i].get();
  }
  int won = 0, total = 0;
  std::vector<DayResult> failed;
  for (const auto& results : bySeed)
    for (const DayResult& r : results) {
      ++total;
      out << "day " << r.day << " seed " << r.seed << ": ";
      if (r.won) {
        ++won;
        out << "won in " << r.moves << " moves over " << r.holes << " holes, " << r.secondsLeft << " s left\n";
      } else {
        out << "FAILED: " << r.error << "\n";
        failed.push_back(r);
      }
    }
  out << won << " of " << total << " challenge deals won within five minutes\n";
  // Failures are repeated on the error stream, where they stand apart from the wins.
  for (const DayResult& r : failed) err << "day " << r.day << " seed " << r.seed << ": " << r.error << "\n";
  return failed.empty() ? 0 : 1;
}

}  // namespace challengeverify
