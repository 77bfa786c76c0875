// Shakes of position and rotation: strength, vibrato, randomness, snapping, fade-out, and the return to the start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/random.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::ShakeSettings;
using engine::Tweens;
using engine::Vector3;
using tweentest::FramesFor;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class Shakes : public tweentest::TweenTest {};

// Takes every setting as an argument so that no test leans on a default. The last two flags are
// easy to swap: snapping comes first, then fadeOut, the same order as at the end of
// ShakeRotation's arguments.
ShakeSettings Settings(float seconds, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  ShakeSettings s;
  s.duration = seconds;
  s.strength = strength;
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.snapping = snapping;
  s.fadeOut = fadeOut;
  return s;
}

// Leaves z out, which is enough here because the tests that measure points give z a strength of 0.
float Length2D(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TEST_F(Shakes, PositionStaysWithinStrengthAndEndsExactlyAtTheStart) {
  GameObject* g = GameObject::Create("g");
  // A start away from the origin, so that a shake which ended at zero and not at its start would
  // fail.
  const Vector3 base{1.25f, -3.5f, 0};
  g->transform()->SetLocalPosition(base);
  int completed = 0;
  auto t = Tweens::ShakePosition(g->transform(), Settings(1.0f, {2, 1, 0}, 10, 90, false, false));
  t->OnComplete([&] { ++completed; });

  float widestX = 0, widestY = 0;
  // 59 of the 60 frames. The last one is left out because it puts the object back, and it is
  // checked on its own below.
  for (int f = 0; f < FramesFor(1.0) - 1; ++f) {
    Frames(1);
    Vector3 off = g->transform()->localPosition() - base;
    // The limit holds for each axis by its own strength, 2 for x and 1 for y. The small allowance
    // covers float rounding when the base is added and then subtracted again.
    EXPECT_LE(std::fabs(off.x), 2.0f + 1e-4f);
    EXPECT_LE(std::fabs(off.y), 1.0f + 1e-4f);
    EXPECT_EQ(off.z, 0.0f);
    widestX = std::max(widestX, std::fabs(off.x));
    widestY = std::max(widestY, std::fabs(off.y));
  }
  // The limits above would also hold for an object that never moves, so some real movement is
  // required as well.
  EXPECT_GT(widestX + widestY, 1.0f) << "it does shake";
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(g->transform()->localPosition(), base) << "back exactly where it started";
}

TEST_F(Shakes, VibratoSetsTheNumberOfDirectionChanges) {
  GameObject* g = GameObject::Create("g");
  // The count is vibrato * seconds + 1, for example 10 * 0.5 + 1 = 6. A vibrato of 0 still gives 3
  // points, the start, one swing and the end, so that there is something to see.
  for (auto [vibrato, seconds, points] : std::vector<std::tuple<int, float, size_t>>{
           {10, 1.0f, 11}, {20, 1.0f, 21}, {10, 0.5f, 6}, {0, 1.0f, 3}}) {
    SCOPED_TRACE(vibrato);
    auto t = Tweens::ShakePosition(g->transform(), Settings(seconds, {1, 1, 0}, vibrato, 90, false, true));
    const auto& p = t->points();
    ASSERT_EQ(p.size(), points);
    // Points are offsets from the start position, not positions, so the path begins and ends at
    // zero.
    EXPECT_EQ(p.front(), Vector3{});
    EXPECT_EQ(p.back(), Vector3{});
    for (size_t i = 1; i + 1 < p.size(); ++i) EXPECT_GT(Length2D(p[i]), 0.0f);
    // Ends this round's shake so that the next one does not pile up on the same object.
    t->Kill();
  }
}

TEST_F(Shakes, RandomnessBoundsHowFarEachTurnStraysFromStraightBack) {
  GameObject* g = GameObject::Create("g");
  for (float randomness : {0.0f, 30.0f, 90.0f}) {
    SCOPED_TRACE(randomness);
    auto t = Tweens::ShakePosition(g->transform(), Settings(2.0f, {1, 1, 0}, 10, randomness, false, false));
    const auto& p = t->points();
    float widest = 0;
    // Skips the first and last points. They are zero and have no direction, and dividing by their
    // length would give NaN. With 21 points, i runs from 1 to 18.
    for (size_t i = 1; i + 2 < p.size(); ++i) {
      // Angle between the new direction and the reverse of the previous one.
      Vector3 back = -p[i];
      float cosine = (back.x * p[i + 1].x + back.y * p[i + 1].y) / (Length2D(back) * Length2D(p[i + 1]));
      // Rounding can push the cosine slightly past 1, where acos returns NaN, hence the clamp.
      float stray = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * engine::kRad2Deg;
      // The allowance is wide because acos magnifies rounding near 1: a cosine too small by 1e-7
      // already reads as about 0.026 degrees.
      EXPECT_LE(stray, randomness + 0.05f);
      widest = std::max(widest, stray);
    }
    // With a randomness of 0 each turn goes straight back, so there is no spread to ask for. At
    // 90, at least one turn must stray by more than 22.5 degrees.
    if (randomness > 0) {
      EXPECT_GT(widest, randomness / 4) << "the turns do vary";
    }
    t->Kill();
  }
}

TEST_F(Shakes, FadeOutShrinksTheWobbleAndWithoutItStrengthStays) {
  GameObject* g = GameObject::Create("g");
  auto faded = Tweens::ShakePosition(g->transform(), Settings(1.0f, {1, 1, 0}, 10, 90, false, true));
  // Both shakes sit on one object, which does no harm because no frame is run: the points exist as
  // soon as the shake is made.
  auto full = Tweens::ShakePosition(g->transform(), Settings(1.0f, {1, 1, 0}, 10, 90, false, false));
  const auto& a = faded->points();
  const auto& b = full->points();
  ASSERT_EQ(a.size(), 11u);
  for (size_t i = 1; i + 1 < a.size(); ++i) {
    // Falls in even steps, 0.9 at the first swing down to 0.1 at the ninth. The unfaded lengths
    // are 1 and not the square root of 2, so strength scales a direction of length 1.
    EXPECT_NEAR(Length2D(a[i]), (10.0f - static_cast<float>(i)) / 10.0f, 1e-5f) << i;
    EXPECT_NEAR(Length2D(b[i]), 1.0f, 1e-5f) << i;
  }
  faded->Kill();
  full->Kill();
}

TEST_F(Shakes, SnappingShowsWholeUnitsOnly) {
  GameObject* g = GameObject::Create("g");
  // Whole numbers, so that whole-unit offsets give whole positions and the test can look at the
  // position itself.
  const Vector3 base{2, 5, 0};
  g->transform()->SetLocalPosition(base);
  Tweens::ShakePosition(g->transform(), Settings(0.5f, {3, 3, 0}, 12, 90, true, false));
  bool moved = false;
  // Runs through the last frame too, since the return to the base must also land on whole units.
  for (int f = 0; f < FramesFor(0.5); ++f) {
    Frames(1);
    Vector3 p = g->transform()->localPosition();
    EXPECT_EQ(p.x, std::round(p.x)) << "frame " << f;
    EXPECT_EQ(p.y, std::round(p.y)) << "frame " << f;
    moved = moved || !(p == base);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(g->transform()->localPosition(), base);
}

TEST_F(Shakes, RotationShakeStaysWithinItsDegreesAndReturnsToTheStartRotation) {
  GameObject* g = GameObject::Create("g");
  g->transform()->SetLocalEulerAngles({0, 0, 30});
  const Quaternion base = g->transform()->localRotation();
  auto t = Tweens::ShakeRotation(g->transform(), 0.5f, 15.0f, 10, 90, false, true);
  float widest = 0;
  for (int f = 0; f < FramesFor(0.5) - 1; ++f) {
    Frames(1);
    // DeltaAngle gives the signed short way round, so a reading that crosses the 0/360 seam does
    // not look like a jump.
    float delta = engine::mathf::DeltaAngle(30.0f, g->transform()->localRotation().ZAngle());
    EXPECT_LE(std::fabs(delta), 15.0f + 1e-3f);
    widest = std::max(widest, std::fabs(delta));
  }
  EXPECT_GT(widest, 2.0f);
  Frames(1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(g->transform()->localRotation(), base) << "the exact start rotation, not an approximation";
}

TEST_F(Shakes, SnappedRotationTurnsByWholeDegrees) {
  GameObject* g = GameObject::Create("g");
  Tweens::ShakeRotation(g->transform(), 0.5f, 20.0f, 10, 90, true, false);
  for (int f = 0; f < FramesFor(0.5); ++f) {
    Frames(1);
    float z = g->transform()->localRotation().ZAngle();
    // The object starts unrotated, so its angle is the shake's own. The angle is read back from a
    // quaternion, which costs some precision, hence a tolerance where the position test compares
    // exactly.
    EXPECT_NEAR(z, std::round(z), 1e-2f) << "frame " << f;
  }
  EXPECT_EQ(g->transform()->localRotation(), Quaternion::Identity());
}

TEST_F(Shakes, SameSeedSamePath) {
  GameObject* g = GameObject::Create("g");
  // The random path is drawn when the shake is made, so the seed has to be set right before each
  // call, with nothing drawing numbers in between.
  engine::Random::Seed(77);
  auto a = Tweens::ShakePosition(g->transform(), Settings(1.0f, {1, 1, 0}, 10, 90, false, true));
  // A copy, so that the first path can still be compared after its shake is killed.
  std::vector<Vector3> first = a->points();
  a->Kill();
  engine::Random::Seed(77);
  auto b = Tweens::ShakePosition(g->transform(), Settings(1.0f, {1, 1, 0}, 10, 90, false, true));
  EXPECT_EQ(b->points(), first);
  b->Kill();
}

TEST_F(Shakes, ShakeOfADestroyedObjectStopsWithoutTouchingIt) {
  GameObject* g = GameObject::Create("g");
  int completed = 0;
  Tweens::ShakePosition(g->transform(), 1.0f)->OnComplete([&] { ++completed; });
  // Lets the shake get under way first, so the object dies in the middle of it.
  Frames(5);
  GameObject::Destroy(g);
  Frames(FramesFor(1));
  // A dead target ends the shake without the completion callback.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

}  // namespace
