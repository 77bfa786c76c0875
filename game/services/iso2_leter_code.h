#pragma once
// ISO2LeterCode: the language codes of the localization database and of the save record (stored as the integer).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/json/json_types.h"

namespace game {

/// Numbered from 0 in this order; the numbers are stored in saves, so never reorder. `noone` means "no language".
/// Oriya is `or_` because `or` is a C++ keyword; its name text is still "or".
enum class ISO2LeterCode : int32_t {
  noone, af, sq, am, ar, hy, az, bn, eu, be,
  bs, br, bg, my, ca, tzm, chr, zh, hr, cs,
  da, nl, en, et, fo, fil, fi, fr, ff, gl,
  ka, de, el, gu, ha, haw, he, hi, hu, ig,
  smn, id, iv, ga, it, ja, kl, kn, kk, km,
  rw, kok, ko, ky, lo, lv, lt, dsb, lb, mk,
  ms, ml, mt, mr, mn, ne, se, nso, nb, nn,
  or_, om, ps, fa, pl, pt, pa, ro, rm, ru,
  sah, gd, sr, ii, si, sk, sl, so, st, es,
  sw, sv, gsw, tg, ta, te, th, bo, ti, ts,
  tn, tr, tk, uk, hsb, ur, ug, uz, vi, cy,
  fy, xh, yo, zu,
};

/// Number of codes (noone included).
inline constexpr int32_t kISO2LeterCodeCount = 114;

/// True for the 114 declared codes.
bool IsKnownLanguageCode(ISO2LeterCode code);
/// The code's name ("en", "fil", "or"); the decimal number for a value outside the table.
std::string LanguageCodeName(ISO2LeterCode code);
/// The code with exactly this name (case-sensitive, as the names are lower case); nothing for other text.
std::optional<ISO2LeterCode> LanguageCodeFromName(std::string_view name);

/// Lets data files write languages by name ("fr") as well as by number.
std::span<const engine::JsonEnumName<ISO2LeterCode>> JsonEnumNames(ISO2LeterCode);

}  // namespace game
