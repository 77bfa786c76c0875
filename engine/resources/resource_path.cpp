/*
 * Checks and normalises resource paths purely as text, without touching the disk. ToRelative
 * yields the clean relative path, and Candidates combines it with an extension list to give the
 * file names to try.
 */
#include "engine/resources/resource_path.h"

namespace engine {

std::optional<std::string> ResourcePath::ToRelative(std::string_view p, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (p.empty()) return refuse("the path is empty");
  if (p.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");
  if (p.front() == '/' || p.front() == '\\') return refuse("absolute paths are not resource paths");
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')))
    return refuse("drive letters are not resource paths");
  std::string out;
  size_t i = 0;
  // The bound includes p.size(), where substr still gives an empty part; the last part sets i past
  // it and ends the loop. "Wexo\.\Level//data_1" becomes "Wexo/Level/data_1".
  while (i <= p.size()) {
    size_t j = p.find_first_of("\\/", i);
    if (j == std::string_view::npos) j = p.size();
    std::string_view part = p.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    // Refused even where the path would stay inside, as in "a/../b".
    if (part == "..") return refuse("the path leaves the resource folder");
    if (!out.empty()) out += '/';
    out += part;
  }
  // Reached by paths made only of skipped parts, such as "./".
  if (out.empty()) return refuse("the path names no file");
  return out;
}

std::vector<std::string> ResourcePath::Candidates(const std::string& relative, const std::vector<std::string>& exts) {
  std::vector<std::string> out;
  out.reserve(exts.size());
  for (const auto& e : exts) out.push_back(relative + e);
  return out;
}

const std::vector<std::string>& ResourcePath::DataExtensions() {
  // The game names resources without extensions; the exact name comes last so "data_1" finds data_1.txt.
  static const std::vector<std::string> exts{".txt", ".json", ".bytes", ""};
  return exts;
}

}  // namespace engine
