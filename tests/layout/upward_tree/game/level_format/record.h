#pragma once
// A record that reaches up into the puzzle and the engine's scene objects: the check must refuse both.
#include "engine/core/game_object.h"
#include "engine/json/json.h"
#include "game/puzzle/item.h"
