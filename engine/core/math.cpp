/*
 * Holds the longer rotation, interpolation, angle and colour-parsing routines declared in the
 * header. They share a habit of testing for the inputs where a formula breaks down, such as zero
 * length, parallel directions or a pitch of 90 degrees, and taking another route there.
 */
#include "engine/core/math.h"

#include <cstring>

namespace engine {
namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 rounds to exactly 360 in float, so this second check keeps the
  // result below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(x, y, z) = Ry * Rx * Rz.
  Quaternion q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine slightly past 1, where asin gives NaN.
  sinX = mathf::Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // At a pitch of 90 degrees up or down, y and z turn about the same line and cannot be told
  // apart, so z is set to 0 and y takes the whole turn.
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quaternion::ZAngle() const {
  Vector3 right = (*this) * Vector3{1, 0, 0};
  return std::atan2(right.y, right.x) * kRad2Deg;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The dot product is the cosine of half the angle, hence the doubling below. Its sign is dropped
  // because q and -q are the same rotation.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  d = std::min(d, 1.0f);
  // Angles under about 0.16 degrees come out as 0, since acos is too coarse that close to 1.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const float la = a.Magnitude(), lb = b.Magnitude();
  // A vector of almost no length has no direction to turn from, so the points are blended in a
  // straight line.
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  const Vector3 ua = a * (1 / la), ub = b * (1 / lb);
  float cosine = Dot(ua, ub);
  cosine = cosine < -1 ? -1 : cosine > 1 ? 1 : cosine;
  const float angle = std::acos(cosine);
  // Halfway from (1, 0, 0) to (0, 3, 0) the length is 2 and the direction 45 degrees, giving about
  // (1.41, 1.41, 0).
  const float length = la + (lb - la) * t;
  if (angle < 1e-4f) return Lerp(ua, ub, t).Normalized() * length;
  // Opposite directions have no unique plane: turn through any axis at right angles to a.
  Vector3 axis = Cross(ua, ub);
  // The x axis serves unless ua nearly lies along it, when the cross product would be close to
  // zero; then y is used.
  if (axis.Magnitude() < 1e-6f) axis = std::fabs(ua.x) < 0.9f ? Cross(ua, {1, 0, 0}) : Cross(ua, {0, 1, 0});
  axis = axis.Normalized();
  // Rodrigues: ua turned by angle * t about the axis (ua is at right angles to it).
  const float turn = angle * t;
  const Vector3 dir = ua * std::cos(turn) + Cross(axis, ua) * std::sin(turn);
  return dir * length;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = mathf::Clamp01(t);
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float s0, s1;
  // For nearly equal rotations sinom approaches zero and the division would be unstable, so plain
  // linear weights stand in.
  if (1.0f - cosom > 1e-5f) {
    float om = std::acos(cosom), sinom = std::sin(om);
    s0 = std::sin((1 - t) * om) / sinom;
    s1 = std::sin(t * om) / sinom;
  } else {
    s0 = 1 - t;
    s1 = t;
  }
  return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.Normalized();
}

bool Color::TryParseHex(const char* text, Color& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  size_t n = std::strlen(text);
  if (n != 6 && n != 8) return false;
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n; i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  // Reached only when every digit was valid, so out is never half written. "#FF8000" gives 255,
  // 128, 0 and the preset alpha of 255.
  out = FromRgba8(v[0], v[1], v[2], v[3]);
  return true;
}

namespace mathf {
float DeltaAngle(float a, float b) {
  // From 350 to 10 the remainder is -340, and adding 360 gives 20, the short way round. Exactly
  // -180 becomes 180.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace mathf

}  // namespace engine
