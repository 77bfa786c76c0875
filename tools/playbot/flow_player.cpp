#include "tools/playbot/flow_player.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <ostream>

#include "tools/levelverify/verify_options.h"
#include "tools/levelverify/verify_runner.h"

namespace playbot {
namespace {

using levelverify::LiveState;

// Game time the bot waits in one look at a screen that is still moving.
constexpr double kLookSeconds = 0.25;
// Game time with nothing to answer and no stage in play before the run counts as stuck.
constexpr double kStuckSeconds = 90;
// Pictures of a screen while it animates (the pass bar filling, the chest opening), one per second.
constexpr int kAnimationShots = 4;
// Longest wait for a stage's clock to start, game seconds.
constexpr double kStartSeconds = 3;
// Moves of its own the player makes in one stage where the planner is stuck.
constexpr int kMaxFreeMoves = 6;
// Replays allowed over the whole run when a stage was not won.
constexpr int kMaxReplays = 2;

// The buttons that answer a popup as a new player would, best first: claim what is given, decline what is sold,
// else close.
const char* const kPopupAnswers[] = {
    "btn_consent_accept", "btn_new_skin_ok",      "btn_reward_ok", "btn_daily_claim",  "btn_treasure_claim",
    "btn_quest_claim",    "btn_tutorial_ok",      "btn_rate_close", "btn_review_later", "btn_notification_later",
    "btn_bp_info_ok",     "btn_ticket_close",     "btn_iap_cancel", "btn_no_thanks",    "btn_close",
};

bool Has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Whether a point lies inside a closed loop of points (even-odd rule).
bool Inside(const std::vector<levelgen::Point2>& loop, levelgen::Point2 p) {
  bool in = false;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const levelgen::Point2 a = loop[i], b = loop[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool HasPanel(const LiveState& s, const std::string& name) { return s.panels && Has(*s.panels, name); }

}  // namespace

FlowPlayer::FlowPlayer(const PlaybotOptions& options, levelverify::GameSession& session, std::ostream& out)
    : m_options(options), m_session(session), m_out(out), m_verifier(session, levelverify::VerifyLimits{}) {
  if (options.trace) m_verifier.trace = &std::cerr;
  // The shipped stages' known solutions are the first plans, as in the level verifier.
  m_plans = levelverify::VerifyRunner::ReadPlans(options.resources + "/levels/manifest.json");
}

bool FlowPlayer::Send(const engine::Json& cmd, engine::Json* answer) {
  engine::Json a = m_session.Send(cmd, &m_error);
  if (a.is_null()) return false;
  if (!a.value("ok", false)) {
    m_error = "the game refused " + cmd.dump() + ": " + a.dump();
    return false;
  }
  if (answer) *answer = std::move(a);
  return true;
}

bool FlowPlayer::ReadState(LiveState* s) {
  engine::Json a;
  if (!Send({{"cmd", "state"}}, &a)) return false;
  *s = LiveState::FromJson(a.contains("state") ? a["state"] : engine::Json());
  if (!s->problems.empty()) {
    m_error = "unreadable game state: " + s->problems.front();
    return false;
  }
  return true;
}

bool FlowPlayer::Step(double seconds) {
  m_idle += seconds;
  return Send({{"cmd", "step"}, {"seconds", seconds}});
}

bool FlowPlayer::Press(const std::string& name) {
  m_idle = 0;
  return Send({{"cmd", "press"}, {"name", name}});
}

std::vector<std::string> FlowPlayer::Buttons() {
  engine::Json a;
  std::vector<std::string> names;
  if (!Send({{"cmd", "buttons"}}, &a) || !a.contains("names") || !a["names"].is_array()) return names;
  for (const engine::Json& b : a["names"])
    if (b.is_string()) names.push_back(b.get<std::string>());
  return names;
}

std::string FlowPlayer::Text(const std::string& name) {
  engine::Json a;
  if (!Send({{"cmd", "texts"}}, &a) || !a.contains("texts") || !a["texts"].is_array()) return {};
  for (const engine::Json& t : a["texts"])
    if (t.is_object() && t.value("name", std::string()) == name) return t.value("text", std::string());
  return {};
}

void FlowPlayer::Shot(const std::string& what) {
  if (m_options.shots.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "/%03d_", ++m_shots);
  const std::string path = m_options.shots + name + what + ".png";
  if (!Send({{"cmd", "screenshot"}, {"path", path}})) m_out << "picture " << path << " not written: " << m_error << std::endl;
}

int FlowPlayer::Looks(const std::string& screen, bool first) {
  int& n = m_looks[screen];
  n = first ? 0 : n + 1;
  return n;
}

void FlowPlayer::Met(const std::string& screen, const std::string& shotName) {
  if (m_showing.count(screen)) return;
  m_showing.insert(screen);
  ++m_screens[screen];
  Shot(shotName);
}

bool FlowPlayer::AnswerOverlay(const LiveState& s, bool* failed) {
  // A full-screen ad is closed.
  if (s.ad) {
    Met("ad " + s.ad->kind, "ad_" + s.ad->kind + "_" + s.ad->placement);
    // A video that pays is watched to its end; any other ad is closed as soon as it can be.
    const bool pays = s.ad->kind.find("rewarded") != std::string::npos;
    if (s.ad->closable && (!pays || s.ad->rewardEarned || s.ad->secondsLeft <= 0)) {
      m_out << "level " << s.level << ": " << s.ad->kind << " ad at " << s.ad->placement << " closed"
            << (s.ad->rewardEarned ? " (reward earned)" : "") << std::endl;
      *failed = !Press("btn_ad_close");
    } else {
      *failed = !Step(std::clamp(s.ad->secondsLeft, kLookSeconds, 1.0));
    }
    return true;
  }
  if (s.adConsent.value_or(false)) {
    Met("ad consent", "ad_consent");
    m_out << "ad consent: accepted" << std::endl;
    *failed = !Press("btn_consent_accept");
    return true;
  }
  const bool ticket = s.ticketPopup.has_value();
  if ((!s.popups || s.popups->empty()) && !ticket && !s.purchaseSheet) return false;
  const std::string name = ticket ? "ticket popup" : s.purchaseSheet ? "purchase sheet" : s.popups->back();
  Met(name, name);
  const std::vector<std::string> buttons = Buttons();
  for (const char* answer : kPopupAnswers) {
    if (!Has(buttons, answer)) continue;
    m_out << "level " << s.level << ": " << name << " answered with " << answer << std::endl;
    *failed = !Press(answer) || !Step(0.5);
    return true;
  }
  // A popup still coming in has no button yet.
  *failed = !Step(kLookSeconds);
  return true;
}

bool FlowPlayer::AnswerEndScreen(const LiveState& s, bool* failed) {
  // The level number has moved on when a win shows: pictures are named by the level won.
  const std::string level = "L" + std::to_string(s.level - 1);
  // The battle-pass panel fills its bar over the win screen; Next waits for it.
  if (HasPanel(s, "MassterPass")) {
    const bool first = !m_showing.count("MassterPass");
    Met("MassterPass", level + "_pass_panel");
    if (first) m_out << "level " << s.level - 1 << ": battle-pass panel, " << Text("textPercent") << std::endl;
    const int frames = Looks("MassterPass", first);
    if (frames > 0 && frames % 4 == 0 && frames / 4 < kAnimationShots) Shot(level + "_pass_panel_fill");
    *failed = !Step(kLookSeconds);
    return true;
  }
  if (HasPanel(s, "WinUI")) {
    Met("WinUI", level + "_win");
    // Next takes taps once the screen has come in; once pressed, the screen is left to go.
    if (m_pressed == "WinUI" || !Has(Buttons(), "btn_Next")) {
      *failed = !Step(kLookSeconds);
      return true;
    }
    m_out << "level " << s.level - 1 << ": won (" << Text("textTimeWin") << "); Next" << std::endl;
    m_pressed = "WinUI";
    *failed = !Press("btn_Next") || !Step(0.5);
    return true;
  }
  if (HasPanel(s, "RewardUI")) {
    const bool first = !m_showing.count("RewardUI");
    Met("RewardUI", level + "_chest");
    const int frames = Looks("RewardUI", first);
    if (first) m_out << "level " << s.level - 1 << ": chest bar " << Text("textPercent") << std::endl;
    if (m_pressed == "RewardUI") {
      *failed = !Step(kLookSeconds);
    } else if (Has(Buttons(), "btn_chest_continue")) {
      m_pressed = "RewardUI";
      if (frames > 0) Shot(level + "_chest_done");
      m_out << "level " << s.level - 1 << ": chest screen closed with Continue" << std::endl;
      *failed = !Press("btn_chest_continue") || !Step(0.5);
    } else {
      // The chest opens: a picture a second while the lid swings and the gift flies.
      if (frames > 0 && frames % 4 == 0 && frames / 4 <= kAnimationShots) Shot(level + "_chest_opening");
      *failed = !Step(kLookSeconds);
    }
    return true;
  }
  if (HasPanel(s, "DefaultUI")) {
    Met("DefaultUI", "L" + std::to_string(s.level) + "_lose");
    if (!Has(Buttons(), "btn_Replay")) {
      *failed = !Step(kLookSeconds);
      return true;
    }
    if (++m_replays > kMaxReplays) {
      m_error = "level " + std::to_string(s.level) + " was lost " + std::to_string(m_replays) + " times";
      *failed = true;
      return true;
    }
    m_out << "level " << s.level << " " << StageName(s.stage) << ": lost; Replay" << std::endl;
    *failed = !Press("btn_Replay") || !Step(0.5);
    return true;
  }
  return false;
}

bool FlowPlayer::LoseAndContinue(const LiveState& start) {
  m_lostOnce = true;
  const std::string level = "L" + std::to_string(start.level);
  m_out << "level " << start.level << " " << StageName(start.stage) << ": waiting for the clock to run out ("
        << start.timer.value_or(0) << " s)" << std::endl;
  LiveState s = start;
  for (double waited = 0; !HasPanel(s, "DefaultUI"); waited += 1) {
    if (waited > start.timer.value_or(0) + 30) {
      m_error = "the clock ran out but no lose screen came";
      return false;
    }
    if (!Step(1) || !ReadState(&s)) return false;
  }
  if (!Step(1) || !ReadState(&s)) return false;  // the screen slides in
  Met("DefaultUI", level + "_lose_timeout");
  const int coins = s.wallet ? s.wallet->coin : 0;
  m_out << "level " << s.level << " " << StageName(s.stage) << ": lost on time with " << coins << " coins" << std::endl;
  if (!Press("btn_continue_coin") || !Step(0.5) || !ReadState(&s)) return false;
  if (HasPanel(s, "DefaultUI")) {
    // Short of coins: the shop's coin page opens; the player closes it and watches a video instead.
    if (s.ticketPopup) {
      Met("ticket popup", level + "_coins_short");
      if (!Press("btn_ticket_close") || !Step(0.5)) return false;
    }
    if (!Has(Buttons(), "btn_continue_ads")) {
      m_error = "short of coins and no video on offer";
      return false;
    }
    m_out << "level " << s.level << ": continuing with a video" << std::endl;
    if (!Press("btn_continue_ads")) return false;
    // The video plays to its end and is closed; one still loading is asked for again, as a player taps again.
    for (double waited = 0; waited < 30; waited += kLookSeconds) {
      if (!ReadState(&s)) return false;
      if (!HasPanel(s, "DefaultUI") && !s.ad) break;
      bool failed = false;
      if (s.ad) {
        AnswerOverlay(s, &failed);
      } else {
        if (waited > 0 && static_cast<int>(waited / kLookSeconds) % 8 == 0 && Has(Buttons(), "btn_continue_ads"))
          failed = !Press("btn_continue_ads");
        failed = failed || !Step(kLookSeconds);
      }
      if (failed) return false;
    }
    if (!Step(0.5) || !ReadState(&s)) return false;
  } else {
    m_out << "level " << s.level << ": continued for " << coins - (s.wallet ? s.wallet->coin : 0) << " coins" << std::endl;
  }
  if (HasPanel(s, "DefaultUI") || s.lost) {
    m_error = "the continue did not bring the stage back";
    return false;
  }
  ++m_continues;
  Shot(level + "_after_continue");
  m_out << "level " << s.level << " " << StageName(s.stage) << ": play goes on with " << s.timer.value_or(0)
        << " s on the clock" << std::endl;
  return true;
}

bool FlowPlayer::Tap(levelgen::Point2 p) {
  if (!Send({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}})) return false;
  if (m_tapShots) m_tapShots();
  return true;
}

bool FlowPlayer::FreeMove(bool* moved) {
  *moved = false;
  LiveState s;
  if (!ReadState(&s)) return false;
  // The screws that hold a board by its last pin first: taking one of them drops the board.
  std::vector<std::pair<int, levelgen::Point2>> screws;
  for (const levelverify::LiveBoard& b : s.boards) {
    if (b.destroyed || b.pinned == 0 || !b.anchors) continue;
    for (const levelgen::Point2& a : *b.anchors)
      for (const levelverify::LiveScrew& sc : s.screws)
        if ((sc.position - a).Length() < 0.2) screws.push_back({b.pinned, sc.position});
  }
  std::stable_sort(screws.begin(), screws.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [pins, from] : screws) {
    if (!Tap(from) || !ReadState(&s)) return false;
    if (!s.Selected()) continue;
    for (const levelverify::LiveHole& h : s.holes) {
      if (h.hasNail || h.locked || h.adLocked) continue;
      // A hole under a board takes the screw only through a hole of that board, and pins the board again.
      if (std::any_of(s.boards.begin(), s.boards.end(), [&](const levelverify::LiveBoard& b) {
            return !b.destroyed && b.outline && Inside(*b.outline, h.position);
          }))
        continue;
      if (!Tap(h.position) || !ReadState(&s)) return false;
      if (!s.Selected()) {
        *moved = true;
        return Step(1.0);
      }
    }
    // No hole took it: it goes back.
    if (const levelverify::LiveScrew* held = s.Selected(); held && (!Tap(held->position) || !ReadState(&s)))
      return false;
  }
  return true;
}

bool FlowPlayer::PlayStage(const LiveState& s) {
  if (m_options.loseAt == s.level && s.stage == 0 && !m_lostOnce) return LoseAndContinue(s);
  levelverify::StageJob job;
  job.level = s.level;
  job.stage = s.stage;
  job.path = levelverify::VerifyOptions::StagePath(m_options.resources, s.level, s.stage);
  if (auto it = m_plans.find({s.level, s.stage}); it != m_plans.end()) job.plan = it->second;
  const std::string name = "L" + std::to_string(s.level) + "_" + StageName(s.stage);
  // The stage comes in under a fade that takes the taps; play begins when its clock starts.
  LiveState now = s;
  for (double waited = 0; !now.support && now.timer == s.timer && waited < kStartSeconds; waited += kLookSeconds)
    if (!Step(kLookSeconds) || !ReadState(&now)) return false;
  Shot(name + "_start");
  // The first stage's taps are pictured one by one: the tutorial's arrow moves with them.
  int taps = 0;
  if (s.level == 1 && s.stage == 0) m_tapShots = [&] { Shot(name + "_tap" + std::to_string(++taps)); };
  m_verifier.afterTap = m_tapShots;
  levelverify::StageResult r = m_verifier.PlayShown(job);
  // The planner can lose the thread when the boards swing otherwise than its model says; the player then takes
  // the screw of a board that hangs by it into any free hole and plans again from there.
  int freeMoves = 0;
  for (; !r.passed && freeMoves < kMaxFreeMoves && r.reason.rfind("stuck", 0) == 0; ++freeMoves) {
    bool moved = false;
    if (!FreeMove(&moved)) return false;
    if (!moved) break;
    job.plan.clear();
    const levelverify::StageResult next = m_verifier.PlayShown(job);
    r.passed = next.passed;
    r.reason = next.reason;
    r.moves.insert(r.moves.end(), next.moves.begin(), next.moves.end());
    r.gameSeconds += next.gameSeconds;
  }
  m_verifier.afterTap = nullptr;
  m_tapShots = nullptr;
  if (freeMoves > 0) m_out << "level " << s.level << " " << StageName(s.stage) << ": " << freeMoves
                           << " moves of the player's own where the plan ran out" << std::endl;
  if (!r.passed) {
    m_out << "level " << s.level << " " << StageName(s.stage) << ": not won: " << r.reason << std::endl;
    Shot(name + "_not_won");
    // A lost stage brings the lose screen, answered like any other; a stage the planner gave up on ends the run.
    LiveState after;
    for (int i = 0; i < 12 && ReadState(&after) && !after.lost; ++i)
      if (!Step(kLookSeconds)) return false;
    if (after.lost) return true;
    m_error = "level " + std::to_string(s.level) + " " + StageName(s.stage) + " was not won: " + r.reason;
    return false;
  }
  ++m_stagesWon;
  char line[160];
  std::snprintf(line, sizeof line, "level %d %s: won by %zu moves in %.1f s of the %d s clock\n", s.level,
                StageName(s.stage).c_str(), r.moves.size(), r.gameSeconds, r.timeLimit);
  m_out << line << std::flush;
  return true;
}

bool FlowPlayer::Run() {
  auto fail = [&](const std::string& why) {
    m_out << "playbot: stopped: " << why << std::endl;
    return false;
  };
  if (!m_session.Start(&m_error)) return fail("cannot start the game: " + m_error);
  // A new player's first start shows the loading screen and then goes into level 1 by itself.
  if (m_options.firstLevel > 1 && !Send({{"cmd", "play"}, {"level", m_options.firstLevel}}))
    return fail(m_error);
  for (;;) {
    LiveState s;
    if (!ReadState(&s)) return fail(m_error);
    std::set<std::string> showing;
    for (const auto* list : {&s.panels, &s.popups})
      if (*list)
        for (const std::string& n : **list) showing.insert(n);
    if (s.ad) showing.insert("ad " + s.ad->kind);
    if (s.adConsent.value_or(false)) showing.insert("ad consent");
    if (s.ticketPopup) showing.insert("ticket popup");
    if (s.purchaseSheet) showing.insert("purchase sheet");
    // Waiting on a screen that never offers its button, or on nothing at all, ends the run with what showed.
    if (m_idle > kStuckSeconds) {
      std::string what;
      for (const std::string& n : showing) what += " " + n;
      std::string buttons;
      for (const std::string& b : Buttons()) buttons += " " + b;
      return fail("nothing to do for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s in " + s.scene +
                  " (level " + std::to_string(s.level) + ", stage " + std::to_string(s.stage) + "; showing:" +
                  (what.empty() ? " nothing" : what) + "; buttons:" + buttons + ")");
    }

    if (!showing.count(m_pressed)) m_pressed.clear();
    bool failed = false;
    bool acted = AnswerOverlay(s, &failed) || AnswerEndScreen(s, &failed);
    if (!acted && s.scene == "scn_game" && !s.lost && s.BoardsLeft() > 0) {
      if (s.level > m_options.lastLevel) {
        m_out << "playbot: levels " << m_options.firstLevel << "-" << m_options.lastLevel << " won; level "
              << s.level << " is open" << std::endl;
        return true;
      }
      acted = true;
      m_idle = 0;
      failed = !PlayStage(s);
    } else if (!acted && s.scene == "scn_home" && Has(Buttons(), "btn_play")) {
      Met("home", "home");
      m_out << "home: Play" << std::endl;
      acted = true;
      failed = !Press("btn_play") || !Step(1);
    }
    if (failed) return fail(m_error);
    m_showing = std::move(showing);
    // Between screens: a fade, the blur between the stages, the win chain's pauses.
    if (!acted && !Step(kLookSeconds)) return fail(m_error);
  }
}

}  // namespace playbot
