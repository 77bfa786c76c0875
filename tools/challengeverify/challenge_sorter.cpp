/*
 * Plans the sorting of coloured screws into holes one move at a time, keeping no state between
 * calls. A caller can check a picture with ValidDeal, then alternate Next and Apply until no move
 * is returned.
 */
#include "tools/challengeverify/challenge_sorter.h"

#include <algorithm>
#include <map>
#include <string>

namespace challengeverify {
namespace {

// Gives -1 when no hole is empty and -2 when several are; Next offers no move for either.
int EmptyHole(const SortPicture& p) {
  int empty = -1;
  for (size_t i = 0; i < p.screws.size(); ++i)
    if (p.screws[i] < 0) {
      if (empty >= 0) return -2;
      empty = static_cast<int>(i);
    }
  return empty;
}

bool Wrong(const SortPicture& p, size_t i) { return p.screws[i] >= 0 && p.screws[i] != p.holeColours[i]; }

}  // namespace

int ChallengeSorter::Misplaced(const SortPicture& p) {
  int n = 0;
  for (size_t i = 0; i < p.screws.size(); ++i) n += Wrong(p, i) ? 1 : 0;
  return n;
}

bool ChallengeSorter::ValidDeal(const SortPicture& p, std::string* why) {
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (p.screws.size() != p.holeColours.size()) return fail("screws and holes differ in number");
  const int empties = static_cast<int>(std::count(p.screws.begin(), p.screws.end(), -1));
  if (empties != 1) return fail(std::to_string(empties) + " empty holes (one expected)");
  std::map<int, int> left;
  for (int c : p.holeColours) ++left[c];
  for (int s : p.screws) {
    if (s < 0) continue;
    // A colour that no hole has starts at 0 in the map, so its first screw fails here too.
    if (--left[s] < 0) return fail("more screws of colour " + std::to_string(s) + " than holes of it");
  }
  return true;
}

std::optional<SortMove> ChallengeSorter::Next(const SortPicture& p, bool won) {
  const int e = EmptyHole(p);
  if (e < 0) return std::nullopt;
  const int c = p.holeColours[static_cast<size_t>(e)];
  // Everything matches but the win has not been seen: move a screw of the empty hole's colour,
  // which keeps the picture sorted, or failing that any screw.
  if (Misplaced(p) == 0) {
    if (won) return std::nullopt;
    for (size_t i = 0; i < p.screws.size(); ++i)
      if (p.screws[i] == c) return SortMove{static_cast<int>(i), e};
    for (size_t i = 0; i < p.screws.size(); ++i)
      if (p.screws[i] >= 0) return SortMove{static_cast<int>(i), e};
    return std::nullopt;
  }
  for (size_t i = 0; i < p.screws.size(); ++i)
    if (Wrong(p, i) && p.screws[i] == c) return SortMove{static_cast<int>(i), e};
  // No screw of this colour waits: park one whose hole some waiting screw belongs in.
  for (size_t i = 0; i < p.screws.size(); ++i) {
    if (!Wrong(p, i)) continue;
    // With holes 1, 2, 3 and screws 2, 1, none, screw 2 is parked in the last hole; then 1 and 2
    // go home, three moves in all.
    for (size_t j = 0; j < p.screws.size(); ++j)
      if (j != i && Wrong(p, j) && p.screws[j] == p.holeColours[i]) return SortMove{static_cast<int>(i), e};
  }
  for (size_t i = 0; i < p.screws.size(); ++i)
    if (Wrong(p, i)) return SortMove{static_cast<int>(i), e};
  return std::nullopt;
}

void ChallengeSorter::Apply(SortPicture& p, SortMove m) {
  // Copy before clearing, and from must differ from to, or the screw would be lost.
  p.screws[static_cast<size_t>(m.to)] = p.screws[static_cast<size_t>(m.from)];
  p.screws[static_cast<size_t>(m.from)] = -1;
}

}  // namespace challengeverify
