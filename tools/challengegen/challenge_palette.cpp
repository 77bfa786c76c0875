/*
 * Maps a level file's colour to the hole colour and nail tint the player sees, using two fixed
 * tables. A file colour is turned into its key text and looked up by exact match, and the family
 * it lands in supplies the hole colour; a hole colour is matched numerically against the nail
 * table. Both lookups fall back to the colour they were given. The tables are built on first use,
 * and building the families reads the nail table.
 */
#include "tools/challengegen/challenge_palette.h"

#include <charconv>
#include <cmath>

#include "game/challenge/challenge_level_file.h"

namespace challengegen {
namespace {

using game::ColorWexo;

// The nail tint of each hole colour; hole colours not listed tint their nails with themselves.
const std::vector<std::pair<ColorWexo, ColorWexo>>& NailTable() {
  static const std::vector<std::pair<ColorWexo, ColorWexo>> table{
      {{1, 0, 0, 1}, {1, 0.2f, 0.2f, 1}},
      {{0.9764706f, 1, 1, 1}, {0.8509804f, 0.8039216f, 0.8039216f, 1}},
      {{0.48235294f, 0.17254902f, 0.98039216f, 1}, {0.4392157f, 0.14117648f, 0.90588236f, 1}},
      {{0.20392157f, 0.07058824f, 0.41568628f, 1}, {0.25490198f, 0.13725491f, 0.44313726f, 1}},
      {{0, 1, 1, 1}, {0.32156864f, 0.99215686f, 0.99215686f, 1}},
      {{0, 1, 0.42745098f, 1}, {0.16078432f, 0.9137255f, 0.48235294f, 1}},
      {{1, 1, 0, 1}, {0.9607843f, 0.90588236f, 0.05882353f, 1}},
      {{0.4627451f, 0.015686275f, 1, 1}, {0.4862745f, 0.38039216f, 0.9254902f, 1}},
      {{1, 0, 0.5176471f, 1}, {0.9529412f, 0.07450981f, 0.5294118f, 1}},
      {{1, 0.03137255f, 0.9764706f, 1}, {1, 0.23921569f, 0.98039216f, 1}},
      {{1, 0.972549f, 0.80784315f, 1}, {0.98039216f, 0.95686275f, 0.8117647f, 1}},
      {{0.6117647f, 0.6117647f, 0.6117647f, 1}, {0.45882353f, 0.45882353f, 0.45882353f, 1}},
  };
  return table;
}

// Compares squared distance, so 1e-10 means a distance of 0.00001. That absorbs float rounding yet
// keeps neighbouring 8-bit shades apart: one step of 1/255 in one channel already gives about
// 0.000015.
bool SameColour(const ColorWexo& a, const ColorWexo& b) {
  const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10;
}

// List order matters, since FamilyOfKey hands out positions in this list. Keys are compared
// character by character, so they need exactly the digits ColorKey writes.
std::vector<HoleColourFamily> BuildFamilies() {
  std::vector<HoleColourFamily> f{
      {"cream", {1, 0.972549f, 0.80784315f, 1}, {}, {"1_0.9215687_0.4705883_1", "0.2941177_0.4470589_0.6588235_1",
        "0.482353_0.2901961_0.7019608_1", "1_0.9333334_0.5137255_1", "0.3921569_0.3921569_0.3921569_1",
        "0.3294118_0.2156863_0.2156863_1"}},
      {"red", {1, 0, 0, 1}, {}, {"0.9215687_0.1215686_0.1215686_1", "0.7960785_0.2392157_0.2392157_1",
        "0.7490196_0.1921569_0.2941177_1", "0.9450981_0.3058824_0.3058824_1", "0.7294118_0.1176471_0.1176471_1",
        "0.7019608_0.2196079_0.1686275_1", "0.7450981_0.1529412_0.1529412_1", "0.7019608_0.7019608_0.7019608_1"}},
      {"green", {0, 1, 0.42745098f, 1}, {}, {"0.2509804_0.1529412_0.0509804_1", "0.1058824_0.4352942_0.2470588_1",
        "1_0.5333334_0_1", "0.9882354_0.8392158_0.7176471_1", "0.7725491_0.8666667_1_1"}},
      {"yellow", {1, 1, 0, 1}, {}, {"0.9725491_0.764706_0.2_1", "1_0.8666667_0_1", "0.8745099_0.7803922_0.1803922_1",
        "0.9137256_0.8588236_0.1098039_1"}},
      {"pink", {1, 0, 0.5176471f, 1}, {}, {"0.7294118_0.1372549_0.4431373_1"}},
      {"lavender", {0.69411767f, 0.50980395f, 0.98039216f, 1}, {}, {"0.2392157_0.2156863_0.2196079_1"}},
      {"violet", {0.4627451f, 0.015686275f, 1, 1}, {}, {"0.9803922_1_0.6235294_1", "1_0.8156863_0.6352941_1"}},
      {"grey", {0.6117647f, 0.6117647f, 0.6117647f, 1}, {}, {"0.7882354_0.7882354_0.7882354_1"}},
      {"gold", {1, 0.92156863f, 0.015686275f, 1}, {}, {"1_0.8627452_0.09019608_1", "0.9058824_0.7019608_0.03137255_1"}},
      {"cyan", {0, 1, 1, 1}, {}, {"0.7882354_1_1_1"}},
      {"purple", {0.48235294f, 0.17254902f, 0.98039216f, 1}, {}, {"0.3686275_0.2470588_0.5607843_1"}},
      {"magenta", {1, 0.03137255f, 0.9764706f, 1}, {}, {"1_0.6392157_0.7019608_1"}},
      {"indigo", {0.20392157f, 0.07058824f, 0.41568628f, 1}, {}, {"0.08627451_0.02745098_0.1803922_1"}},
  };
  // Fills the nail slot left blank above. Lavender and gold have no row in the nail table and keep
  // their hole colour. NailColour must not call Families(), whose static is still being
  // initialised here.
  for (auto& family : f) family.nail = ChallengePalette::NailColour(family.hole);
  return f;
}

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

void Lab(const ColorWexo& c, double out[3]) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  // The divisors are the D65 white point. Y needs none, as its weights add up to 1, so white comes
  // out at L 100.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  // The cube root is infinitely steep at zero, so small ratios take a straight line. Black gives
  // 16/116, hence L = 116 * 16/116 - 16 = 0.
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  out[0] = 116 * f(y) - 16;
  out[1] = 500 * (f(x) - f(y));
  out[2] = 200 * (f(y) - f(z));
}

}  // namespace

