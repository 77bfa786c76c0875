#pragma once
// SampleOutlines: stand-in outlines for every board kind, so the contact sheet shows each kind's wood on a
// shape close to its own.

#include <string_view>

#include "game/art/board_outline.h"

namespace artdump {

class SampleOutlines {
 public:
  static game::BoardOutline ForKind(std::string_view kind);
};

}  // namespace artdump
