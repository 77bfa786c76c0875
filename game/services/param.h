/*
 * Holds an analytics parameter as an enum name plus text, converting numbers to text as the Param
 * is built. Code that reads a Param therefore handles one value type, and gets the name's text
 * from ParaNameText.
 */
#pragma once
// Param and ParaName: one named analytics parameter; values always travel as their text.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The numbers index the name table in param.cpp; a new entry needs its text at the same position
// and a larger array size there.
enum class ParaName {
  valuemicros = 0,
  currency = 1,
  precision = 2,
  adunitid = 3,
  network = 4,
  Action_Show_Ads = 5,
  Revenue = 6,
  level_id = 7,
  mode_id = 8,
  screen_view = 9,
  Type = 10,
  Level = 11,
  Star_Number = 12,
  Value = 13,
  Count = 14,
  ID = 15,
  Reason = 16,
  af_success = 17,
  af_tutorial_id = 18,
  af_content = 19,
  af_level = 20,
  af_revenue = 21,
  af_currency = 22,
  af_quantity = 23,
  af_content_id = 24,
  af_interstitial = 25,
};

std::string_view ParaNameText(ParaName name);

/// Shortest text that reads back as the same number.
std::string NumberText(double value);
std::string NumberText(float value);

struct Param {
  ParaName paramName = ParaName::Value;
  std::string value;

  // There is no int overload, and a plain int is ambiguous between the numeric ones, so callers
  // must pass one of the exact types.
  Param(ParaName name, uint32_t v) : paramName(name), value(std::to_string(v)) {}
  Param(ParaName name, int64_t v) : paramName(name), value(std::to_string(v)) {}
  Param(ParaName name, std::string v) : paramName(name), value(std::move(v)) {}
  // The pointer must not be null, since a std::string is built from it.
  Param(ParaName name, const char* v) : paramName(name), value(v) {}
  Param(ParaName name, float v) : paramName(name), value(NumberText(v)) {}
  Param(ParaName name, double v) : paramName(name), value(NumberText(v)) {}
};

}  // namespace game
