#pragma once
// ChallengeHole: one coloured hole of the colour sort. It makes (once) and places its screw at each deal and takes
// the player's taps: drop, move into it, or lift its screw.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class NailChallenge;

class ChallengeHole : public engine::Component {
 public:
  /// Colour id.
  int holeTypeId = 0;
  /// The hole picture.
  engine::SpriteRenderer* holeSpr = nullptr;
  /// The colour the hole was given.
  engine::Color currentColor = engine::Color::White();
  /// This is the hole dealt without a screw.
  bool checkholehidescrew = false;
  /// The screw in the hole, or none.
  NailChallenge* nail_challenge = nullptr;
  /// The screw object this hole made; reused at every deal.
  engine::GameObject* newObject = nullptr;

  /// Deals hole `index`: no screw for the empty hole, else its screw (made on first use) of the shuffled colour.
  void Setup(int index);
  /// Sets the hole's colour id and colour.
  void SetColor(int colourId, engine::Color color);
  /// Tints the screw with the nail colour of its colour id.
  void ChangeColor(NailChallenge* nail, int colourId) const;
  /// A tap on the hole.
  void ActiveWhenDown();

  std::string TypeName() const override { return "ChallengeHole"; }
};

}  // namespace game