const std::vector<HoleColourFamily>& ChallengePalette::Families() {
  static const std::vector<HoleColourFamily> families = BuildFamilies();
  return families;
}

std::optional<int> ChallengePalette::FamilyOfKey(std::string_view fileKey) {
  const auto& f = Families();
  for (size_t i = 0; i < f.size(); ++i)
    for (const auto& k : f[i].fileKeys)
      if (k == fileKey) return static_cast<int>(i);
  return std::nullopt;
}

game::ColorWexo ChallengePalette::HoleColour(const game::ColorWexo& fileColour) {
  if (auto family = FamilyOfKey(game::ChallengeLevelFile::ColorKey(fileColour))) return Families()[*family].hole;
  return fileColour;
}

// Expects a hole colour, not a file colour. Red 1, 0, 0 gives 1, 0.2, 0.2.
game::ColorWexo ChallengePalette::NailColour(const game::ColorWexo& holeColour) {
  for (const auto& [in, out] : NailTable())
    if (SameColour(in, holeColour)) return out;
  return holeColour;
}

game::ColorWexo ChallengePalette::ParseKey(std::string_view fileKey) {
  // Components that are absent or do not parse stay 0, alpha included, because from_chars leaves
  // its output untouched on failure.
  float v[4] = {0, 0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 4 && start <= fileKey.size(); ++i) {
    size_t end = fileKey.find('_', start);
    if (end == std::string_view::npos) end = fileKey.size();
    std::from_chars(fileKey.data() + start, fileKey.data() + end, v[i]);
    // Steps over the underscore. After the last component this lands one past the text length,
    // which ends the loop.
    start = end + 1;
  }
  return {v[0], v[1], v[2], v[3]};
}

double ChallengePalette::DeltaE(const game::ColorWexo& a, const game::ColorWexo& b) {
  double la[3], lb[3];
  Lab(a, la);
  Lab(b, lb);
  return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                   (la[2] - lb[2]) * (la[2] - lb[2]));
}

}  // namespace challengegen
