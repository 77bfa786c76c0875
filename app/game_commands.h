#pragma once
// Automation commands of the game itself: play a level, load any stage file, read the whole state.

namespace app {

void RegisterGameCommands();

}  // namespace app
