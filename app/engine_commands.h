#pragma once
// The automation commands that only need the engine: step, scene.

namespace app {
void RegisterEngineCommands();
}
