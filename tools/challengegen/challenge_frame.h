#pragma once
// ChallengeFrame: where a challenge day's holes may lie — the challenge camera's view of a portrait 9:16 screen,
// less the bands the timer and buttons cover, and how big a hole is there.

namespace challengegen {

/// The challenge camera's orthographic size (half the visible height), world units, for a screen in pixels.
constexpr float ChallengeOrthographicSize(float screenWidth, float screenHeight) {
  return screenHeight / screenWidth * 8.435f;
}

struct ChallengeFrame {
  /// Half the visible width: always 8.435 world units, whatever the screen (size × width ÷ height).
  static constexpr float kHalfWidth = 8.435f;
  /// Half the visible height on a 9:16 portrait screen, world units.
  static constexpr float kHalfHeight = ChallengeOrthographicSize(9.0f, 16.0f);

  /// Radius a hole covers (picture and tap target), world units.
  static constexpr float kHoleRadius = 0.55f;
  /// Smallest distance between two hole centres: a tap must land on one hole only and nails must not touch.
  static constexpr float kMinSpacing = 1.25f;

  /// Play area for hole centres (the camera looks at the origin): the visible area less a hole radius and a side
  /// margin, the timer band at the top and the button band at the bottom, world units.
  static constexpr float kMinX = -(kHalfWidth - kHoleRadius - 0.35f);
  static constexpr float kMaxX = kHalfWidth - kHoleRadius - 0.35f;
  static constexpr float kMaxY = kHalfHeight - 3.6f;
  static constexpr float kMinY = -(kHalfHeight - 2.6f);
  /// Centre of the play area, world units.
  static constexpr float kCentreY = (kMaxY + kMinY) * 0.5f;
};

}  // namespace challengegen
