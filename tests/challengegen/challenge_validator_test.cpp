/*
 * Feeds the validator day texts held in memory and looks for expected wording in the issues it
 * reports. The texts are joined from a shared colour table and single hole entries, so that a case
 * shows just the part that is broken. Issues are either errors, which fail a day, or notes, which
 * do not, and the tests keep the two apart. The last two tests leave the text behind: one checks a
 * level built in code, the other the constants of the play area.
 */
#include "tools/challengegen/challenge_validator.h"

#include <gtest/gtest.h>

#include "tools/challengegen/challenge_frame.h"

namespace challengegen {
namespace {

// Red and yellow, four holes in a row.
const std::string kColours =
    R"({"colors":[{ "r":0.9215687,"g":0.1215686,"b":0.1215686,"a":1},{ "r":1,"g":0.8666667,"b":0,"a":1}]}%%)";
// Built from kColours, which must stay above it: globals in one source file are initialised in the
// order they are written.
const std::string kGood = kColours +
                          R"({"pos":{"x":-3,"y":0,"z":0},"id":0}||{"pos":{"x":-1,"y":0,"z":0},"id":1}||)"
                          R"({"pos":{"x":1,"y":0,"z":0},"id":1}||{"pos":{"x":3,"y":0,"z":0},"id":0})";

ChallengeReport Check(const std::string& text) {
  ChallengeReport r;
  ChallengeValidator::CheckText(text, "LevelHolderNew9.txt", r);
  return r;
}

// Notes are left out, so an expected error cannot be matched by a note with similar wording.
std::string Errors(const ChallengeReport& r) {
  std::string s;
  for (const auto& i : r.issues)
    if (i.error) s += i.Text() + "\n";
  return s;
}

TEST(ChallengeValidator, AGoodDayPasses) {
  const auto r = Check(kGood);
  EXPECT_TRUE(r.Ok()) << Errors(r);
  ASSERT_EQ(r.holeCounts.size(), 1u);
  EXPECT_EQ(r.holeCounts[0].second, 4);
  // Shows that the validator also estimated the play of the day, not only its format.
  EXPECT_GT(r.worstMoves, 0);
  // A trailing "||" reads the same.
  EXPECT_TRUE(Check(kGood + "||").Ok());
}

TEST(ChallengeValidator, BrokenDaysAreReportedByFileAndEntry) {
  struct Case {
    std::string text;
    std::string expected;  // part of an error line
  };
  // These two holes are 6 apart and use both colours, so together they bring no spacing or
  // unused-colour issue of their own into the cases below.
  const std::string hole0 = R"({"pos":{"x":-3,"y":0,"z":0},"id":0})";
  const std::string hole1 = R"({"pos":{"x":3,"y":0,"z":0},"id":1})";
  // The expected text is only a part of the error line, so a row may raise further issues without
  // failing. The spacing row puts (-2.5, 0.2) beside (-3, 0): the root of 0.25 + 0.04 is 0.539. In
  // the play area rows, x = 8.2 and y = 14 are still inside the camera's view of 8.435 by about
  // 15, but beyond the narrower area allowed for hole centres.
  const Case cases[] = {
      {"", "LevelHolderNew9.txt: the file is empty"},
      {kColours, "LevelHolderNew9.txt: no holes after the \"%%\""},
      {kColours + hole0, "has 1 hole(s)"},
      {kColours + hole0 + "||{\"pos\":{\"x\":1,\"y\":0,\"z\":0},\"id\":7}", "LevelHolderNew9.txt: hole 1: colour id 7 is outside"},
      {kColours + hole0 + "||{\"pos\":{\"x\":1,\"y\":0,\"z\":0},\"id\":-1}", "hole 1: colour id -1 is outside"},
      {kColours + hole0 + "||{\"pos\":{\"x\":1,\"y\":0,\"z\":0}}", "LevelHolderNew9.txt: hole 1: missing \"id\""},
      {kColours + hole0 + "||{\"pos\":{\"x\":1,\"z\":0},\"id\":1}", "hole 1: missing \"pos.y\""},
      {kColours + hole0 + "||{\"pos\":{\"x\":1,\"y\":0,\"z\":0},\"id\":1.5}", "hole 1: \"id\" is not an integer"},
      {kColours + hole0 + "||{\"pos\":{\"x\":1,\"y\":0,\"z\":0},\"id\":1", "LevelHolderNew9.txt: hole 1: not valid JSON"},
      {kColours + hole0 + "||" + hole1 + "||{\"pos\":{\"x\":-2.5,\"y\":0.2,\"z\":0},\"id\":1}", "hole 0: is 0.539 from hole 2"},
      {kColours + hole0 + "||{\"pos\":{\"x\":8.2,\"y\":0,\"z\":0},\"id\":1}", "hole 1: at (8.2, 0) lies outside the play area"},
      {kColours + hole0 + "||{\"pos\":{\"x\":1,\"y\":14,\"z\":0},\"id\":1}", "lies outside the play area"},
      {R"({"colors":[{ "r":0.5,"g":0.5,"b":0.5,"a":1},{ "r":1,"g":0.8666667,"b":0,"a":1}]}%%)" + hole0 + "||" + hole1,
       "LevelHolderNew9.txt: colour 0: \"0.5_0.5_0.5_1\" is not a colour of the hole colour table"},
      // Yellow and gold: the game tells them apart by id, the player cannot by eye.
      {R"({"colors":[{ "r":1,"g":0.8627452,"b":0.09019608,"a":1},{ "r":1,"g":0.8666667,"b":0,"a":1}]}%%)" + hole0 + "||" +
           hole1,
       "colour 0: looks like colour 1"},
      // Two reds from different file colours are the same red hole.
      {R"({"colors":[{ "r":0.9215687,"g":0.1215686,"b":0.1215686,"a":1},{ "r":0.7294118,"g":0.1176471,"b":0.1176471,"a":1}]}%%)" +
           hole0 + "||" + hole1,
       "colour 0: looks like colour 1 (hole difference 0"},
      {"{\"colours\":[]}%%" + hole0, "colour table: expected {\"colors\":[...]}"},
      {"{\"colors\":[{\"r\":1}]}%%" + hole0, "colour 0: missing \"g\""},
      {"not json%%" + hole0, "colour table: not valid JSON"},
      {"{\"colors\":[]}", "no \"%%\" between the colour table and the holes"},
  };
  for (const auto& c : cases) {
    const auto r = Check(c.text);
    EXPECT_FALSE(r.Ok()) << c.text;
    EXPECT_NE(Errors(r).find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in:\n" << Errors(r);
  }
}

TEST(ChallengeValidator, HolesAfterASkippedEntryKeepTheirFileNumbers) {
  // Four entries, of which the second cannot be read. The last hole is therefore third in the
  // level the game reads, index 2, but must be reported as hole 3, its place in the file, or
  // whoever edits the file would look at the wrong entry.
  const auto r = Check(kColours + R"({"pos":{"x":-3,"y":0,"z":0},"id":0}||{oops}||{"pos":{"x":0,"y":0,"z":0},"id":1}||)"
                                  R"({"pos":{"x":3,"y":0,"z":0},"id":5})");
  const std::string e = Errors(r);
  EXPECT_NE(e.find("LevelHolderNew9.txt: hole 1: not valid JSON"), std::string::npos) << e;
  EXPECT_NE(e.find("LevelHolderNew9.txt: the game reads 3 of the 4 hole entries"), std::string::npos) << e;
  EXPECT_NE(e.find("LevelHolderNew9.txt: hole 3: colour id 5 is outside"), std::string::npos) << e;
}

TEST(ChallengeValidator, UnusedColourAndZOffsetAreNotesNotErrors) {
  const std::string text = R"({"colors":[{ "r":0.9215687,"g":0.1215686,"b":0.1215686,"a":1},{ "r":1,"g":0.8666667,"b":0,"a":1},)"
                           R"({ "r":0.7882354,"g":1,"b":1,"a":1}]}%%)"
                           R"({"pos":{"x":-3,"y":0,"z":0.5},"id":0}||{"pos":{"x":-1,"y":0,"z":0},"id":1}||)"
                           R"({"pos":{"x":1,"y":0,"z":0},"id":1}||{"pos":{"x":3,"y":0,"z":0},"id":0})";
  const auto r = Check(text);
  EXPECT_TRUE(r.Ok()) << Errors(r);
  std::string notes;
  // Takes every issue, since Errors would drop the very notes wanted here.
  for (const auto& i : r.issues) notes += i.Text() + "\n";
  EXPECT_NE(notes.find("colour 2: note: no hole uses it"), std::string::npos) << notes;
  EXPECT_NE(notes.find("hole 0: note: z is 0.5"), std::string::npos) << notes;
}

TEST(ChallengeValidator, TooManyHolesForFiveMinutes) {
  // 200 holes of five colours on a tight lattice: the sort needs far more moves than the round allows.
  game::ChallengeLevel level = game::ChallengeLevelFile::Read(kGood);
  level.holes.clear();
  // Eleven holes to a row, 1.3 apart, so x runs from -7 to 6. The last one, i = 199, is in row 199
  // / 11 = 18 at y = -12 + 23.4 = 11.4. The ids alternate between the table's two colours.
  for (int i = 0; i < 200; ++i) level.holes.push_back({{-7 + 1.3f * (i % 11), -12 + 1.3f * (i / 11), 0}, i % 2});
  ChallengeReport r;
  ChallengeValidator::CheckLevel(level, "big.txt", r);
  EXPECT_NE(Errors(r).find("big.txt: the worst deal needs"), std::string::npos) << Errors(r);
}

TEST(ChallengeValidator, PlayAreaIsTheCameraViewLessTheBands) {
  // 9:16 portrait: the camera shows 8.435 either side and about 15 above and below the centre.
  EXPECT_NEAR(ChallengeOrthographicSize(1080, 1920), 14.9956f, 1e-3f);
  // The constant has to agree with the size computed for a 1080 by 1920 screen; a change to one
  // without the other shows up here.
  EXPECT_NEAR(ChallengeFrame::kHalfHeight, 14.9956f, 1e-3f);
  // The limits apply to hole centres, so the radius is added to see that the whole disc stays in
  // view. kMinY is the lower limit, which is why the radius is subtracted there.
  EXPECT_LT(ChallengeFrame::kMaxX + ChallengeFrame::kHoleRadius, ChallengeFrame::kHalfWidth);
  EXPECT_LT(ChallengeFrame::kMaxY + ChallengeFrame::kHoleRadius, ChallengeFrame::kHalfHeight);
  EXPECT_GT(ChallengeFrame::kMinY - ChallengeFrame::kHoleRadius, -ChallengeFrame::kHalfHeight);
}

}  // namespace
}  // namespace challengegen
