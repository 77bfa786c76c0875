/*
 * Translates colours in two steps: a file colour becomes the displayed hole colour, and that hole
 * colour becomes the tint of a nail. HoleColor matches on formatted text and NailColor on numeric
 * distance, and both hand back their input when nothing matches. The outputs of the first table
 * serve as inputs of the second, so a hole colour changed in one has to be changed in the other
 * too.
 */
#include "game/challenge/challenge_colors.h"

#include <array>
#include <string_view>
#include <utility>

#include "game/challenge/challenge_level_file.h"

namespace game {
namespace {

using engine::Color;

constexpr Color kCream{1, 0.972549f, 0.80784315f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0.42745098f, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kViolet{0.4627451f, 0.015686275f, 1, 1};
constexpr Color kGold{1, 0.92156863f, 0.015686275f, 1};

// Keys must be spelled exactly as ChallengeLevelFile::ColorKey prints them, with at most 7
// significant digits and no trailing zeros; "1.0_0_0_1" would never match. Several file colours
// may share one hole colour.
const std::array<std::pair<std::string_view, Color>, 34> kHoleTable = {{
    {"1_0.9215687_0.4705883_1", kCream},
    {"0.2941177_0.4470589_0.6588235_1", kCream},
    {"0.482353_0.2901961_0.7019608_1", kCream},
    {"1_0.9333334_0.5137255_1", kCream},
    {"0.3921569_0.3921569_0.3921569_1", kCream},
    {"0.3294118_0.2156863_0.2156863_1", kCream},
    {"0.9215687_0.1215686_0.1215686_1", kRed},
    {"0.7960785_0.2392157_0.2392157_1", kRed},
    {"0.7490196_0.1921569_0.2941177_1", kRed},
    {"0.9450981_0.3058824_0.3058824_1", kRed},
    {"0.7294118_0.1176471_0.1176471_1", kRed},
    {"0.7019608_0.2196079_0.1686275_1", kRed},
    {"0.7450981_0.1529412_0.1529412_1", kRed},
    {"0.7019608_0.7019608_0.7019608_1", kRed},
    {"0.2509804_0.1529412_0.0509804_1", kGreen},
    {"0.1058824_0.4352942_0.2470588_1", kGreen},
    {"1_0.5333334_0_1", kGreen},
    {"0.9882354_0.8392158_0.7176471_1", kGreen},
    {"0.7725491_0.8666667_1_1", kGreen},
    {"0.9725491_0.764706_0.2_1", kYellow},
    {"1_0.8666667_0_1", kYellow},
    {"0.8745099_0.7803922_0.1803922_1", kYellow},
    {"0.9137256_0.8588236_0.1098039_1", kYellow},
    {"0.7294118_0.1372549_0.4431373_1", Color{1, 0, 0.5176471f, 1}},
    {"0.2392157_0.2156863_0.2196079_1", Color{0.69411767f, 0.50980395f, 0.98039216f, 1}},
    {"0.9803922_1_0.6235294_1", kViolet},
    {"1_0.8156863_0.6352941_1", kViolet},
    {"0.7882354_0.7882354_0.7882354_1", Color{0.6117647f, 0.6117647f, 0.6117647f, 1}},
    {"1_0.8627452_0.09019608_1", kGold},
    {"0.9058824_0.7019608_0.03137255_1", kGold},
    {"0.7882354_1_1_1", Color{0, 1, 1, 1}},
    {"0.3686275_0.2470588_0.5607843_1", Color{0.48235294f, 0.17254902f, 0.98039216f, 1}},
    {"1_0.6392157_0.7019608_1", Color{1, 0.03137255f, 0.9764706f, 1}},
    {"0.08627451_0.02745098_0.1803922_1", Color{0.20392157f, 0.07058824f, 0.41568628f, 1}},
}};

// Left is the hole colour, right the nail tint. Hole colours without a row here, such as kGold,
// give a nail of exactly the hole's colour.
const std::array<std::pair<Color, Color>, 12> kNailTable = {{
    {Color{1, 0, 0, 1}, Color{1, 0.2f, 0.2f, 1}},
    {Color{0.9764706f, 1, 1, 1}, Color{0.8509804f, 0.8039216f, 0.8039216f, 1}},
    {Color{0.48235294f, 0.17254902f, 0.98039216f, 1}, Color{0.4392157f, 0.14117648f, 0.90588236f, 1}},
    {Color{0.20392157f, 0.07058824f, 0.41568628f, 1}, Color{0.25490198f, 0.13725491f, 0.44313726f, 1}},
    {Color{0, 1, 1, 1}, Color{0.32156864f, 0.99215686f, 0.99215686f, 1}},
    {Color{0, 1, 0.42745098f, 1}, Color{0.16078432f, 0.9137255f, 0.48235294f, 1}},
    {Color{1, 1, 0, 1}, Color{0.9607843f, 0.90588236f, 0.05882353f, 1}},
    {Color{0.4627451f, 0.015686275f, 1, 1}, Color{0.4862745f, 0.38039216f, 0.9254902f, 1}},
    {Color{1, 0, 0.5176471f, 1}, Color{0.9529412f, 0.07450981f, 0.5294118f, 1}},
    {Color{1, 0.03137255f, 0.9764706f, 1}, Color{1, 0.23921569f, 0.98039216f, 1}},
    {Color{1, 0.972549f, 0.80784315f, 1}, Color{0.98039216f, 0.95686275f, 0.8117647f, 1}},
    {Color{0.6117647f, 0.6117647f, 0.6117647f, 1}, Color{0.45882353f, 0.45882353f, 0.45882353f, 1}},
}};

// Alpha counts like the other channels, so two equal colours with different opacity are not a
// match. No root is taken, so limits compared with the result must be squared as well.
float SquaredDistance(Color x, Color y) {
  const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace

engine::Color ChallengeColors::HoleColor(const ColorWexo& file) {
  // For example r 1, g 0.8666667, b 0, a 1 gives "1_0.8666667_0_1", which is listed as kYellow.
  // NailColor then turns that (1, 1, 0, 1) into (0.9607843, 0.90588236, 0.05882353, 1).
  const std::string key = ChallengeLevelFile::ColorKey(file);
  for (const auto& [k, c] : kHoleTable)
    if (k == key) return c;
  return Color{file.r, file.g, file.b, file.a};
}

engine::Color ChallengeColors::NailColor(engine::Color hole) {
  // The limit is a distance of 0.00001, enough for float rounding only. Neighbouring 8-bit shades
  // differ by 1/255, about 0.0039, or 0.000015 squared, so they stay distinct.
  for (const auto& [in, out] : kNailTable)
    if (SquaredDistance(in, hole) < 1e-10f) return out;
  return hole;
}

}  // namespace game
