/*
 * Turns moves into text and back. A list is cut at its commas, each item at its first arrow, and
 * both ends must then read as hole ids. One bad item fails the whole list, and no number is
 * checked against a stage.
 */
#include "tools/levelgen/stage_move.h"

#include <charconv>

namespace levelgen {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The number must run to the end of the trimmed text: "h12" gives 12, while "h1x", "h-1" and a
// value too big for int give nullopt.
std::optional<int> HoleId(std::string_view s) {
  s = Trim(s);
  if (s.size() < 2 || s[0] != 'h') return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}
}  // namespace

std::string StageMove::ToText() const {
  std::string s = "h";
  s += std::to_string(from);
  s += " -> h";
  s += std::to_string(to);
  return s;
}

std::optional<StageMove> StageMove::Parse(std::string_view text) {
  size_t arrow = text.find("->");
  if (arrow == std::string_view::npos) return std::nullopt;
  auto a = HoleId(text.substr(0, arrow));
  auto b = HoleId(text.substr(arrow + 2));
  if (!a || !b || *a == *b) return std::nullopt;
  return StageMove{*a, *b};
}

std::string StageMove::ListText(const std::vector<StageMove>& moves) {
  std::string out;
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i) out += ", ";
    out += moves[i].ToText();
  }
  return out;
}

std::optional<std::vector<StageMove>> StageMove::ParseList(std::string_view text) {
  std::vector<StageMove> out;
  // Blank text is an empty list, but a trailing comma leaves an empty last item, which Parse
  // refuses.
  if (Trim(text).empty()) return out;
  while (true) {
    size_t comma = text.find(',');
    auto move = Parse(text.substr(0, comma));
    if (!move) return std::nullopt;
    out.push_back(*move);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace levelgen
