#pragma once
// ResourcePath: maps the game's resource paths ("Wexo\Level\Easy\data_1") to safe relative file paths.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourcePath {
 public:
  /// The relative path with '/' separators, no extension added. Backslashes and slashes both separate folders;
  /// empty and "." parts are skipped. Refused (nullopt, reason in *why): empty paths, absolute paths, drive
  /// letters, ".." parts and NUL characters, so no game path can reach outside the resource folder.
  static std::optional<std::string> ToRelative(std::string_view gamePath, std::string* why = nullptr);
  /// File names tried for a relative path, in order: the relative path plus each extension ("" = as given).
  static std::vector<std::string> Candidates(const std::string& relative, const std::vector<std::string>& extensions);
  /// Extensions tried for text and bytes: ".txt", ".json", ".bytes", then the exact name.
  static const std::vector<std::string>& DataExtensions();
};

}  // namespace engine
