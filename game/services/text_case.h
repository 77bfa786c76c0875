#pragma once
// TextCase: upper and lower case of UTF-8 texts for the languages we ship (Latin, Vietnamese, Greek, Cyrillic).

#include <string>
#include <string_view>

namespace game {

class TextCase {
 public:
  /// Every letter in upper case, one character for one (ß stays ß). Bytes that are not valid UTF-8 pass unchanged;
  /// scripts without case (Chinese, Japanese, Korean) are left as they are.
  static std::string ToUpper(std::string_view text);
  /// Every letter in lower case.
  static std::string ToLower(std::string_view text);
  /// Only the first character raised to upper case; an empty text stays empty.
  static std::string UpperFirstChar(std::string_view text);
  /// The first letter of every word raised, the other letters kept (words are split at spaces and punctuation).
  static std::string ToTitleCase(std::string_view text);

  /// Upper / lower case of one code point (itself when it has none).
  static char32_t UpperOf(char32_t c);
  static char32_t LowerOf(char32_t c);
};

}  // namespace game
