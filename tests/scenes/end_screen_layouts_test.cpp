// The end screens laid out in the real game scene: wallet counters clear of the level's header and of the card,
// and the battle-pass tickets landing clear of the bar's count.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/save_level_link.h"
#include "tests/scenes/open_game_scene.h"

namespace {

namespace fs = std::filesystem;

// An axis-aligned rectangle in world coordinates. The comparisons in Overlaps are strict, so boxes
// that share just an edge count as clear: one ending at x = 10 does not overlap one starting at x
// = 10.
struct Box {
  float xMin, yMin, xMax, yMax;
  bool Overlaps(const Box& o) const { return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax; }
  std::string Text() const {
    std::string s = "[";
    s += std::to_string(xMin) + ", " + std::to_string(yMin) + " .. " + std::to_string(xMax) + ", ";
    s += std::to_string(yMax) + "]";
    return s;
  }
};

// The object at a path of names below `from` (one name per level).
engine::Transform* At(engine::Transform* from, const std::vector<std::string>& path) {
  // The null check runs before each step, so a name missing midway ends the walk with nullptr. A
  // miss on the last name comes back as the nullptr Find gave. An empty path returns `from`
  // itself.
  for (const std::string& name : path) {
    if (!from) return nullptr;
    from = from->Find(name);
  }
  return from;
}

// Takes the smallest and largest x and y over the four world corners, so the box still encloses a
// turned or mirrored rectangle whatever order its corners come in. `t` must not be null, which is
// why callers assert on the result of At first.
Box BoxOf(engine::Transform* t) {
  engine::Vector2 c[4];
  engine::ui::RectTransform::Of(t->gameObject())->GetWorldCorners(c);
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const engine::Vector2& p : c) {
    b.xMin = std::min(b.xMin, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x);
    b.yMax = std::max(b.yMax, p.y);
  }
  return b;
}

class EndScreenLayoutsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use m_canvas
  // unchecked. TearDown still runs after such a failure.
  void SetUp() override {
    m_data = fs::temp_directory_path() / ("screwfall_end_layouts_" + std::to_string(getpid()));
    ASSERT_TRUE(scenes_test::OpenGameScene(m_data));
    engine::Loop::Advance(0.5);
    engine::Renderer::Capture();  // the canvases lay out as they draw
    for (engine::GameObject* root : engine::World::Instance().RootObjects())
      if (root->name() == "CanvasGamePlay") m_canvas = root->transform();
    ASSERT_NE(m_canvas, nullptr);
  }
  void TearDown() override {
    engine::World::Instance().Clear();
    engine::Renderer::Close();
    fs::remove_all(m_data);
  }
  engine::Transform* m_canvas = nullptr;
  fs::path m_data;
};

TEST_F(EndScreenLayoutsTest, WalletCountersSitClearOfTheHeaderAndTheCard) {
  // Each name is looked up directly under the canvas, not under the end screen, because these
  // belong to the level's own header.
  const std::vector<std::string> header = {"btn_setting",       "textLevel",         "TextLevel", "clock_plate",
                                           "btn_ticket_magic", "btn_ticket_silver", "textNotification"};
  struct Case {
    const char* screen;
    const char* counter;
  };
  for (Case c : {Case{"DefaultUI", "CoinsMain"}, Case{"RewardUI", "TicketsMain"}}) {
    SCOPED_TRACE(c.screen);
    engine::Transform* counter = At(m_canvas, {c.screen, c.counter});
    ASSERT_NE(counter, nullptr);
    const Box box = BoxOf(counter);
    for (const std::string& name : header) {
      engine::Transform* other = At(m_canvas, {name});
      // An object that was renamed or removed must stop the test here. Otherwise there would be no
      // box to compare the counter with.
      ASSERT_NE(other, nullptr) << name;
      EXPECT_FALSE(box.Overlaps(BoxOf(other))) << name << " " << BoxOf(other).Text() << " under " << box.Text();
    }
    // Builds two paths per screen, for example DefaultUI/panel and then DefaultUI/panel/header.
    // The card's header gets its own check because a child's rectangle can reach outside its
    // parent's.
    for (const std::vector<std::string>& part : {std::vector<std::string>{"panel"}, {"panel", "header"}}) {
      std::vector<std::string> path = {c.screen};
      path.insert(path.end(), part.begin(), part.end());
      engine::Transform* other = At(m_canvas, path);
      ASSERT_NE(other, nullptr) << part.back();
      EXPECT_FALSE(box.Overlaps(BoxOf(other))) << part.back() << " " << BoxOf(other).Text() << " under " << box.Text();
    }
  }
}

TEST_F(EndScreenLayoutsTest, PassTicketsLandAtTheBarsEndClearOfItsCount) {
  engine::Transform* landing = At(m_canvas, {"MassterPass", "magicPassBox", "target2"});
  engine::Transform* bar = At(m_canvas, {"MassterPass", "magicPassBox", "bar_frame"});
  ASSERT_NE(landing, nullptr);
  ASSERT_NE(bar, nullptr);
  engine::Transform* count = bar->Find("textPercent");
  ASSERT_NE(count, nullptr);
  const Box at = BoxOf(landing), frame = BoxOf(bar), text = BoxOf(count);
  EXPECT_FALSE(at.Overlaps(text)) << at.Text() << " over the count " << text.Text();
  // The landing is judged by its middle, so its size does not matter here. It must lie within a
  // tenth of the bar's width on either side of the right end: for a bar from x = 100 to 300,
  // between 280 and 320.
  const float middleX = (at.xMin + at.xMax) / 2, middleY = (at.yMin + at.yMax) / 2;
  EXPECT_GT(middleX, frame.xMax - (frame.xMax - frame.xMin) * 0.1f) << "at the bar's end " << frame.Text();
  EXPECT_LT(middleX, frame.xMax + (frame.xMax - frame.xMin) * 0.1f) << frame.Text();
  // Vertically the middle just has to fall between the bar's lower and upper edges.
  EXPECT_GT(middleY, frame.yMin);
  EXPECT_LT(middleY, frame.yMax);
}

}  // namespace
