#pragma once
// Every record type of level files in one include.

#include "game/level_format/bg.h"
#include "game/level_format/board.h"
#include "game/level_format/boom.h"
#include "game/level_format/color_wexo.h"
#include "game/level_format/hand_tut.h"
#include "game/level_format/key.h"
#include "game/level_format/nail.h"
#include "game/level_format/slice_board.h"
#include "game/level_format/slot.h"
#include "game/level_format/type_boom.h"
#include "game/level_format/xyz.h"
