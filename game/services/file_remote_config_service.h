#pragma once
// FileRemoteConfigService: the embedded remote configuration — fresh values come from a local JSON file (a
// maintainer's override) or not at all. Needs no network.

#include <filesystem>

#include "game/services/remote_config_service.h"

namespace game {

class FileRemoteConfigService : public RemoteConfigService {
 public:
  /// An empty path: every fetch fails with "no remote configuration source".
  explicit FileRemoteConfigService(std::filesystem::path file) : m_file(std::move(file)) {}
  void Fetch(std::function<void(RemoteFetchResult)> done) override;

  /// Turns one JSON object of remote values into texts: string values stay as they are, any other value is written
  /// as JSON text. False (and `error`) when the text is not a JSON object.
  static bool ParseValues(const std::string& text, std::map<std::string, std::string>& values, std::string& error);

 private:
  std::filesystem::path m_file;
};

}  // namespace game
