/*
 * Converts language codes to names and back through one constant table whose rows stand in the
 * enum's numeric order. Code to name is an index guarded by a range check, name to code is a scan,
 * and the JSON reader gets a view of the same table.
 */
#include "game/services/iso2_leter_code.h"

#include <array>
#include <string>

namespace game {
namespace {

// Enumerator and text are separate arguments because they differ for or_.
#define N(code, text) engine::JsonEnumName<ISO2LeterCode>{text, ISO2LeterCode::code}
// A row's position must equal its code's number, since LanguageCodeName indexes by it: en is 22,
// so kNames[22] must be "en".
constexpr std::array<engine::JsonEnumName<ISO2LeterCode>, kISO2LeterCodeCount> kNames = {{
    N(noone, "noone"), N(af, "af"), N(sq, "sq"), N(am, "am"), N(ar, "ar"), N(hy, "hy"),
    N(az, "az"), N(bn, "bn"), N(eu, "eu"), N(be, "be"), N(bs, "bs"), N(br, "br"),
    N(bg, "bg"), N(my, "my"), N(ca, "ca"), N(tzm, "tzm"), N(chr, "chr"), N(zh, "zh"),
    N(hr, "hr"), N(cs, "cs"), N(da, "da"), N(nl, "nl"), N(en, "en"), N(et, "et"),
    N(fo, "fo"), N(fil, "fil"), N(fi, "fi"), N(fr, "fr"), N(ff, "ff"), N(gl, "gl"),
    N(ka, "ka"), N(de, "de"), N(el, "el"), N(gu, "gu"), N(ha, "ha"), N(haw, "haw"),
    N(he, "he"), N(hi, "hi"), N(hu, "hu"), N(ig, "ig"), N(smn, "smn"), N(id, "id"),
    N(iv, "iv"), N(ga, "ga"), N(it, "it"), N(ja, "ja"), N(kl, "kl"), N(kn, "kn"),
    N(kk, "kk"), N(km, "km"), N(rw, "rw"), N(kok, "kok"), N(ko, "ko"), N(ky, "ky"),
    N(lo, "lo"), N(lv, "lv"), N(lt, "lt"), N(dsb, "dsb"), N(lb, "lb"), N(mk, "mk"),
    N(ms, "ms"), N(ml, "ml"), N(mt, "mt"), N(mr, "mr"), N(mn, "mn"), N(ne, "ne"),
    N(se, "se"), N(nso, "nso"), N(nb, "nb"), N(nn, "nn"), N(or_, "or"), N(om, "om"),
    N(ps, "ps"), N(fa, "fa"), N(pl, "pl"), N(pt, "pt"), N(pa, "pa"), N(ro, "ro"),
    N(rm, "rm"), N(ru, "ru"), N(sah, "sah"), N(gd, "gd"), N(sr, "sr"), N(ii, "ii"),
    N(si, "si"), N(sk, "sk"), N(sl, "sl"), N(so, "so"), N(st, "st"), N(es, "es"),
    N(sw, "sw"), N(sv, "sv"), N(gsw, "gsw"), N(tg, "tg"), N(ta, "ta"), N(te, "te"),
    N(th, "th"), N(bo, "bo"), N(ti, "ti"), N(ts, "ts"), N(tn, "tn"), N(tr, "tr"),
    N(tk, "tk"), N(uk, "uk"), N(hsb, "hsb"), N(ur, "ur"), N(ug, "ug"), N(uz, "uz"),
    N(vi, "vi"), N(cy, "cy"), N(fy, "fy"), N(xh, "xh"), N(yo, "yo"), N(zu, "zu"),
}};
#undef N

}  // namespace

bool IsKnownLanguageCode(ISO2LeterCode code) {
  // The signed type matters: a negative number from data fails the first test, and the last
  // accepted value is 113 (zu).
  const auto n = static_cast<int32_t>(code);
  return n >= 0 && n < kISO2LeterCodeCount;
}

std::string LanguageCodeName(ISO2LeterCode code) {
  if (IsKnownLanguageCode(code)) return std::string(kNames[static_cast<size_t>(code)].name);
  // Out-of-table values come only from damaged data; the number keeps the log line readable.
  return std::to_string(static_cast<int32_t>(code));
}

// The text "noone" is a name too, so it returns the code noone, not an empty result.
std::optional<ISO2LeterCode> LanguageCodeFromName(std::string_view name) {
  for (const auto& entry : kNames)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

// The argument only selects the overload by type; the span views static data and stays valid.
std::span<const engine::JsonEnumName<ISO2LeterCode>> JsonEnumNames(ISO2LeterCode) { return kNames; }

}  // namespace game
