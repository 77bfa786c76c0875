#pragma once
// An item that reaches up into the stage builder: the check must refuse it.
#include "game/level_format/record.h"
#include "game/stage_builder/builder.h"
