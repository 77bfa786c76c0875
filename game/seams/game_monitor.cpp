/*
 * Keeps the monitor's running flag and counts the stop and support-setup calls.
 */
#include "game/seams/game_monitor.h"

namespace game {

GameMonitor& GameMonitor::Instance() {
  static GameMonitor s;
  return s;
}

void GameMonitor::StopMonitor() {
  running = false;
  ++stopCount;
}

void GameMonitor::SetupDifficultSupport() { ++supportSetups; }

}  // namespace game
