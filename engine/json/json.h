#pragma once
// JSON entry points: parse and dump dynamic values, read and write declared records.
//
// A record declares its fields once:
//   struct Slot {
//     XYZ pos;
//     bool hasNail = false;
//     template <class V> void Fields(V& v) { v("pos", pos); v("hasNail", hasNail); }
//   };
//   engine::JsonResult<Slot> slot = engine::JsonRead<Slot>(text, "slot");
//   std::string text = engine::JsonWrite(slot.Value());
//
// Nothing here throws: unusable text gives a failed result and one error log line; fields of the
// wrong type keep their defaults, are listed in the result's Problems() and logged as warnings.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/json/json_result.h"
#include "engine/json/json_types.h"
#include "engine/json/json_writer.h"

namespace engine {

/// Parses any JSON text. Not JSON, truncated, or nested deeper than kJsonMaxDepth → failed
/// result and one error line naming `context` (what was being read, e.g. a resource path).
JsonResult<Json> JsonParse(std::string_view text, std::string_view context = "JSON");

/// Compact text (indent < 0) or pretty text. Invalid UTF-8 in strings is replaced, never thrown.
std::string JsonDump(const Json& value, int indent = -1);

/// Containers deeper than this are refused by JsonParse, so nothing later recurses without bound.
inline constexpr int kJsonMaxDepth = 512;

/// Depth of the deepest container in `text`, counted outside strings; stops counting once past `limit`. Lets a
/// reader that parses quietly refuse what JsonParse would refuse.
int JsonNestingDepth(std::string_view text, int limit = kJsonMaxDepth);

/// Logs the problem lines of a read as warnings (a capped number, then a count of the rest).
void JsonLogProblems(std::string_view context, const std::vector<std::string>& problems);

/// Reads a record (or a list or string map of them) from a parsed value, starting from `start`
/// (the record's defaults unless given). A value of the wrong shape (a list where a record is
/// expected, a number, ...) is a failed result.
template <class T>
JsonResult<T> JsonReadValue(const Json& value, std::string_view context = "JSON", T start = T{}) {
  static_assert(JsonRecordFor<T, JsonReader> || !std::is_arithmetic_v<T>,
                "read whole records, lists or maps; use JsonParse for a single value");
  if (!JsonReader::HasShape<T>(value)) {
    std::string error = std::string(context) + ": expected a JSON " +
                        (JsonReader::HasShape<T>(Json::array()) ? "list" : "object") + ", found " +
                        JsonReader::Describe(value);
    Log::Error(error);
    return JsonResult<T>::Failure(std::move(error));
  }
  std::vector<std::string> problems;
  JsonReader reader(value, std::string(), problems);
  reader.Read(value, start, std::string());
  JsonLogProblems(context, problems);
  return JsonResult<T>::Success(std::move(start), std::move(problems));
}

/// Reads a record from JSON text (see JsonReader for the rules).
template <class T>
JsonResult<T> JsonRead(std::string_view text, std::string_view context = "JSON", T start = T{}) {
  JsonResult<Json> parsed = JsonParse(text, context);
  if (!parsed.Ok()) return JsonResult<T>::Failure(parsed.Error());
  return JsonReadValue<T>(parsed.Value(), context, std::move(start));
}

/// The JSON value of a record (members in declaration order).
template <class T>
Json JsonWriteValue(const T& record) {
  return JsonWriter::Value(record);
}

/// The JSON text of a record (members in declaration order).
template <class T>
std::string JsonWrite(const T& record, int indent = -1) {
  return JsonDump(JsonWriteValue(record), indent);
}

}  // namespace engine
