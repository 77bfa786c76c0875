/*
 * Forwards service messages to the engine's info log, in test mode only.
 */
#include "game/services/log_manager.h"

#include "engine/core/log.h"

namespace game {

void LogManager::Log(std::string_view message) {
  if (isTestMode) engine::Log::Info(message);
}

}  // namespace game
