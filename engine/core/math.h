/*
 * Supplies the vector, quaternion and colour types and the scalar helpers used for placing,
 * turning and tinting things. They are plain values: the arithmetic operators return new ones, and
 * only the compound assignments change an operand. Quaternion builds on Vector3, both for its axes
 * and for the vectors it turns. Angles cross the interface in degrees and are converted to radians
 * just around the trigonometric calls. Equality on the types is exact, component by component, so
 * computed values are better compared by distance or with mathf::Approximately.
 */
#pragma once
// Small value types for positions, rotations and colours (world units, degrees where named).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Multiply by this to go from degrees to radians: 180 gives kPi.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Spares the square root, which is enough for comparing lengths: a distance is below 5 exactly
  // when its square is below 25.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // A vector no longer than 1e-6 gives zero instead of a division by almost nothing, so callers
  // cannot count on a result of length 1.
  Vector2 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // The z part of the 3D cross product. It is positive when b lies counterclockwise from a, with y
  // up: (1, 0) and (0, 1) give 1. Parallel vectors give 0.
  static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // t is not clamped, so 1.5 goes past b by half the distance; mathf::Lerp, by contrast, stops at
  // the ends.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D engines we mimic
  // Drops z without notice, so a Vector3 passed through a Vector2 and back returns with z at 0.
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // As for Vector2, a length of 1e-6 or less gives the zero vector.
  Vector3 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
  // Multiplies component by component, as when applying a separate scale per axis; the result is a
  // vector, unlike Dot.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // At right angles to both inputs, and its sign flips when they are swapped: x cross y is +z, y
  // cross x is -z. Parallel inputs give zero, which Slerp tests for.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // Moves along the straight line and does not clamp t, whereas Slerp does.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  /// Spherical interpolation of two position vectors: the direction turns evenly from a's to b's about the origin
  /// while the length goes linearly from |a| to |b| (a point moved this way travels on an arc). t is clamped.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Unit quaternion rotation. Euler angles are degrees, applied Z, then X, then Y (the usual game-engine order).
struct Quaternion {
  // The default is the rotation that turns nothing, so a fresh Quaternion can be used at once.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {}; }
  // The right-hand rotation is applied first: (a * b) * v equals a * (b * v). Swapping the
  // operands generally gives a different rotation.
  constexpr Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  // A shorter form of q * v * inverse(q), valid only for a unit quaternion. For 90 degrees about
  // z, q is about (0, 0, 0.707, 0.707); turning (1, 0, 0) gives t = (0, 1.414, 0), then (1, 0, 0)
  // + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
  constexpr Vector3 operator*(Vector3 v) const {
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  // Compares components, so q and -q differ here although they turn vectors alike; Angle reports 0
  // between them.
  constexpr bool operator==(const Quaternion&) const = default;
  // Flipping the vector part undoes the rotation only at unit length, as nothing is divided by the
  // squared length.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Restores unit length, for instance after rounding has built up over many products. A
  // quaternion of almost no length becomes the identity.
  Quaternion Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : Quaternion{};
  }
  // The axis may have any length that is not close to zero, since it is normalized here. A
  // quaternion holds half the angle: 90 degrees about z gives sin 45 and cos 45, both about 0.707.
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    // Read from right to left, z turns first and y last. EulerAngles undoes exactly this order, so
    // the two must change together.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  /// Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  /// Rotation about z only, in degrees (-180, 180]: the 2D angle.
  float ZAngle() const;
  // Angle between two rotations in degrees, from 0 to 180, whichever sign each quaternion carries.
  // Both must be unit length.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Turns at an even rate along the shorter arc; t is clamped to 0..1 and the result is
  // normalized.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
};

/// RGBA colour, components 0..1.
struct Color {
  // The default is opaque white, which leaves another colour unchanged when multiplied with it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Tints channel by channel, alpha included: two alphas of 0.5 give 0.25.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // All four channels are blended independently and t is not clamped, so a t outside 0..1 can
  // leave the colour range.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  // Maps 0..255 onto 0..1 with both ends exact; 128 becomes about 0.502.
  static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  /// Parses "#RRGGBB" or "#RRGGBBAA" (leading '#' optional); returns false and leaves out unchanged when malformed.
  static bool TryParseHex(const char* text, Color& out);
};

namespace mathf {
// Needs lo <= hi; with the bounds reversed the result is hi. With this argument order a NaN comes
// out as lo.
inline float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// For overshoot: from 10 to 20, a t of 1.2 gives 22, where Lerp would stop at 20.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000. Near zero that would shrink to
  // nothing, so it never falls below 8e-7.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f * 8);
}
/// Angle difference b - a wrapped into (-180, 180].
float DeltaAngle(float a, float b);
}  // namespace mathf

}  // namespace engine
