/*
 * Reads a JSON file and flattens its top-level members into a map of texts. Fetch does all its
 * work on the calling thread and calls done once before returning, on failure too.
 * HttpRemoteConfigService also uses ParseValues, so file and network values are converted alike.
 */
#include "game/services/file_remote_config_service.h"

#include <fstream>
#include <sstream>

#include "engine/json/json.h"

namespace game {

bool FileRemoteConfigService::ParseValues(const std::string& text, std::map<std::string, std::string>& values,
                                          std::string& error) {
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(text, "remote configuration answer");
  if (!parsed.Ok()) {
    error = parsed.Error();
    return false;
  }
  if (!parsed.Value().is_object()) {
    error = "remote configuration answer: expected a JSON object";
    return false;
  }
  // Only the top level is split: {"a":"x","b":{"c":1}} gives a the text x and b the JSON text of
  // its object.
  for (const auto& [key, value] : parsed.Value().items())
    values[key] = value.is_string() ? value.get<std::string>() : engine::JsonDump(value);
  return true;
}

void FileRemoteConfigService::Fetch(std::function<void(RemoteFetchResult)> done) {
  RemoteFetchResult result;
  if (m_file.empty()) {
    result.error = "no remote configuration source";
    done(std::move(result));
    return;
  }
  std::ifstream in(m_file, std::ios::binary);
  if (!in) {
    result.error = "cannot read " + m_file.string();
    done(std::move(result));
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (ParseValues(text.str(), result.values, result.error)) result.status = RemoteFetchResult::Status::Success;
  done(std::move(result));
}

}  // namespace game
