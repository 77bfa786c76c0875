#pragma once
// PhysicsLayers: the physics layers nails and boards live on, and the draw orders that go with them.
//
// A board of stacking layer L sits on physics layer L + kBoardOffset (7 .. 30) and draws at L + kBoardSortOffset.
// Nails get the layers above the highest board layer, up to kLastNail; a nail that pins no board goes to kFreeNail,
// and a nail still waiting for its own layer stays on kDefaultNail, which touches no board.

#include "engine/physics/physics_2d.h"

namespace game::PhysicsLayers {

/// A nail with no layer of its own yet; collides with no board.
inline constexpr int kDefaultNail = 6;
/// Physics layer of board layer 0: board physics layer = board layer + kBoardOffset.
inline constexpr int kBoardOffset = 7;
inline constexpr int kFirstBoard = kBoardOffset;
/// Highest board layer a stage may name (physics layer 30).
inline constexpr int kMaxBoardLayer = 23;
/// Highest physics layer handed to a nail that pins boards.
inline constexpr int kLastNail = 30;
/// How many candidate nail layers a stage lists above its highest board layer.
inline constexpr int kNailLayerCandidates = 30;
/// A nail that pins no board.
inline constexpr int kFreeNail = engine::Physics2D::kLayerCount - 1;
/// ClearLayer restores the one-board-per-layer rule over board physics layers kFirstBoard .. kClearedBoardsLast.
inline constexpr int kClearedBoardsLast = 13;

/// Board sprite draw order = board layer + kBoardSortOffset; the rim of a hole cut in it draws one above.
inline constexpr int kBoardSortOffset = 5;
inline constexpr int kBoardHoleRimSortOffset = 6;
/// Draw order of a nail head at rest (its outline one below).
inline constexpr int kNailHeadSortOrder = 50;
/// Draw order of keys, above every board.
inline constexpr int kKeySortOrder = 100;

static_assert(kFreeNail == 31, "the free-nail layer is the last physics layer");
static_assert(kMaxBoardLayer + kBoardOffset == kLastNail,
              "the top board layer shares its physics layer with the last nail layer");

constexpr int BoardPhysicsLayer(int boardLayer) { return boardLayer + kBoardOffset; }
constexpr int BoardLayerOf(int physicsLayer) { return physicsLayer - kBoardOffset; }
constexpr bool IsPhysicsLayer(int layer) { return layer >= 0 && layer < engine::Physics2D::kLayerCount; }

}  // namespace game::PhysicsLayers
