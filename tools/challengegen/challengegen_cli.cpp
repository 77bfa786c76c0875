/*
 * Parses the command line into options and dispatches to one of three commands, each returning the
 * process exit code: 0 for success, 1 for failed work, 2 for wrong usage. Generating writes the
 * month and then checks the files it finds on disk, so it shares its closing report with the check
 * command. Previewing reads the day files back through the game's reader and draws each one to a
 * PNG, plus one sheet of the month. Messages go to the two streams passed in, not directly to the
 * console.
 */
#include "tools/challengegen/challengegen_cli.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/raster/canvas.h"
#include "tools/challengegen/challenge_generator.h"
#include "tools/challengegen/challenge_preview.h"
#include "tools/challengegen/challenge_validator.h"

namespace challengegen {
namespace {

namespace fs = std::filesystem;

// The output folder is optional so that a command can tell a missing --out from a given one; the
// seed always has a value.
struct Options {
  std::string command;
  std::vector<std::string> positional;
  std::optional<std::string> out;
  uint64_t seed = ChallengeGenerator::kDefaultSeed;
};

// Options may stand anywhere after the command, and a repeated one overrides the earlier value. On
// failure the message has already been written, so the caller only needs to return its exit code.
std::optional<Options> Parse(const std::vector<std::string>& args, std::ostream& err) {
  Options o;
  if (args.empty()) {
    err << ChallengegenCli::Usage();
    return std::nullopt;
  }
  o.command = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--out" || a == "--seed") {
      if (i + 1 >= args.size()) {
        err << "challengegen: " << a << " needs a value\n";
        return std::nullopt;
      }
      // Takes the next argument whatever it looks like and advances i, so the loop does not read
      // the value again as a positional.
      const std::string& v = args[++i];
      if (a == "--out") {
        o.out = v;
      } else {
        uint64_t seed = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
        // Both tests are needed: "12x" parses as 12 without an error but stops before the x, while
        // "-5" and numbers too large for 64 bits set the error code.
        if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
          err << "challengegen: --seed wants a non-negative whole number, not \"" << v << "\"\n";
          return std::nullopt;
        }
        o.seed = seed;
      }
    } else if (a.rfind("--", 0) == 0) {
      err << "challengegen: unknown option " << a << "\n" << ChallengegenCli::Usage();
      return std::nullopt;
    } else {
      o.positional.push_back(a);
    }
  }
  return o;
}

// Must stay in step with the base name that ChallengeValidator::CheckFolder searches for, or
// freshly written days would be reported missing.
std::string FileName(int day) { return "LevelHolderNew" + std::to_string(day) + ".txt"; }

bool WriteFile(const fs::path& path, const std::string& text, std::ostream& err) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  // Closing flushes the buffer, so a full disk shows up in the stream state tested next.
  f.close();
  if (!f) {
    err << "challengegen: cannot write " << path.string() << "\n";
    return false;
  }
  return true;
}

// Errors go to err and remarks to out. Any error gives exit code 1 and suppresses the summary;
// remarks alone still give 0.
int Report(const ChallengeReport& report, std::ostream& out, std::ostream& err) {
  int errors = 0;
  for (const auto& issue : report.issues) {
    (issue.error ? err : out) << issue.Text() << "\n";
    errors += issue.error;
  }
  if (errors) {
    err << "challengegen: " << errors << " problem(s) in " << report.holeCounts.size() << " file(s)\n";
    return 1;
  }
  int total = 0;
  for (const auto& [file, holes] : report.holeCounts) total += holes;
  out << "challengegen: " << report.holeCounts.size() << " day files ok, " << total << " holes, worst deal "
      << report.worstMoves << " moves\n";
  return 0;
}

