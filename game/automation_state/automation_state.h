#pragma once
// AutomationState: what the game reports about the scene and the stage in play (the automation "state" answer),
// declared once. The game fills and writes it; tools read it back by the same names.
//
// `Point` is how the reader holds a point; on the wire a point is [x, y]. The game uses std::array<double, 2>.
// A std::optional field is one a reader must do without: the game leaves it out when it has nothing to say (no
// stage clock, no body) or it is newer than answers a reader may still meet.
//
// Adding a field: declare the member and add one `v("name", member)` line to Fields() where it should appear in the
// answer; fill it in app/game_commands.cpp. A sometimes-present field is a std::optional; a list of things is a
// std::vector of a nested record declared the same way (its elements are named after the list, without the "s").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

template <class Point>
struct AutomationState {
  /// A board of the stage.
  struct Board {
    std::string kind;
    Point position{};
    /// Degrees, counter-clockwise.
    double rotation = 0;
    int layer = 0;
    bool destroyed = false;
    /// Hinges holding the board.
    int pinned = 0;
    /// Where the pins hold the board (world points): with the centre of mass, what decides how it hangs.
    std::optional<std::vector<Point>> anchors;
    /// Absent while the board has no body.
    std::optional<Point> centerOfMass;
    /// The collider's rim as one closed loop of world points (the joined outline of its convex pieces).
    std::optional<std::vector<Point>> outline;
    /// Inner loops of a ring-shaped board; absent when it has none.
    std::optional<std::vector<std::vector<Point>>> outlineHoles;

    template <class V>
    void Fields(V& v) {
      v("kind", kind);
      v("position", position);
      v("rotation", rotation);
      v("layer", layer);
      v("destroyed", destroyed);
      v("pinned", pinned);
      v("anchors", anchors);
      v("centerOfMass", centerOfMass);
      v("outline", outline);
      v("outlineHoles", outlineHoles);
    }
  };

  /// A hole of the backdrop.
  struct Hole {
    /// The position key the level text uses for this hole.
    std::string key;
    Point position{};
    bool hasNail = false;
    bool locked = false;
    bool adLocked = false;

    template <class V>
    void Fields(V& v) {
      v("key", key);
      v("position", position);
      v("hasNail", hasNail);
      v("locked", locked);
      v("adLocked", adLocked);
    }
  };

  /// A screw.
  struct Screw {
    std::string key;
    Point position{};
    /// Physics layer.
    std::optional<int> layer;
    bool selected = false;
    /// Absent reads as active.
    std::optional<bool> active;

    template <class V>
    void Fields(V& v) {
      v("key", key);
      v("position", position);
      v("layer", layer);
      v("selected", selected);
      v("active", active);
    }
  };

  /// A bomb of the stage: "Move" and "Timer" stand in the level, "Board" rides on a board.
  struct Bomb {
    std::string kind;
    Point position{};
    /// The number shown (moves or seconds left); absent on a board bomb.
    std::optional<int> count;
    /// Counting (a standing bomb) or able to go off (a board bomb, after its first half second).
    bool armed = false;
    bool exploded = false;
    /// A board bomb: index of its board in `boards`.
    std::optional<int> board;

    template <class V>
    void Fields(V& v) {
      v("kind", kind);
      v("position", position);
      v("count", count);
      v("armed", armed);
      v("exploded", exploded);
      v("board", board);
    }
  };

  /// The main camera: screen = (world - position) * pixelsPerUnit + half the screen.
  struct Camera {
    Point position{};
    double pixelsPerUnit = 0;

    template <class V>
    void Fields(V& v) {
      v("position", position);
      v("pixelsPerUnit", pixelsPerUnit);
    }
  };

  /// The player's three switches in the save.
  struct Switches {
    bool sound = true;
    bool music = true;
    bool vibrate = true;

    template <class V>
    void Fields(V& v) {
      v("sound", sound);
      v("music", music);
      v("vibrate", vibrate);
    }
  };

  /// The chosen skin of each kind, the skins owned, by index, and the kinds marked new (a skin gained, its tab
  /// on the skins page not looked at since): "screw", "board", "background".
  struct Skins {
    int screw = 0;
    int board = 0;
    int background = 0;
    std::vector<int> ownedScrews;
    std::vector<int> ownedBoards;
    std::vector<int> ownedBackgrounds;
    std::vector<std::string> newKinds;

    template <class V>
    void Fields(V& v) {
      v("screw", screw);
      v("board", board);
      v("background", background);
      v("ownedScrews", ownedScrews);
      v("ownedBoards", ownedBoards);
      v("ownedBackgrounds", ownedBackgrounds);
      v("newKinds", newKinds);
    }
  };

  /// The full-screen ad on screen.
  struct Ad {
    std::string kind;
    std::string placement;
    double secondsLeft = 0;
    bool closable = false;
    bool rewardEarned = false;

    template <class V>
    void Fields(V& v) {
      v("kind", kind);
      v("placement", placement);
      v("secondsLeft", secondsLeft);
      v("closable", closable);
      v("rewardEarned", rewardEarned);
    }
  };

