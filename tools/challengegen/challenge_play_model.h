#pragma once
// ChallengePlayModel: the colour sort of a challenge day without the scene — the deal (one nail per hole but one,
// colours shuffled from the holes' own), the tap rules with their count of misplaced nails, and the win test
// after each move. A greedy player sorts any deal through the same taps.

#include <cstdint>
#include <vector>

namespace challengegen {

class ChallengePlayModel {
 public:
  /// A model over the holes' colour ids, in file order; nothing dealt yet.
  explicit ChallengePlayModel(std::vector<int> holeColours);

  /// Deals as the game does: `emptyHole` gets no nail; the other holes get the holes' colour ids shuffled (sorted by
  /// one random key per entry), each hole taking the entry of its own index.
  void Deal(int emptyHole, uint64_t shuffleSeed);
  /// Deals the given nail colours (-1 = the empty hole).
  void DealExact(std::vector<int> nails);

  /// One tap on a hole, with the game's rules: drop the lifted nail, move it into an empty hole, or lift another.
  void Tap(int hole);

  /// Misplaced nails as the game counts them (starts at holes − 1, minus nails dealt onto their colour).
  int NumberNotDestroy() const { return m_numberNotDestroy; }
  /// Misplaced nails counted afresh from the holes.
  int CountMisplaced() const;
  /// True once a move has ended with no misplaced nail.
  bool Won() const { return m_won; }
  int Moves() const { return m_moves; }
  int Taps() const { return m_taps; }
  int Lifted() const { return m_lifted; }
  const std::vector<int>& Nails() const { return m_nails; }
  const std::vector<int>& HoleColours() const { return m_holes; }

  /// Plays taps until won (greedy: fill the empty hole with a nail of its colour, else park a misplaced nail
  /// there); false when no win came within `maxMoves` moves or the count of misplaced nails went wrong.
  bool SolveGreedy(int maxMoves);

 private:
  void Move(int from, int to);
  int EmptyHole() const;

  std::vector<int> m_holes;
  std::vector<int> m_nails;
  int m_lifted = -1;
  int m_numberNotDestroy = 0;
  int m_moves = 0;
  int m_taps = 0;
  bool m_won = false;
};

}  // namespace challengegen