int Generate(const Options& o, std::ostream& out, std::ostream& err) {
  if (!o.out || !o.positional.empty()) {
    err << "challengegen: generate wants --out DIR [--seed N]\n";
    return 2;
  }
  std::vector<ChallengeDay> month;
  try {
    // The whole month is built before the folder is touched, so a failure here leaves existing
    // files as they were.
    month = ChallengeGenerator::GenerateMonth(o.seed);
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
  const fs::path dir = *o.out;
  std::error_code ec;
  // A folder that already exists is not an error.
  fs::create_directories(dir, ec);
  if (ec) {
    err << "challengegen: cannot create " << dir.string() << " (" << ec.message() << ")\n";
    return 1;
  }
  out << "day  holes colours layout           scheme        spacing  colours\n";
  for (const auto& d : month) {
    // Stops at the first failed write; the days written before it stay in the folder.
    if (!WriteFile(dir / FileName(d.day), game::ChallengeLevelFile::Write(d.level), err)) return 1;
    std::string names;
    for (const auto& n : d.colourNames) names += (names.empty() ? "" : " ") + n;
    char line[200];
    // The fixed buffer holds only the aligned columns. The colour names vary in length and are
    // streamed after it, so they cannot be cut off.
    std::snprintf(line, sizeof line, "%3d  %5zu %7zu %-16s %-13s %5.2f    ", d.day, d.level.holes.size(),
                  d.level.colors.size(), (ChallengeShape::Name(d.kind) + "/" + std::to_string(d.variant)).c_str(),
                  ChallengeGenerator::SchemeName(d.scheme).c_str(), d.spacing);
    out << line << names << "\n";
  }
  out << "challengegen: wrote " << month.size() << " files to " << dir.string() << " (seed " << o.seed << ")\n";
  // The exit code comes from this check, so writing every file is not enough for success.
  return Report(ChallengeValidator::CheckFolder(dir), out, err);
}

int Check(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.positional.size() != 1) {
    err << "challengegen: check wants one folder\n";
    return 2;
  }
  return Report(ChallengeValidator::CheckFolder(o.positional[0]), out, err);
}

bool SavePng(const engine::Image& img, const fs::path& file, std::ostream& err) {
  // The surface borrows the image's pixels without copying, so the image must outlive it, and
  // freeing the surface leaves the pixels alone. SDL takes a non-const pointer, hence the cast.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.Data()), img.Width(), img.Height(), 32,
                                                      img.Pitch(), SDL_PIXELFORMAT_RGBA32);
  const bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  if (!ok) err << "challengegen: cannot write " << file.string() << "\n";
  return ok;
}

int Preview(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.positional.size() != 1 || !o.out) {
    err << "challengegen: preview wants DIR --out PNGDIR\n";
    return 2;
  }
  const fs::path dir = o.positional[0], png = *o.out;
  std::error_code ec;
  fs::create_directories(png, ec);
  int written = 0;
  engine::Canvas sheet;
  for (int day = 1; day <= ChallengeGenerator::kDays; ++day) {
    std::ifstream in(dir / FileName(day), std::ios::binary);
    // A day without a file is skipped and its cell on the sheet stays undrawn.
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    const auto level = game::ChallengeLevelFile::Read(text.str());
    // Adding the day gives each one its own seed, while the same --seed repeats the same set of
    // previews.
    const engine::Image img = ChallengePreview::Render(level, o.seed + static_cast<uint64_t>(day));
    if (!SavePng(img, png / ("day_" + std::to_string(day) + ".png"), err)) return 1;
    // The month on one sheet, eight days a row.
    const int tw = img.Width() / 3, th = img.Height() / 3, col = (day - 1) % 8, row = (day - 1) / 8;
    // Sized from the first preview drawn, with a 4 pixel gap around and between cells: 9 gaps
    // across 8 columns and 5 down 4 rows.
    if (sheet.Empty()) sheet = engine::Canvas(tw * 8 + 9 * 4, th * 4 + 5 * 4);
    sheet.DrawImage(img.Resized(tw, th), 4 + col * (tw + 4), 4 + row * (th + 4));
    ++written;
  }
  if (!sheet.Empty() && !SavePng(sheet.ToImage(false), png / "month.png", err)) return 1;
  out << "challengegen: " << written << " previews in " << png.string() << "\n";
  // A folder without any readable day file counts as failure.
  return written > 0 ? 0 : 1;
}

}  // namespace

std::string ChallengegenCli::Usage() {
  return "usage:\n"
         "  challengegen generate --out DIR [--seed N]   write LevelHolderNew1..31.txt and check them\n"
         "  challengegen check DIR                       check the day files in DIR\n"
         "  challengegen preview DIR --out PNGDIR [--seed N]  draw each day with one dealt set of nails\n";
}

int ChallengegenCli::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto o = Parse(args, err);
  if (!o) return 2;
  if (o->command == "generate") return Generate(*o, out, err);
  if (o->command == "check") return Check(*o, out, err);
  if (o->command == "preview") return Preview(*o, out, err);
  err << "challengegen: unknown command \"" << o->command << "\"\n" << Usage();
  return 2;
}

}  // namespace challengegen
