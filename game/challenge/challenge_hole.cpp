/*
 * Deals a screw to a hole and moves screws between holes as the player taps. The lifted screw is
 * shared through GamePlayChallenge::TargetNailChallenge, so one hole lifts it and another receives
 * it. Setup and ActiveWhenDown only adjust NumberNotDestroy, so its starting value must be in
 * place before the holes are dealt.
 */
#include "game/challenge/challenge_hole.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefabs.h"
#include "engine/render/sprite_renderer.h"
#include "game/challenge/challenge_colors.h"
#include "game/challenge/game_play_challenge.h"
#include "game/challenge/level_holder_challenge.h"
#include "game/challenge/nail_challenge.h"

namespace game {

void ChallengeHole::SetColor(int colourId, engine::Color color) {
  holeTypeId = colourId;
  currentColor = color;
  if (holeSpr) holeSpr->color = color;
}

void ChallengeHole::ChangeColor(NailChallenge* nail, int colourId) const {
  if (!nail || !nail->spriteRenderer) return;
  GamePlayChallenge* play = GamePlayChallenge::Instance();
  engine::Color hole = engine::Color::White();
  // An id outside the day's colour table, or a missing level, leaves white, which NailColor
  // returns unchanged.
  if (play && play->GamePlayMain && colourId >= 0 &&
      static_cast<size_t>(colourId) < play->GamePlayMain->colorMain.size())
    hole = play->GamePlayMain->colorMain[static_cast<size_t>(colourId)];
  nail->spriteRenderer->color = ChallengeColors::NailColor(hole);
}

void ChallengeHole::Setup(int index) {
  GamePlayChallenge* play = GamePlayChallenge::Instance();
  if (!play) return;
  if (checkholehidescrew) {
    nail_challenge = nullptr;
    if (newObject) newObject->SetActive(false);
    return;
  }
  if (!newObject) {
    newObject = engine::Prefabs::Instantiate(GamePlayChallenge::kNailTemplate, transform()->parent());
    if (!newObject) {
      engine::Log::Error("ChallengeHole: no screw template '" + std::string(GamePlayChallenge::kNailTemplate) + "'");
      return;
    }
  }
  newObject->SetActive(true);
  // Moves in an earlier round may have left this screw in another hole; dealing brings it back to
  // the hole that made it. That other hole can keep pointing at it until its own Setup runs, so
  // all holes have to be dealt together.
  newObject->transform()->SetPosition(transform()->position());
  auto* nail = newObject->GetComponent<NailChallenge>();
  if (!nail) return;
  nail->ResetImage();
  nail->holeNail = this;
  nail_challenge = nail;
  const size_t i = static_cast<size_t>(index);
  // If the shuffled list is too short the screw takes the hole's own colour, and so counts as
  // already in place on the next line.
  nail->id = i < play->holeTypeIdsRandom.size() ? play->holeTypeIdsRandom[i] : holeTypeId;
  if (nail->id == holeTypeId) --play->NumberNotDestroy;
  ChangeColor(nail, nail->id);
}

void ChallengeHole::ActiveWhenDown() {
  GamePlayChallenge* play = GamePlayChallenge::Instance();
  if (!play || !play->Playing()) return;
  NailChallenge* s = play->TargetNailChallenge;
  if (s && nail_challenge == s) {
    s->ResetImageNail();
    play->TargetNailChallenge = nullptr;
    return;
  }
  if (s && !nail_challenge) {
    ChallengeHole* old = s->holeNail;
    const int a = s->id, t = holeTypeId, o = old ? old->holeTypeId : -1;
    // The counter changes only when the screw's match changes. Colour 2 moving from a hole of 1 to
    // a hole of 2 lowers it, the way back raises it, and a move between two holes of 2 leaves it
    // alone. A screw without an old hole counts as coming from a mismatch.
    if (t == a && o != t) --play->NumberNotDestroy;
    if (t != a && o == a) ++play->NumberNotDestroy;
    s->transform()->SetPosition(transform()->position());
    s->ResetImageNail();
    if (old) old->nail_challenge = nullptr;
    s->holeNail = this;
    nail_challenge = s;
    play->TargetNailChallenge = nullptr;
    ++play->moves;
    // The win check comes last because the counter, the links and the move count must already
    // describe the finished move.
    play->CheckWin();
    return;
  }
  if (nail_challenge) {
    // Tapping another filled hole switches the selection and costs no move.
    if (s) s->ResetImageNail();
    play->TargetNailChallenge = nail_challenge;
    nail_challenge->ActiveImageNail();
  }
}

}  // namespace game
