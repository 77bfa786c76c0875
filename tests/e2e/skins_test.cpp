// Skins through the real binary: skins won through the wallet, chosen on the skins page (a locked one cannot be),
// kept over a restart, and drawn by the game scene — probe pixels of the level differ from the default skins'.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;
using engine::Json;

constexpr double kPastLoading = 6.5;
const std::string kFixture = std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/e2e/fixtures/one_move_easy.txt";

Json Cmd(AppSession& app, const Json& command) {
  Json a = app.SendJson(command);
  EXPECT_TRUE(a.is_object() && a.value("ok", false)) << command.dump() << " -> " << a.dump();
  return a;
}
void Step(AppSession& app, double seconds) { Cmd(app, {{"cmd", "step"}, {"seconds", seconds}}); }
void Press(AppSession& app, const std::string& name, double settle = 0.6) {
  Cmd(app, {{"cmd", "press"}, {"name", name}});
  Step(app, settle);
}
Json Skins(AppSession& app) { return Cmd(app, {{"cmd", "state"}})["state"]["skins"]; }

struct Probe {
  const char* what;
  double x, y;  // world point
};

// Colours at world points of the fixture level: a screw head, a free hole's rim, the open background.
std::vector<std::array<int, 3>> ProbeLevel(AppSession& app, const std::vector<Probe>& probes) {
  Json s = Cmd(app, {{"cmd", "load_file"}, {"path", kFixture}})["state"];
  Step(app, 1.0);
  s = Cmd(app, {{"cmd", "state"}})["state"];
  const double k = s["camera"]["pixelsPerUnit"].get<double>();
  const double cx = s["camera"]["position"][0].get<double>(), cy = s["camera"]["position"][1].get<double>();
  std::vector<std::array<int, 3>> out;
  for (const Probe& p : probes) {
    Json a = Cmd(app, {{"cmd", "pixel"}, {"x", (p.x - cx) * k + 270}, {"y", (p.y - cy) * k + 480}});
    out.push_back({a["rgb"][0].get<int>(), a["rgb"][1].get<int>(), a["rgb"][2].get<int>()});
  }
  return out;
}

TEST(SkinsE2E, WonSkinsAreChosenKeptOverARestartAndDrawTheLevel) {
  TempDir fresh, dressed;
  for (const TempDir* dir : {&fresh, &dressed}) {
    AppSession app(dir->path());
    Step(app, kPastLoading);
    EXPECT_EQ(app.Quit(), 0);
  }
  {
    AppSession app(dressed.path());
    Step(app, kPastLoading);
    Press(app, "btn_close");  // entering home offers a VIP pass
    // A skin won with no counter on screen is unlocked at once and announced.
    Cmd(app, {{"cmd", "grant"}, {"item", "SCREW_ID"}, {"value", 3}});
    Step(app, 0.5);
    Json popups = Cmd(app, {{"cmd", "state"}})["state"]["popups"];
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], "POPUP_NEW_SKIN");
    Press(app, "btn_new_skin_ok");
    Cmd(app, {{"cmd", "grant"}, {"item", "BOARD_ID"}, {"value", 6}});
    Cmd(app, {{"cmd", "grant"}, {"item", "BACKGROUND_ID"}, {"value", 7}});
    Step(app, 0.5);
    Press(app, "btn_new_skin_ok");
    // Each kind won is marked new until its tab on the skins page is looked at.
    EXPECT_EQ(Skins(app)["newKinds"], Json::array({"screw", "board", "background"}));
    Press(app, "tab_skins");
    EXPECT_EQ(Skins(app)["newKinds"], Json::array({"board", "background"})) << "the screws tab shows first";
    Press(app, "skin_screw_5");  // locked: nothing
    EXPECT_EQ(Skins(app)["screw"], 0);
    Press(app, "skin_screw_3");
    Press(app, "tab_skin_boards");
    EXPECT_EQ(Skins(app)["newKinds"], Json::array({"background"}));
    Press(app, "skin_board_6");
    Press(app, "tab_skin_backgrounds");
    Press(app, "skin_background_7");
    Json skins = Skins(app);
    EXPECT_EQ(skins["newKinds"], Json::array());
    EXPECT_EQ(skins["screw"], 3);
    EXPECT_EQ(skins["board"], 6);
    EXPECT_EQ(skins["background"], 7);
    EXPECT_EQ(app.Quit(), 0);
  }
  // The fixture's first screw, a free hole, and the open background low on the screen.
  std::vector<Probe> probes;
  {
    AppSession app(fresh.path());
    Json s = Cmd(app, {{"cmd", "load_file"}, {"path", kFixture}})["state"];
    ASSERT_FALSE(s["screws"].empty());
    const Json& screw = s["screws"][0];
    // On the head's face, beside its slot.
    probes.push_back({"screw head", screw["position"][0].get<double>() + 0.09, screw["position"][1].get<double>() - 0.09});
    for (const Json& h : s["holes"])
      if (!h["hasNail"].get<bool>()) {
        // On the rim, between the bore and the edge.
        probes.push_back({"hole rim", h["position"][0].get<double>() + 0.27, h["position"][1].get<double>()});
        break;
      }
    probes.push_back({"background", -3.0, -3.3});
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(app.Quit(), 0);
  }
  std::vector<std::array<int, 3>> plain, worn;
  {
    AppSession app(fresh.path());
    plain = ProbeLevel(app, probes);
    EXPECT_EQ(app.Quit(), 0);
  }
  {
    AppSession app(dressed.path());
    Step(app, kPastLoading);
    Json skins = Skins(app);
    EXPECT_EQ(skins["screw"], 3) << "kept over the restart";
    EXPECT_EQ(skins["board"], 6);
    EXPECT_EQ(skins["background"], 7);
    worn = ProbeLevel(app, probes);
    EXPECT_EQ(app.Quit(), 0);
  }
  for (size_t i = 0; i < probes.size(); ++i) {
    const int d = std::abs(plain[i][0] - worn[i][0]) + std::abs(plain[i][1] - worn[i][1]) +
                  std::abs(plain[i][2] - worn[i][2]);
    EXPECT_GT(d, 60) << probes[i].what << ": the chosen skin should change the picture";
  }
}

}  // namespace
