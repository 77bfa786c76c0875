/*
 * Builds the problem lines for JsonReader: where a field sits, what was expected and what was
 * found. Mismatch and OutOfRange append to the caller's list and neither log nor throw. ReadEnum
 * and ReadPresent compare the list's size before and after a read to learn whether it failed, so
 * each rejected value has to add a line.
 */
#include "engine/json/json_reader.h"

namespace engine {

std::string JsonReader::JoinPath(const std::string& path, std::string_view name) {
  // Top-level fields get no leading dot: an empty path and "pos" give "pos", while "slot" and
  // "pos" give "slot.pos".
  if (path.empty()) return std::string(name);
  std::string joined;
  joined.reserve(path.size() + 1 + name.size());
  joined.append(path).append(".").append(name);
  return joined;
}

std::string JsonReader::IndexPath(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

std::string JsonReader::Describe(const Json& value) {
  constexpr std::size_t kMaxShown = 40;  // problem lines stay one short line
  std::string shown;
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: shown = "the string " + value.dump(-1, ' ', false, Json::error_handler_t::replace); break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: shown = value.dump(); break;
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: return "nothing";
  }
  if (shown.size() > kMaxShown) {
    // cut is the first byte dropped, and it moves back while it points at a continuation byte.
    // With a two-byte character at bytes 39 and 40, cut goes from 40 to 39 and the whole character
    // is left out.
    std::size_t cut = kMaxShown;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    shown = shown.substr(0, cut) + "...";
  }
  return shown;
}

void JsonReader::Mismatch(const std::string& path, std::string_view expected, const Json& found) {
  m_problems.push_back("field '" + path + "' should be " + std::string(expected) + " but is " + Describe(found) +
                       "; kept its default");
}

void JsonReader::OutOfRange(const std::string& path, std::string_view expected, const Json& found) {
  m_problems.push_back("field '" + path + "' value " + Describe(found) + " is not " + std::string(expected) +
                       "; kept its default");
}

}  // namespace engine
