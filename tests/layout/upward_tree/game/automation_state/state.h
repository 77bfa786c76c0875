#pragma once
// A state record that reaches into the puzzle, so the tools could not read it alone: the check must refuse it.
#include "game/puzzle/item.h"
