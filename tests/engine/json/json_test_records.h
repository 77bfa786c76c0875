/*
 * Plain structs offer their members to a visitor through a Fields template, one key and reference
 * at a time, and the visitor decides what to do with them. Stage holds Hole records, which hold a
 * Point, so one walk meets nested structs, lists, a map and two kinds of enum. Defaulted equality
 * lets a test compare whole records at once.
 */
#pragma once
// Small records shared by the JSON tests.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "tests/support/test_support.h"

namespace jsontest {

enum class BombKind { Move = 0, Timer = 1 };

// The unnamed argument only picks the overload by enum type. The table is static, so the returned
// span stays valid after the call.
inline std::span<const engine::JsonEnumName<BombKind>> JsonEnumNames(BombKind) {
  static constexpr std::array<engine::JsonEnumName<BombKind>, 2> kNames{{{"Move", BombKind::Move},
                                                                         {"Timer", BombKind::Timer}}};
  return kNames;
}

enum Colour : std::int32_t { Red = 0, Green = 1, Blue = 2 };  // no names: integer codes only

struct Point {
  float x = 0;
  float y = 0;
  float z = 0;
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
  bool operator==(const Point&) const = default;
};

struct Hole {
  Point pos;
  bool hasNail = false;
  int unlock = 0;
  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("hasNail", hasNail);
    v("unlock", unlock);
  }
  bool operator==(const Hole&) const = default;
};

// Declared out of alphabetical order on purpose: written text must follow this order.
struct Stage {
  std::string kind = "bar";
  int layer = 3;
  bool music = true;
  std::int64_t ticks = 0;
  double ratio = 0.5;
  float speed = 1.5f;
  BombKind bomb = BombKind::Move;
  Colour colour = Green;
  std::vector<Hole> holes;
  std::vector<int> numbers;
  // std::vector<bool> hands out proxy objects rather than bool references, so a visitor cannot
  // bind bool& to its elements.
  std::vector<bool> flags;
  std::vector<std::vector<int>> pools;
  std::map<std::string, int> counts;
  Point anchor{1, 2, 3};
  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("layer", layer);
    v("music", music);
    v("ticks", ticks);
    v("ratio", ratio);
    v("speed", speed);
    v("bomb", bomb);
    v("colour", colour);
    v("holes", holes);
    v("numbers", numbers);
    v("flags", flags);
    v("pools", pools);
    v("counts", counts);
    v("anchor", anchor);
  }
  bool operator==(const Stage&) const = default;
};

// Collects log lines while alive, so tests can check what was reported.
using LogCapture = testsupport::LogCapture;

}  // namespace jsontest
