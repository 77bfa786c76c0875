#include "tools/challengegen/challenge_play_model.h"

#include <algorithm>
#include <numeric>

#include "engine/core/random.h"

namespace challengegen {

ChallengePlayModel::ChallengePlayModel(std::vector<int> holeColours) : m_holes(std::move(holeColours)) {
  m_nails.assign(m_holes.size(), -1);
}

void ChallengePlayModel::Deal(int emptyHole, uint64_t shuffleSeed) {
  engine::Random::Stream random(shuffleSeed);
  std::vector<std::pair<uint64_t, int>> keyed;
  keyed.reserve(m_holes.size());
  for (int colour : m_holes) keyed.push_back({random.NextU64(), colour});
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> nails(m_holes.size(), -1);
  for (size_t i = 0; i < m_holes.size(); ++i)
    if (static_cast<int>(i) != emptyHole) nails[i] = keyed[i].second;
  DealExact(std::move(nails));
}

void ChallengePlayModel::DealExact(std::vector<int> nails) {
  m_nails = std::move(nails);
  m_nails.resize(m_holes.size(), -1);
  m_lifted = -1;
  m_moves = m_taps = 0;
  m_won = false;
  m_numberNotDestroy = static_cast<int>(m_holes.size()) - 1;
  for (size_t i = 0; i < m_holes.size(); ++i)
    if (m_nails[i] >= 0 && m_nails[i] == m_holes[i]) --m_numberNotDestroy;
}

int ChallengePlayModel::CountMisplaced() const {
  int n = 0;
  for (size_t i = 0; i < m_holes.size(); ++i)
    if (m_nails[i] >= 0 && m_nails[i] != m_holes[i]) ++n;
  return n;
}

int ChallengePlayModel::EmptyHole() const {
  for (size_t i = 0; i < m_nails.size(); ++i)
    if (m_nails[i] < 0) return static_cast<int>(i);
  return -1;
}

void ChallengePlayModel::Tap(int hole) {
  if (hole < 0 || hole >= static_cast<int>(m_holes.size())) return;
  ++m_taps;
  if (m_lifted == hole) {
    m_lifted = -1;  // tapping the lifted nail drops it back
  } else if (m_lifted >= 0 && m_nails[hole] < 0) {
    Move(m_lifted, hole);
  } else if (m_nails[hole] >= 0) {
    m_lifted = hole;  // switch the selection (the old one drops back)
  }
  // An empty hole with nothing lifted does nothing.
}

void ChallengePlayModel::Move(int from, int to) {
  const int a = m_nails[from], t = m_holes[to], o = m_holes[from];
  if (t == a && o != t) --m_numberNotDestroy;
  if (t != a && o == a) ++m_numberNotDestroy;
  m_nails[to] = a;
  m_nails[from] = -1;
  m_lifted = -1;
  ++m_moves;
  if (m_numberNotDestroy == 0) m_won = true;
}

bool ChallengePlayModel::SolveGreedy(int maxMoves) {
  const int n = static_cast<int>(m_holes.size());
  if (n < 2) return false;
  while (!m_won && m_moves < maxMoves) {
    const int empty = EmptyHole();
    if (empty < 0) return false;
    const int want = m_holes[empty];
    int pick = -1;
    // A misplaced nail of the empty hole's colour fixes one nail.
    for (int i = 0; i < n && pick < 0; ++i)
      if (m_nails[i] == want && m_holes[i] != want) pick = i;
    // Otherwise park a misplaced nail here, preferring one whose hole some other misplaced nail is waiting for.
    if (pick < 0) {
      std::vector<int> waiting;
      for (int i = 0; i < n; ++i) {
        const int c = m_nails[i];
        if (c < 0 || c == m_holes[i]) continue;
        if (c >= static_cast<int>(waiting.size())) waiting.resize(c + 1, 0);
        ++waiting[c];
      }
      for (int i = 0; i < n && pick < 0; ++i) {
        const int want_i = m_holes[i];
        if (m_nails[i] < 0 || m_nails[i] == want_i) continue;
        if (want_i >= 0 && want_i < static_cast<int>(waiting.size()) && waiting[want_i] > 0) pick = i;
      }
    }
    for (int i = 0; i < n && pick < 0; ++i)
      if (m_nails[i] >= 0 && m_nails[i] != m_holes[i]) pick = i;
    // Everything already sorted but no move made yet: a sorted nail of the empty hole's colour keeps it sorted;
    // failing that, any nail goes out and comes back next round.
    for (int i = 0; i < n && pick < 0; ++i)
      if (m_nails[i] == want) pick = i;
    for (int i = 0; i < n && pick < 0; ++i)
      if (m_nails[i] >= 0) pick = i;
    if (pick < 0) return false;
    Tap(pick);
    Tap(empty);
    if (m_numberNotDestroy != CountMisplaced()) return false;
  }
  return m_won && CountMisplaced() == 0;
}

}  // namespace challengegen
