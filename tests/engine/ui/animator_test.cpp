/*
 * Checks keyframed UI animation from clip data to the pose on screen. Clips are built in code,
 * handed to an animator with AddClip and started by name; running frames then advances them, and
 * the tests read position, scale, rotation and colour back from the animated objects. Position
 * keys are offsets from the rest pose and colour keys are factors on the rest colour, so expected
 * values depend on how each panel was set up. The last test samples key lists directly, without a
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Image = engine::ui::Image;

class AnimatorTest : public uitest::UiTest {};

// The empty track path addresses the animator's own object, and "Body/Lid" a grandchild below it.
// The lid's first rotation key is at 0.25 s, so for the first half of the clip that track has only
// its first value to give.
AnimationClip MoveIn() {
  AnimationClip c;
  c.name = "move in";
  AnimationTrack& root = c.Track();
  root.position = {{0, {0, -300, 0}}, {0.5f, {0, 0, 0}, KeyEase::Linear}};
  root.scale = {{0, {0.5f, 0.5f, 1}}, {0.5f, {1, 1, 1}}};
  AnimationTrack& lid = c.Track("Body/Lid");
  lid.rotation = {{0.25f, 0}, {0.5f, 45}};  // unordered input gets sorted
  lid.color = {{0, Color{1, 1, 1, 0}}, {0.5f, Color{1, 0.5f, 0.5f, 1}}};
  return c;
}

TEST_F(AnimatorTest, AOneShotClipEndsExactlyOnItsLastKeysAndCallsBackOnce) {
  Image* panel = Panel("popup", nullptr, {0.5f, 0.5f}, {0, 100}, {200, 200}, Color::White());
  // The names Body and Lid and their nesting must match the clip's track path, which starts below
  // the animator's object and so leaves out "popup".
  Image* body = Panel("Body", panel->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100}, Color::White());
  Image* lid = Panel("Lid", body->transform(), {0.5f, 0.5f}, {0, 40}, {100, 20}, Color{0.8f, 0.8f, 0.8f, 1});
  auto* anim = panel->gameObject()->AddComponent<Animator>();
  AnimationClip clip = MoveIn();
  // Puts the 45 degree key ahead of the 0 degree one, so the rotation checks below run on keys
  // that are out of time order. Index 1 is the lid, the second track MoveIn adds.
  std::swap(clip.tracks[1].rotation[0], clip.tracks[1].rotation[1]);
  anim->AddClip(clip);
  EXPECT_FLOAT_EQ(clip.length(), 0.5f);
  Frames(1);
  // Read before Play, which applies the first pose at once; read later, it would already be 300
  // units too low.
  Vector3 rest = panel->transform()->localPosition();
  int done = 0;
  std::vector<std::string> completed;
  anim->onComplete.Subscribe([&](const std::string& n) { completed.push_back(n); });
  ASSERT_TRUE(anim->Play("move in", 0, [&] { ++done; }));
  // The first pose is applied at once.
  EXPECT_NEAR(panel->transform()->localPosition().y, rest.y - 300, 1e-3f);
  EXPECT_NEAR(lid->color.a, 0.0f, 1e-5f);
  Frames(15);  // a quarter second
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_NEAR(panel->transform()->localPosition().y, rest.y - 150, 1.0f);
  EXPECT_NEAR(lid->transform()->localEulerAngles().z, 0.0f, 1e-3f);
  // 45 frames make 0.75 s, well past the 0.5 s clip, so the pose has to stay on the last keys
  // after playback ends.
  Frames(30);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(completed, (std::vector<std::string>{"move in"}));
  EXPECT_NEAR(panel->transform()->localPosition().y, rest.y, 1e-4f);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
  EXPECT_NEAR(lid->transform()->localEulerAngles().z, 45.0f, 1e-3f);
  // Colours multiply the rest colour.
  EXPECT_NEAR(lid->color.r, 0.8f, 1e-5f);
  // The last key's green of 0.5 times the lid's own 0.8 gives 0.4.
  EXPECT_NEAR(lid->color.g, 0.4f, 1e-5f);
  EXPECT_NEAR(lid->color.a, 1.0f, 1e-5f);
  // The layout follows the animated Transform: the anchored position is back at rest.
  EXPECT_NEAR(panel->rectTransform()->anchoredPosition().y, 100, 1e-3f);
  Frames(10);
  EXPECT_EQ(done, 1);
  // Stop with reset brings back the pose from before the first clip.
  anim->Play("move in");
  // Play has just set the lid's alpha to 0 and moved the panel down, so the checks below hold only
  // if the reset undoes that pose.
  anim->Stop(true);
  EXPECT_NEAR(panel->transform()->localPosition().y, rest.y, 1e-4f);
  EXPECT_NEAR(lid->color.a, 1.0f, 1e-5f);
  EXPECT_NEAR(lid->transform()->localEulerAngles().z, 0.0f, 1e-3f);
  EXPECT_FALSE(anim->Play("no such clip"));
}

// The two notifications differ on a loop: onComplete is raised at the end of each cycle, while the
// callback given to Play runs once however many cycles follow.
TEST_F(AnimatorTest, ALoopRaisesCompletionEachCycleAndTheCallbackOnce) {
  Image* icon = Panel("icon", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50}, Color::White());
  auto* anim = icon->gameObject()->AddComponent<Animator>();
  AnimationClip idle;
  idle.name = "idle";
  idle.loop = true;
  idle.Track().scale = {{0, {1, 1, 1}}, {0.25f, {1.2f, 1.2f, 1}}, {0.5f, {1, 1, 1}}};
  anim->AddClip(idle);
  Frames(1);
  int done = 0, cycles = 0;
  anim->onComplete.Subscribe([&](const std::string&) { ++cycles; });
  anim->Play("idle", -1, [&] { ++done; });
  Frames(90);  // 1.5 s: three cycles
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_EQ(cycles, 3);
  EXPECT_EQ(done, 1);
  // Half-way through a cycle the pulse is at its peak.
  anim->Sample(0.25f);
  EXPECT_NEAR(icon->transform()->localScale().x, 1.2f, 1e-4f);
  // Played once instead, the loop flag of the clip is overridden.
  anim->Play("idle", 0);
  // 40 frames are about 0.67 s, enough for one 0.5 s pass to finish and stop.
  Frames(40);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(icon->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, CallbacksMayChainTheNextClipAndPausedTimeStillAnimates) {
  Image* icon = Panel("icon", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50}, Color::White());
  auto* anim = icon->gameObject()->AddComponent<Animator>();
  AnimationClip open;
  open.name = "open";
  open.Track().rotation = {{0, 0}, {0.2f, 90}};
  AnimationClip idle;
  idle.name = "idle";
  idle.loop = true;
  idle.Track().rotation = {{0, 90}, {1.0f, 100}};
  anim->AddClip(open);
  anim->AddClip(idle);
  Frames(1);
  Time::SetTimeScale(0);  // a paused game: UI animations run on unscaled time
  // The callback starts another clip while the first is finishing, and the animator must keep that
  // new clip as current. Thirteen frames are about 0.217 s, just past the 0.2 s of "open"; "idle"
  // begins at 90 degrees, where "open" ends.
  anim->Play("open", 0, [&] { anim->Play("idle"); });
  Frames(13);
  EXPECT_EQ(anim->currentClip(), "idle");
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_GE(icon->transform()->localEulerAngles().z, 90.0f - 1e-3f);
  // The time scale is global, so it is put back before the test ends.
  Time::SetTimeScale(1);
  // "open" was added first, so the list does not follow the order of adding.
  EXPECT_EQ(anim->ClipNames(), (std::vector<std::string>{"idle", "open"}));
}

TEST(AnimationClipTest, SamplingClampsEasesAndFallsBack) {
  // A key's ease shapes the stretch from that key to the next: 0 to 1 eases in, 1 to 2 is linear
  // and 2 to 3 holds 20. The last argument of SampleKeys is the fallback, returned only for an
  // empty list; times outside the keys clamp to the first or last value.
  std::vector<FloatKey> keys = {{0, 0, KeyEase::EaseIn}, {1, 10, KeyEase::Linear}, {2, 20, KeyEase::Step}, {3, 30}};
  EXPECT_FLOAT_EQ(SampleKeys(keys, -1, 5), 0);
  EXPECT_FLOAT_EQ(SampleKeys(keys, 0.5f, 5), 2.5f);  // ease in: a quarter of the way at half time
  EXPECT_FLOAT_EQ(SampleKeys(keys, 1.5f, 5), 15);
  EXPECT_FLOAT_EQ(SampleKeys(keys, 2.9f, 5), 20);  // step holds until the next key
  EXPECT_FLOAT_EQ(SampleKeys(keys, 9, 5), 30);
  EXPECT_FLOAT_EQ(SampleKeys(std::vector<FloatKey>{}, 1, 5), 5);
  EXPECT_FLOAT_EQ(ApplyEase(KeyEase::EaseOut, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(ApplyEase(KeyEase::EaseInOut, 0.5f), 0.5f);
}

}  // namespace
