#pragma once
// Sequence: tweens, pauses and callbacks laid out on one timeline and played as a single tween.
//
//   auto s = engine::Tweens::Sequence();
//   s->Append(engine::Tweens::Scale(t, 1.2f, 0.1f)).Append(engine::Tweens::Scale(t, 1.0f, 0.1f))
//       .Join(engine::Tweens::Fade(getAlpha, setAlpha, 0, 0.1f)).AppendCallback([] { Done(); });

#include <functional>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  /// Use Tweens::Sequence(), which also plays it.
  Sequence();

  // Layout; only before the sequence starts. A tween given to a sequence leaves the list of free tweens; it must
  // not have started yet nor belong to another sequence (refused with a log line otherwise).
  /// Places the tween at the current end of the timeline.
  Sequence& Append(TweenPtr tween);
  /// Places the tween at the start of the last appended, joined or inserted one (they play together).
  Sequence& Join(TweenPtr tween);
  /// Places the tween at a time (seconds from the sequence start); the timeline grows if needed.
  Sequence& Insert(float atSeconds, TweenPtr tween);
  /// Pauses for seconds at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  /// Runs fn at the current end of the timeline.
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  /// Parts on the timeline (callbacks included, pauses not).
  size_t size() const { return m_items.size(); }

 protected:
  // Callbacks run when the sequence passes their time playing forwards; parts played backwards (yoyo) show their
  // start values again.
  void Apply(float p) override;
  void OnLoopRestart() override;
  void Release() override;

 private:
  struct Item {
    double start;   // seconds on the timeline, the part's own delay included
    double length;  // all loops of the part
    TweenPtr tween;
  };
  bool Accept(const TweenPtr& tween);
  void Place(double at, TweenPtr tween);

  std::vector<Item> m_items;  // sorted by start; equal starts keep the order they were added in
  double m_end = 0;           // where Append puts the next part
  double m_lastPlaced = 0;    // where Join puts the next part
  double m_time = -1;         // timeline position shown last; -1 before the first update
};

}  // namespace engine
