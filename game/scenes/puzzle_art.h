#pragma once
// PuzzleArt: gives the puzzle's templates their pictures — the names the templates ask for are bound to the art
// library's pictures, and every board kind gets its wood drawn from the kind's own outline.

namespace game {

class PuzzleArt {
 public:
  /// Idempotent; must run before the pools copy their templates.
  static void Install();
};

}  // namespace game