  /// A booster of the bar: its name, the magic tickets its next use costs, whether it is offered now, uses this level.
  struct Booster {
    std::string name;
    int price = 1;
    bool enabled = false;
    int used = 0;

    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("price", price);
      v("enabled", enabled);
      v("used", used);
    }
  };

  /// The booster popup on screen: the booster ("holeStr" for an ad-locked hole) and its price in magic tickets.
  struct BoosterPopup {
    std::string name;
    int price = 1;

    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("price", price);
    }
  };


  /// The difficulty support of a difficult stage: "alert", "offer", "tickets" (the ticket popup over the offer),
  /// "closing"; the time level and strikes granted so far.
  struct Support {
    std::string phase;
    int timescale = 0;
    int thunderscale = 0;

    template <class V>
    void Fields(V& v) {
      v("phase", phase);
      v("timescale", timescale);
      v("thunderscale", thunderscale);
    }
  };

  /// The daily challenge's colour sort.
  struct ChallengeHole {
    Point position{};
    /// Colour id of the hole (the day file's) and the colour it is drawn in (r, g, b, a).
    int colour = 0;
    std::vector<double> color;
    bool hasNail = false;
    template <class V>
    void Fields(V& v) {
      v("position", position);
      v("colour", colour);
      v("color", color);
      v("hasNail", hasNail);
    }
  };
  struct ChallengeScrew {
    /// Index of the hole it sits in (in the holes' list).
    int hole = -1;
    int colour = 0;
    std::vector<double> color;
    bool lifted = false;
    template <class V>
    void Fields(V& v) {
      v("hole", hole);
      v("colour", colour);
      v("color", color);
      v("lifted", lifted);
    }
  };
  struct Challenge {
    /// Day of the month played.
    int day = 0;
    /// Index of the hole with no screw (-1 when nothing was dealt).
    int emptyHole = -1;
    /// Screws not in a hole of their colour, as the game counts them.
    int misplaced = 0;
    int moves = 0;
    bool won = false;
    bool timedOut = false;
    std::vector<ChallengeHole> holes;
    std::vector<ChallengeScrew> screws;
    template <class V>
    void Fields(V& v) {
      v("day", day);
      v("emptyHole", emptyHole);
      v("misplaced", misplaced);
      v("moves", moves);
      v("won", won);
      v("timedOut", timedOut);
      v("holes", holes);
      v("screws", screws);
    }
  };

  std::string scene;
  /// Unscaled seconds since start, and frames run.
  std::optional<double> time;
  std::optional<std::int64_t> frame;
  int level = 0;
  /// 0 easy, 1 difficult.
  int stage = 0;
  /// Whole seconds left on the stage clock; absent when the scene has no clock.
  std::optional<int> timer;
  std::optional<bool> paused;
  int wins = 0;
  int losses = 0;
  bool lost = false;
  int boardsGone = 0;
  /// Absent when the scene has no camera.
  std::optional<Camera> camera;
  std::vector<Board> boards;
  std::vector<Hole> holes;
  std::vector<Screw> screws;
  /// The stage's bombs, standing ones first, in file order.
  std::optional<std::vector<Bomb>> bombs;
  /// Names of the open panels.
  std::optional<std::vector<std::string>> panels;
  /// The popups showing, by name, in order of showing.
  std::optional<std::vector<std::string>> popups;
  /// The home strip's page (0 shop, 1 home, 2 skins); absent outside home.
  std::optional<int> homePage;
  /// The language texts are shown in.
  std::optional<std::string> language;
  std::optional<Switches> switches;
  std::optional<Skins> skins;
  /// Absent when no full-screen ad is up.
  std::optional<Ad> ad;
  /// The banners on screen.
  std::optional<std::vector<std::string>> banners;
  /// The ad consent card is up.
  std::optional<bool> adConsent;
  /// Sprites drawn in the last frame.
  std::optional<int> drawn;
  /// The booster bar, in its order (the game scene only).
  std::optional<std::vector<Booster>> boosters;
  /// Absent when the booster popup is closed.
  std::optional<BoosterPopup> boosterPopup;
  /// The ticket popup's page (1 magic, 2 silver, 3 coins); absent when it is closed.
  std::optional<int> ticketPopup;
  /// Absent while no support sequence runs.
  std::optional<Support> support;
  /// Present in the challenge scene.
  std::optional<Challenge> challenge;

  /// The wallet's counted currencies.
  struct Wallet {
    int coin = 0;
    int magic = 0;
    int silver = 0;
    template <class V>
    void Fields(V& v) {
      v("coin", coin);
      v("magic", magic);
      v("silver", silver);
    }
  };
  /// One VIP kind that runs now.
  struct Vip {
    std::string kind;
    int remainDay = 0;
    bool canClaim = false;
    template <class V>
    void Fields(V& v) {
      v("kind", kind);
      v("remainDay", remainDay);
      v("canClaim", canClaim);
    }
  };
  /// The local test store's purchase sheet on screen.
  struct Sheet {
    std::string product;
    std::string price;
    template <class V>
    void Fields(V& v) {
      v("product", product);
      v("price", price);
    }
  };
  std::optional<Wallet> wallet;
  /// Ads removed (a remove-ads product or a running VIP kind).
  std::optional<bool> noAds;
  std::optional<std::vector<Vip>> vip;
  std::optional<Sheet> purchaseSheet;

  template <class V>
  void Fields(V& v) {
    v("scene", scene);
    v("time", time);
    v("frame", frame);
    v("level", level);
    v("stage", stage);
    v("timer", timer);
    v("paused", paused);
    v("wins", wins);
    v("losses", losses);
    v("lost", lost);
    v("boardsGone", boardsGone);
    v("camera", camera);
    v("boards", boards);
    v("holes", holes);
    v("screws", screws);
    v("bombs", bombs);
    v("panels", panels);
    v("popups", popups);
    v("homePage", homePage);
    v("language", language);
    v("switches", switches);
    v("skins", skins);
    v("ad", ad);
    v("banners", banners);
    v("adConsent", adConsent);
    v("drawn", drawn);
    v("boosters", boosters);
    v("boosterPopup", boosterPopup);
    v("ticketPopup", ticketPopup);
    v("support", support);
    v("wallet", wallet);
    v("noAds", noAds);
    v("vip", vip);
    v("purchaseSheet", purchaseSheet);
    v("challenge", challenge);
  }
};

}  // namespace game
