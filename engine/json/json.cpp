/*
 * Parses and dumps JSON, turning parse exceptions into failed results with an error log line.
 * JsonParse first has JsonNestingDepth scan the raw text, so input that is too deep is refused
 * before any value is built. JsonLogProblems reports the field problems a typed read has
 * collected.
 */
#include "engine/json/json.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    // Brackets inside strings do not count, and an escaped quote does not end the string: the text
    // ["a\"]"] has depth 1.
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // Stops at the first container past the limit, so the result is then limit + 1 and not the
      // true depth.
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // Unbalanced closers can take this below zero; syntax is left to the parser.
      --depth;
    }
  }
  return deepest;
}

JsonResult<Json> JsonParse(std::string_view text, std::string_view context) {
  // The parser itself copes with any depth, but copying, dumping and destroying a value recurse.
  if (JsonNestingDepth(text, kJsonMaxDepth) > kJsonMaxDepth) {
    std::string error = std::string(context) + ": nested deeper than " + std::to_string(kJsonMaxDepth) +
                        " levels; not read";
    Log::Error(error);
    return JsonResult<Json>::Failure(std::move(error));
  }
  try {
    return JsonResult<Json>::Success(Json::parse(text.begin(), text.end()));
  } catch (const Json::exception& e) {
    std::string error = std::string(context) + ": not valid JSON (" + e.what() + ")";
    Log::Error(error);
    return JsonResult<Json>::Failure(std::move(error));
  } catch (const std::exception& e) {
    std::string error = std::string(context) + ": JSON could not be read (" + e.what() + ")";
    Log::Error(error);
    return JsonResult<Json>::Failure(std::move(error));
  }
}

std::string JsonDump(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void JsonLogProblems(std::string_view context, const std::vector<std::string>& problems) {
  constexpr std::size_t kMaxLines = 10;  // a file full of bad fields must not flood the log
  for (std::size_t i = 0; i < problems.size() && i < kMaxLines; ++i) {
    Log::Warning(std::string(context) + ": " + problems[i]);
  }
  // With 13 problems, ten are logged and this line reports 3 more; exactly ten need no summary.
  if (problems.size() > kMaxLines) {
    Log::Warning(std::string(context) + ": " + std::to_string(problems.size() - kMaxLines) +
                 " more fields kept their defaults");
  }
}

}  // namespace engine
