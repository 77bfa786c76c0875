// Sequences on the virtual clock: append and join timing, intervals, callbacks, kill and dead parts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace {

// "text" + number, built by appending: GCC 12 at -O2 wrongly reports -Wrestrict for "text" + std::to_string(n).
inline std::string Numbered(std::string_view text, long long n) {
  // The conversion from a view must be spelled out, since a string_view does not turn into a
  // std::string implicitly.
  std::string s(text);
  s += std::to_string(n);
  return s;
}

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using tweentest::FramesFor;

class Sequences : public tweentest::TweenTest {
 protected:
  // Both lambdas hold v by reference, so the float must outlive the last frame in which the tween
  // plays. The ease is set because the default one is not linear; with Linear, the expected values
  // are plain fractions of elapsed time.
  std::shared_ptr<engine::PropertyTween<float>> Linear(float& v, float to, float seconds) {
    auto t = Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, to, seconds);
    t->SetEase(Ease::Linear);
    return t;
  }
};

TEST_F(Sequences, AppendPlaysAfterAndJoinPlaysAlongside) {
  float a = 0, b = 0, c = 0;
  std::vector<std::string> seen;
  auto s = Tweens::Sequence();
  // a: 0..0.5, b: 0.5..1.0, c joined with b: 0.5..0.75, pause to 1.25, then the callback.
  s->Append(Linear(a, 1, 0.5f))
      .Append(Linear(b, 1, 0.5f))
      .Join(Linear(c, 1, 0.25f))
      .AppendInterval(0.25f)
      .AppendCallback([&] { seen.push_back(Numbered("callback@", engine::Time::frameCount() + 1)); });
  // While the last frame's callbacks run, frameCount() has not yet counted that frame: it reads 74
  // during the 75th, so the + 1 gives the number of frames played.
  s->OnComplete([&] { seen.push_back(Numbered("complete@", engine::Time::frameCount() + 1)); });
  // 0.5 + 0.5 + 0.25 for the pause. The joined part ends at 0.75, inside b's span, so it adds
  // nothing.
  EXPECT_NEAR(s->Duration(), 1.25, 1e-6);
  // Five chained calls leave a size of 4, so the size is not a count of the calls made.
  EXPECT_EQ(s->size(), 4u);
  EXPECT_EQ(Tweens::ActiveCount(), 1u) << "parts leave the free list; only the sequence plays";

  Frames(FramesFor(0.25));
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 0.0f);
  // 36 frames in all. b and c have both run for 0.1 s, which is 0.1 / 0.5 = 0.2 for b and 0.1 /
  // 0.25 = 0.4 for c.
  Frames(FramesFor(0.35));  // 0.6 s
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(b, 0.2f, 1e-3f);
  EXPECT_NEAR(c, 0.4f, 1e-3f) << "the joined part starts with b";
  Frames(FramesFor(0.15));  // 0.75 s
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  EXPECT_EQ(c, 1.0f);
  Frames(FramesFor(0.25));  // 1.0 s
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(seen.empty()) << "the interval still runs";
  Frames(FramesFor(0.25));  // 1.25 s
  // Both entries carry frame 75: a callback at the very end of the sequence still runs before the
  // completion callback, within the same frame.
  EXPECT_EQ(seen, (std::vector<std::string>{Numbered("callback@", FramesFor(1.25)),
                                            Numbered("complete@", FramesFor(1.25))}));
  EXPECT_FALSE(s->IsActive());
  Frames(10);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Sequences, PartsReadTheirStartValuesWhenTheyBegin) {
  float v = 0;
  auto s = Tweens::Sequence();
  s->Append(Linear(v, 4, 0.5f)).Append(Linear(v, 0, 0.5f));  // the second starts from 4, where the first ended
  // Halfway through the second part, 4 to 0 gives 2. Had that part read its start when it was
  // appended, it would run from 0 to 0 and v would be 0 here.
  Frames(FramesFor(0.75));
  EXPECT_NEAR(v, 2.0f, 1e-3f);
  Frames(FramesFor(0.25));
  EXPECT_EQ(v, 0.0f);
}

