// Language codes, the device language from the locale, and the upper/lower case rules of labels.

#include <gtest/gtest.h>

#include <string>

#include "game/services/iso2_leter_code.h"
#include "game/services/system_language.h"
#include "game/services/text_case.h"

namespace {

using game::ISO2LeterCode;

// Pins three pure text helpers by tables of input and expected output. The numbers of the language
// codes must stay fixed, because a database may store a language as a number instead of a name.
// The device language comes from three locale values passed in as arguments, so no environment is
// touched. The case rules work on UTF-8 characters, not on bytes.
TEST(ISO2LeterCode, HoldsTheCodesInTheirStoredOrder) {
  EXPECT_EQ(game::kISO2LeterCodeCount, 114);
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {{0, "noone"}, {1, "af"},   {17, "zh"},  {22, "en"},  {27, "fr"},  {31, "de"},
                        {41, "id"},   {42, "iv"},  {44, "it"},  {45, "ja"},  {52, "ko"},  {70, "or"},
                        {75, "pt"},   {79, "ru"},  {89, "es"},  {108, "vi"}, {113, "zu"}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::LanguageCodeName(static_cast<ISO2LeterCode>(c.code)), c.name);
    EXPECT_EQ(game::LanguageCodeFromName(c.name), static_cast<ISO2LeterCode>(c.code));
  }
  // The table above samples the numbers; this round trip over 0 to 113 also catches two codes that
  // share a name, since the second would come back as the first.
  for (int i = 0; i < game::kISO2LeterCodeCount; ++i) {
    const auto code = static_cast<ISO2LeterCode>(i);
    EXPECT_EQ(game::LanguageCodeFromName(game::LanguageCodeName(code)), code) << i;
  }
  EXPECT_EQ(static_cast<int>(ISO2LeterCode::vi), 108);
  EXPECT_FALSE(game::LanguageCodeFromName("EN").has_value());
  EXPECT_FALSE(game::LanguageCodeFromName("xx").has_value());
  // A number outside the list is written in decimal instead of failing.
  EXPECT_EQ(game::LanguageCodeName(static_cast<ISO2LeterCode>(200)), "200");
  EXPECT_FALSE(game::IsKnownLanguageCode(static_cast<ISO2LeterCode>(-1)));
}

TEST(SystemLanguage, FromTheMessagesLocale) {
  struct Case {
    const char *all, *messages, *lang, *expect;
  };
  // The first locale given wins, in the order all, messages, lang: de_DE beats fr_FR and es_ES.
  // The language is the part before '_', '.', '@' or '-', and may have three letters, as in "fil".
  // No locale, C, POSIX, digits or a single letter give "iv".
  const Case cases[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", "fr"}, {nullptr, nullptr, "pt_BR", "pt"},
      {nullptr, nullptr, "fil_PH.UTF-8", "fil"}, {"de_DE", "fr_FR", "es_ES", "de"},
      {"", "ja_JP.UTF-8", "en_US", "ja"},      {nullptr, nullptr, "C", "iv"},
      {nullptr, nullptr, "POSIX", "iv"},       {nullptr, nullptr, "C.UTF-8", "iv"},
      {nullptr, nullptr, nullptr, "iv"},        {nullptr, nullptr, "vi", "vi"},
      {nullptr, nullptr, "sr@latin", "sr"},     {nullptr, nullptr, "zh-Hans", "zh"},
      {nullptr, nullptr, "12_34", "iv"},        {nullptr, nullptr, "x", "iv"}};
  for (const Case& c : cases)
    EXPECT_EQ(game::SystemLanguage::TwoLetterName(c.all, c.messages, c.lang), c.expect) << (c.lang ? c.lang : "-");
}

TEST(TextCase, UpperAndLowerOfTheShippedScripts) {
  struct Case {
    const char *in, *upper;
  };
  // The ß stays as it is within an upper-case word, and scripts without letter case come back
  // unchanged.
  const Case cases[] = {{"play", "PLAY"},
                        {"niveau réussi", "NIVEAU RÉUSSI"},
                        {"straße", "STRAßE"},
                        {"hết lượt đi", "HẾT LƯỢT ĐI"},
                        {"đồng xu", "ĐỒNG XU"},
                        {"ходы закончились", "ХОДЫ ЗАКОНЧИЛИСЬ"},
                        {"ça", "ÇA"},
                        {"ñandú", "ÑANDÚ"},
                        {"コイン", "コイン"},
                        {"金币", "金币"},
                        {"코인", "코인"},
                        {"", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::TextCase::ToUpper(c.in), c.upper) << c.in;
  }
  EXPECT_EQ(game::TextCase::ToLower("HẾT LƯỢT ĐI"), "hết lượt đi");
  EXPECT_EQ(game::TextCase::ToLower("ХОДЫ"), "ходы");
}

TEST(TextCase, UpperFirstCharRaisesOneCharacter) {
  EXPECT_EQ(game::TextCase::UpperFirstChar("claim reward"), "Claim reward");
  EXPECT_EQ(game::TextCase::UpperFirstChar("ưu đãi"), "Ưu đãi");
  EXPECT_EQ(game::TextCase::UpperFirstChar("éxito total"), "Éxito total");
  EXPECT_EQ(game::TextCase::UpperFirstChar("яркий"), "Яркий");
  EXPECT_EQ(game::TextCase::UpperFirstChar("1 coin"), "1 coin");
  EXPECT_EQ(game::TextCase::UpperFirstChar(""), "");
}

TEST(TextCase, BrokenUtf8PassesUnchanged) {
  // C3 opens a two-byte character whose second byte is missing; the letter before it is still
  // raised.
  const std::string broken = "a\xC3";
  EXPECT_EQ(game::TextCase::ToUpper(broken), "A\xC3");
  // The stray byte counts as the first character, so the "a" after it stays small. The literal is
  // split because "\xFFabc" would read a, b and c as more hex digits.
  EXPECT_EQ(game::TextCase::UpperFirstChar("\xFF" "abc"), "\xFF" "abc");
}

}  // namespace
