/*
 * Corrects a decoded record in place, field by field, through helpers for positions, scales,
 * angles and counts. The single-value helpers work out the value to use, report the old and new
 * numbers while both still exist, then overwrite the field. The Apply overloads choose which
 * helpers a record type goes through, and the three-axis helpers add .x, .y or .z to the field
 * name so that a report points at one number. A value already in range stays as it is and adds no
 * line.
 */
#include "game/level_format/level_bounds.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace game {
namespace {

std::string Num(double v) {
  std::ostringstream s;
  // With the default six digits 100.00001 would print as 100, and the line would seem to report no
  // change.
  s.precision(10);
  s << v;
  return s.str();
}

void Note(std::vector<std::string>& problems, const std::string& field, double was, double now) {
  problems.push_back("\"" + field + "\" " + Num(was) + " is out of range; " + Num(now) + " used");
}

void Position(float& v, const std::string& field, std::vector<std::string>& problems) {
  // NaN and infinity have no nearest bound, so they go to 0, while 250 becomes 100.
  float now = std::isfinite(v) ? std::clamp(v, -LevelBounds::kMaxDistance, LevelBounds::kMaxDistance) : 0.0f;
  if (now != v || !std::isfinite(v)) Note(problems, field, v, now);
  v = now;
}

void Position(XYZ& p, const std::string& field, std::vector<std::string>& problems) {
  Position(p.x, field + ".x", problems);
  Position(p.y, field + ".y", problems);
  Position(p.z, field + ".z", problems);
}

// Keeps the sign (a negative factor mirrors) and bounds the magnitude; a non-finite factor becomes 1. Zero stays:
// it is what an absent scale reads as, and the builder stands in for it.
void Scale(float& v, const std::string& field, std::vector<std::string>& problems) {
  // The limits apply to the size only: -0.01 becomes -0.05 and 30 becomes 20.
  float now = v;
  if (v == 0) return;
  if (!std::isfinite(v)) now = 1;
  else now = std::copysign(std::clamp(std::fabs(v), LevelBounds::kMinScale, LevelBounds::kMaxScale), v);
  if (now != v || !std::isfinite(v)) Note(problems, field, v, now);
  v = now;
}

void Scale(XYZ& s, const std::string& field, std::vector<std::string>& problems) {
  Scale(s.x, field + ".x", problems);
  Scale(s.y, field + ".y", problems);
  Scale(s.z, field + ".z", problems);
}

// Angles, degrees. Any finite angle is brought into one turn (so float maths on it stays exact enough); a turn
// about x or y close to a quarter lays the object edge-on, which leaves the physics a shape without width.
void Angle(float& v, bool inPlane, const std::string& field, std::vector<std::string>& problems) {
  // 370 becomes 10 and -370 becomes -10, both reported; exactly 360 stays.
  float now = !std::isfinite(v) ? 0.0f : std::fabs(v) > 360 ? std::fmod(v, 360.0f) : v;
  // The cosine drops below 0.05 within about 2.9 degrees of 90 or 270, so 88 becomes 0 while 85
  // stays. A turn about z leaves the width alone and is exempt.
  if (!inPlane && std::fabs(std::cos(now * 3.14159265f / 180.0f)) < LevelBounds::kMinScale) now = 0;
  if (now != v || !std::isfinite(v)) Note(problems, field, v, now);
  v = now;
}

void Rotation(XYZ& r, const std::string& field, std::vector<std::string>& problems) {
  Angle(r.x, false, field + ".x", problems);
  Angle(r.y, false, field + ".y", problems);
  Angle(r.z, true, field + ".z", problems);
}

void Count(int& v, int max, const std::string& field, std::vector<std::string>& problems) {
  int now = std::clamp(v, 0, max);
  if (now != v) Note(problems, field, v, now);
  v = now;
}

void Pose(XYZ& pos, XYZ& scale, XYZ& rot, std::vector<std::string>& problems) {
  Position(pos, "pos", problems);
  Scale(scale, "scale", problems);
  Rotation(rot, "rot", problems);
}

}  // namespace

void LevelBounds::Apply(Board& r, std::vector<std::string>& problems) {
  Pose(r.pos, r.scale, r.rot, problems);
  Count(r.layer, kMaxBoardLayer, "layer", problems);
  // (0, 0) must stay untouched, since raising it to the minimum would turn an unsliced board into
  // a sliced one. With one side set, the other is raised too: (3, 0) becomes (3, 0.05). A negative
  // side loses its sign.
  if (r.sliced.IsSliced()) {
    for (auto [v, name] : {std::pair{&r.sliced.x, "sliced.x"}, std::pair{&r.sliced.y, "sliced.y"}}) {
      float now = std::isfinite(*v) ? std::clamp(std::fabs(*v), kMinSliceSize, kMaxSliceSize) : 1.0f;
      if (now != *v || !std::isfinite(*v)) Note(problems, name, *v, now);
      *v = now;
    }
  }
  // With any other bomb value these two fields keep what was read, in range or not.
  if (r.bomb == 1) {
    Position(r.bombPosition, "bombPosition", problems);
    Scale(r.boomScale, "boomScale", problems);
  }
}

void LevelBounds::Apply(Slot& r, std::vector<std::string>& problems) {
  Pose(r.pos, r.scale, r.rot, problems);
  // Clamping leaves zero at zero, so an all-zero offset still means that there is no key.
  Position(r.positionKey, "positionKey", problems);
}

void LevelBounds::Apply(Nail& r, std::vector<std::string>& problems) { Pose(r.pos, r.scale, r.rot, problems); }

void LevelBounds::Apply(Bg& r, std::vector<std::string>& problems) { Pose(r.pos, r.scale, r.rot, problems); }

void LevelBounds::Apply(Boom& r, std::vector<std::string>& problems) {
  Position(r.pos, "pos", problems);
  Scale(r.scale, "scale", problems);
  Count(r.Alive, kMaxBombMoves, "Alive", problems);
  Count(r.TimeDeath, kMaxBombSeconds, "TimeDeath", problems);
}

void LevelBounds::Apply(Key& r, std::vector<std::string>& problems) { Pose(r.pos, r.scale, r.rot, problems); }

}  // namespace game