TEST_F(Sequences, DelayOfAPartShiftsItAndInsertPlacesAtATime) {
  float a = 0, b = 0;
  auto s = Tweens::Sequence();
  auto delayed = Linear(a, 1, 0.5f);
  // The delay counts as part of the sequence's time: a waits until 0.5 and moves until 1.0, hence
  // the duration of 1.0.
  delayed->SetDelay(0.5f);
  // Insert takes an absolute time and does not move the other parts, so b plays from 0.25 to 0.75
  // and overlaps both a's delay and its first half.
  s->Append(std::move(delayed)).Insert(0.25f, Linear(b, 1, 0.5f));
  EXPECT_NEAR(s->Duration(), 1.0, 1e-6);
  Frames(FramesFor(0.5));
  EXPECT_EQ(a, 0.0f);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  // 0.75 s: a has had 0.25 of its 0.5 s, and b has just reached its end.
  Frames(FramesFor(0.25));
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(Sequences, RefusesStartedOrSharedPartsWithALogLine) {
  float a = 0, b = 0;
  auto playing = Linear(a, 1, 1.0f);
  Frames(1);  // started on its own
  auto s = Tweens::Sequence();
  auto part = Linear(b, 1, 0.5f);
  // From here on the part belongs to s, which is what makes the later Append to another sequence
  // invalid.
  s->Append(part);
  auto other = Tweens::Sequence();
  // Capturing starts after the valid Append, so the count covers the two refusals alone.
  enginetest::LogCapture log;
  // A refused part leaves the sequence as it was, and the chain can go on: one warning for the
  // tween that already plays, one for the part s holds.
  other->Append(playing).Append(part);
  EXPECT_EQ(other->size(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(Sequences, KillCompleteRunsEveryPartAndCallbackToTheEnd) {
  float a = 0, b = 0;
  int calls = 0, completed = 0;
  auto s = Tweens::Sequence();
  s->Append(Linear(a, 1, 0.5f)).AppendCallback([&] { ++calls; }).Append(Linear(b, 2, 0.5f));
  s->OnComplete([&] { ++completed; });
  Frames(FramesFor(0.25));
  // At 0.25 s a is half done, and neither the callback nor b has begun. Completing must pass
  // through all of them in one call, so the callback between the parts still runs, once.
  s->Kill(true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completed, 1);

  // The same setup with a plain Kill, which leaves c where it stood. The counter is shared with
  // the first half, so it must stay at 1.
  float c = 0;
  auto t = Tweens::Sequence();
  t->Append(Linear(c, 1, 0.5f)).AppendCallback([&] { ++calls; });
  Frames(FramesFor(0.25));
  t->Kill();
  Frames(FramesFor(1));
  EXPECT_NEAR(c, 0.5f, 1e-3f);
  EXPECT_EQ(calls, 1) << "a killed sequence runs no more callbacks";
}

TEST_F(Sequences, APartWhoseObjectDiesIsSkippedAndTheRestPlays) {
  GameObject* g = GameObject::Create("g");
  float after = 0;
  int completed = 0;
  auto s = Tweens::Sequence();
  // The two parts start together but the joined one is twice as long, so it is still playing when
  // the object of the first one dies.
  s->Append(Tweens::Move(g->transform(), {4, 0, 0}, 0.5f)).Join(Linear(after, 1, 1.0f));
  s->OnComplete([&] { ++completed; });
  Frames(FramesFor(0.25));
  GameObject::Destroy(g);
  Frames(FramesFor(0.75));
  EXPECT_EQ(after, 1.0f);
  // A lone tween with a dead target never reports completion; a sequence does, because its
  // remaining parts still reach the end.
  EXPECT_EQ(completed, 1);
}

TEST_F(Sequences, LoopedSequenceReplaysItsPartsFromTheStart) {
  float v = 0;
  int calls = 0;
  auto s = Tweens::Sequence();
  s->Append(Linear(v, 1, 0.5f)).AppendCallback([&] { ++calls; });
  s->SetLoops(2);
  // One and a half loops. v stood at 1 when the second loop began, so 0.5 shows that the part
  // plays from its first start value of 0 and does not read a new one.
  Frames(FramesFor(0.75));
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  EXPECT_EQ(calls, 1);
  Frames(FramesFor(0.25));
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(Sequences, YoyoSequencePlaysItsPartsBackwards) {
  float v = 0;
  int calls = 0;
  auto s = Tweens::Sequence();
  s->Append(Linear(v, 1, 0.5f)).AppendCallback([&] { ++calls; });
  s->SetLoops(2, engine::LoopType::Yoyo);
  // The end of the first loop is also the turning point, and the callback sits exactly there. It
  // has run once on the way forward and must not run again as playback passes it in reverse.
  Frames(FramesFor(0.5));
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(calls, 1);
  Frames(FramesFor(0.25));
  EXPECT_NEAR(v, 0.5f, 1e-3f) << "the second loop plays back";
  Frames(FramesFor(0.25));
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(calls, 1) << "callbacks do not run backwards";
  EXPECT_FALSE(s->IsActive());
}

TEST_F(Sequences, ASequenceCanBeAPartOfAnother) {
  float a = 0, b = 0;
  auto inner = Tweens::Sequence();
  // Both inner parts drive the same float, 0 to 1 and then 1 to 2, so the value of a shows which
  // of them is playing.
  inner->Append(Linear(a, 1, 0.25f)).Append(Linear(a, 2, 0.25f));
  auto outer = Tweens::Sequence();
  outer->Append(inner).Append(Linear(b, 1, 0.5f));
  EXPECT_NEAR(outer->Duration(), 1.0, 1e-6);
  // 0.1 s into the second inner part: 1 + 0.1 / 0.25 = 1.4. The outer sequence treats inner as one
  // part of 0.5 s, so b has not begun.
  Frames(FramesFor(0.35));
  EXPECT_NEAR(a, 1.4f, 1e-3f);
  EXPECT_EQ(b, 0.0f);
  Frames(FramesFor(0.4));  // 0.75 s
  EXPECT_EQ(a, 2.0f);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  Frames(FramesFor(0.25));
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(outer->IsActive());
}

}  // namespace
