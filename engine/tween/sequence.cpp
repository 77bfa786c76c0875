#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-6;

/// A zero-length part that runs a callback when the timeline reaches it.
class CallbackTween : public Tween {
 public:
  explicit CallbackTween(std::function<void()> fn) : Tween(0), m_fn(std::move(fn)) {}

 protected:
  void Apply(float) override {
    if (m_fn) {
      auto fn = m_fn;
      fn();
    }
  }
  void Release() override {
    Tween::Release();
    m_fn = nullptr;
  }

 private:
  std::function<void()> m_fn;
};
}  // namespace

Sequence::Sequence() : Tween(0) { SetEase(Ease::Linear); }

bool Sequence::Accept(const TweenPtr& t) {
  if (started()) {
    Log::Warning("Sequence: parts cannot be added once the sequence has started");
    return false;
  }
  if (!t || t.get() == this) {
    Log::Warning("Sequence: refused an empty part or the sequence itself");
    return false;
  }
  if (t->m_nested || t->m_started || t->m_killed) {
    Log::Warning("Sequence: a part must be a fresh tween that belongs to no other sequence");
    return false;
  }
  return true;
}

void Sequence::Place(double at, TweenPtr t) {
  t->m_nested = true;
  if (t->m_loops < 0) {
    Log::Warning("Sequence: an endless loop inside a sequence plays once");
    t->m_loops = 1;
  }
  double start = std::max(0.0, at) + t->m_delay;
  t->m_delayLeft = 0;  // the delay is the part's place on the timeline
  double length = t->Duration(true);
  Item item{start, length, std::move(t)};
  auto pos = std::upper_bound(m_items.begin(), m_items.end(), start,
                              [](double s, const Item& i) { return s < i.start; });
  m_items.insert(pos, std::move(item));
  m_lastPlaced = std::max(0.0, at);
  SetDuration(std::max(Duration(false), start + length));
}

Sequence& Sequence::Append(TweenPtr t) {
  if (!Accept(t)) return *this;
  double at = m_end;
  double end = at + t->m_delay + t->Duration(true);
  Place(at, std::move(t));
  m_end = std::max(m_end, end);
  return *this;
}

Sequence& Sequence::Join(TweenPtr t) {
  if (!Accept(t)) return *this;
  double at = m_lastPlaced;
  double end = at + t->m_delay + t->Duration(true);
  Place(at, std::move(t));
  m_end = std::max(m_end, end);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenPtr t) {
  if (!Accept(t)) return *this;
  double at = std::max(0.0f, atSeconds);
  double end = at + t->m_delay + t->Duration(true);
  Place(at, std::move(t));
  m_end = std::max(m_end, end);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (started()) {
    Log::Warning("Sequence: parts cannot be added once the sequence has started");
    return *this;
  }
  m_end += std::max(0.0f, seconds);
  SetDuration(std::max(Duration(false), m_end));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(static_cast<float>(m_end), std::move(fn)); }

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  auto t = std::make_shared<CallbackTween>(std::move(fn));
  if (!Accept(t)) return *this;
  double last = m_lastPlaced;
  Place(atSeconds, std::move(t));
  m_lastPlaced = last;  // Join keeps pairing with the last tween
  return *this;
}

void Sequence::Apply(float p) {
  double time = std::clamp(static_cast<double>(p), 0.0, 1.0) * Duration(false);
  if (time >= m_time) {
    // Forwards: every part whose span meets (last time, time], in timeline order.
    for (size_t i = 0; i < m_items.size(); ++i) {
      Item item = m_items[i];  // a copy: a callback may release the sequence
      if (item.start > time + kEpsilon) break;
      if (item.start + item.length < m_time - kEpsilon) continue;  // finished before
      if (item.tween->TargetGone()) continue;
      item.tween->GotoPosition(std::clamp(time - item.start, 0.0, item.length));
      if (!IsActive()) return;
    }
  } else {
    // Backwards (yoyo): the parts between time and the last time, latest first.
    for (size_t i = m_items.size(); i-- > 0;) {
      Item item = m_items[i];
      if (!item.tween->started() || item.start > m_time + kEpsilon) continue;
      if (item.start + item.length < time - kEpsilon) continue;
      if (item.tween->TargetGone()) continue;
      if (item.length <= 0) {
        item.tween->ResetCompletion();  // callbacks do not run backwards; they run again on the next pass
        continue;
      }
      item.tween->GotoPosition(std::clamp(time - item.start, 0.0, item.length));
      if (!IsActive()) return;
    }
  }
  m_time = time;
}

void Sequence::OnLoopRestart() {
  // Every part goes back to its start, latest first, so the next loop begins from the first loop's pose.
  for (size_t i = m_items.size(); i-- > 0;) {
    Item item = m_items[i];
    if (!item.tween->started() || item.tween->TargetGone()) continue;
    if (item.length <= 0) {
      item.tween->ResetCompletion();
      continue;
    }
    item.tween->GotoPosition(0);
    item.tween->ResetCompletion();
    if (!IsActive()) return;
  }
  m_time = -1;
}

void Sequence::Release() {
  Tween::Release();
  auto items = std::move(m_items);
  m_items.clear();
  for (auto& i : items) i.tween->Release();
}

}  // namespace engine
