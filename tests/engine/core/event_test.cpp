// Multicast events: order, and changes to the subscriber list while the event is being raised.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace {

// "text" + number, built by appending: GCC 12 at -O2 wrongly reports -Wrestrict for "text" + std::to_string(n).
inline std::string Numbered(std::string_view text, long long n) {
  // The number goes through to_string and is appended, so Numbered("a", 1) gives "a1" and a
  // subscriber's entry shows both who ran and which argument it received.
  std::string s(text);
  s += std::to_string(n);
  return s;
}

using engine::Event;
using engine::EventHandle;
using Strings = std::vector<std::string>;

TEST(Events, RaiseOrderIsSubscriptionOrder) {
  Event<int> e;
  Strings seen;
  e.Subscribe([&](int v) { seen.push_back(Numbered("a", v)); });
  EventHandle b = e.Subscribe([&](int v) { seen.push_back(Numbered("b", v)); });
  e.Subscribe([&](int v) { seen.push_back(Numbered("c", v)); });
  // These tests use 0 for a handle that has not been assigned yet, so a real subscription must
  // never be given that value.
  EXPECT_NE(b, 0u);
  e.Raise(1);
  e(2);
  EXPECT_EQ(seen, (Strings{"a1", "b1", "c1", "a2", "b2", "c2"}));
  e.Unsubscribe(b);
  e.Unsubscribe(b);      // twice: ignored
  e.Unsubscribe(9999);   // unknown: ignored
  EXPECT_EQ(e.Count(), 2u);
}

TEST(Events, UnsubscribingOneselfDuringARaiseIsSafe) {
  Event<> e;
  Strings seen;
  // Declared before the lambda so that it can be captured by reference. Subscribe fills it in on
  // return, and the lambda reads it only when the event is raised.
  EventHandle self = 0;
  e.Subscribe([&] { seen.push_back("before"); });
  self = e.Subscribe([&] {
    seen.push_back("self");
    e.Unsubscribe(self);
  });
  e.Subscribe([&] { seen.push_back("after"); });
  e.Raise();
  e.Raise();
  // Removing the middle entry during the walk must not make the first raise jump over "after". The
  // second raise then runs without "self".
  EXPECT_EQ(seen, (Strings{"before", "self", "after", "before", "after"}));
}

TEST(Events, UnsubscribingALaterOneDuringARaiseSkipsIt) {
  Event<> e;
  Strings seen;
  EventHandle later = 0;
  e.Subscribe([&] {
    seen.push_back("first");
    e.Unsubscribe(later);
  });
  later = e.Subscribe([&] { seen.push_back("later"); });
  e.Raise();
  EXPECT_EQ(seen, (Strings{"first"}));
}

TEST(Events, SubscribingDuringARaiseTakesEffectNextTime) {
  Event<> e;
  Strings seen;
  bool added = false;
  e.Subscribe([&] {
    seen.push_back("first");
    // The flag limits this to one extra subscriber; without it each raise would add another.
    if (!added) {
      added = true;
      e.Subscribe([&] { seen.push_back("new"); });
    }
  });
  e.Raise();
  EXPECT_EQ(seen, (Strings{"first"}));
  seen.clear();
  e.Raise();
  EXPECT_EQ(seen, (Strings{"first", "new"}));
}

TEST(Events, NestedRaiseAndClearWhileRaising) {
  Event<int> e;
  Strings seen;
  e.Subscribe([&](int depth) {
    seen.push_back(Numbered("a", depth));
    if (depth == 0) e.Raise(1);
  });
  e.Subscribe([&](int depth) {
    seen.push_back(Numbered("b", depth));
    if (depth == 0) e.Clear();
  });
  e.Subscribe([&](int depth) { seen.push_back(Numbered("c", depth)); });
  e.Raise(0);
  // The whole inner raise (a1, b1, c1) runs inside a0. The outer raise then goes on with b0, whose
  // Clear keeps the third subscriber from ever seeing depth 0.
  EXPECT_EQ(seen, (Strings{"a0", "a1", "b1", "c1", "b0"}));
  EXPECT_EQ(e.Count(), 0u);
  e.Raise(0);
  // Still five entries, because raising the cleared event calls nobody.
  EXPECT_EQ(seen.size(), 5u);
}

TEST(Events, AHandleFromAnotherEventRemovesNothing) {
  // A subscriber that outlived its event (the event was re-created) unsubscribes its old handle from the new one.
  EventHandle stale = 0;
  {
    // The inner scope destroys this event before the new one exists, so the handle outlives its
    // owner.
    Event<> old;
    stale = old.Subscribe([] {});
  }
  Event<> fresh;
  int calls = 0;
  fresh.Subscribe([&] { ++calls; });
  // If every event numbered its handles from the same start, the stale handle would match the only
  // subscriber here and remove it.
  fresh.Unsubscribe(stale);
  fresh.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fresh.Count(), 1u);
}

}  // namespace
