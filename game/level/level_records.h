#pragma once
// Every record type of level files in one include.

#include "game/level/bg.h"
#include "game/level/board.h"
#include "game/level/boom.h"
#include "game/level/color_wexo.h"
#include "game/level/hand_tut.h"
#include "game/level/key.h"
#include "game/level/nail.h"
#include "game/level/slice_board.h"
#include "game/level/slot.h"
#include "game/level/type_boom.h"
#include "game/level/xyz.h"
