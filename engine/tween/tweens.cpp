/*
 * Builds tweens for transforms, colours and shakes and plays them from one shared list. Each
 * factory wraps reads and writes in lambdas, and Add puts the tween in the list that a frame hook
 * hands to Update. While Update walks the list nothing is removed from it: kills only mark a
 * tween, and Sweep erases the marked ones when the walk is over. The kill functions gather their
 * matches before they run any callback, because callbacks may call back into this class.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// updating counts the Update calls in progress, and the list may shrink only while it is 0. hooked
// keeps the frame hook from being registered twice.
struct State {
  std::vector<TweenPtr> tweens;  // free tweens in creation order; sequence parts leave it
  int updating = 0;
  bool hooked = false;
};
// Built on first use, so static initialisers, such as the start-up hook below, can reach it in any
// order.
State& S() {
  static State s;
  return s;
}

constexpr int kHookOrder = 10;  // after routines and invokes (order 0) in the update phase

void EnsureHook() {
  if (S().hooked) return;
  S().hooked = true;
  Loop::AddHook(FramePhase::Update, kHookOrder, [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}
// Hooked at start-up, so the first tween of a run is not a frame late.
const bool g_hookedAtStartup = (EnsureHook(), true);

// A null transform, or one without a game object, gives an empty token; Kill and IsTweening then
// find nothing.
std::weak_ptr<LifeToken> TokenOf(const Transform* t) {
  return t && t->gameObject() ? t->gameObject()->lifeToken() : std::weak_ptr<LifeToken>{};
}

// The lambdas hold the raw transform pointer, so the target token set here is what protects them:
// Update checks it before each advance and drops the tween once the object is gone.
template <class T>
std::shared_ptr<PropertyTween<T>> TransformTween(Transform* t, std::function<T()> get, std::function<void(T)> set,
                                                 T end, float seconds) {
  if (!t) {
    Log::Warning("Tweens: transform tween without a transform; it plays without effect");
    return Tweens::To<T>(nullptr, nullptr, end, seconds);
  }
  // To has already put the tween in the list; the target can still be set now because tweens move
  // only in Update.
  auto tw = Tweens::To<T>(std::move(get), std::move(set), end, seconds);
  tw->SetTarget(TokenOf(t));
  return tw;
}

// One coordinate of the world or local position, the others read fresh at each step.
std::shared_ptr<PropertyTween<float>> AxisTween(Transform* t, float Vector3::*axis, bool local, float value,
                                                float seconds) {
  return TransformTween<float>(
      t, [t, axis, local] { return (local ? t->localPosition() : t->position()).*axis; },
      [t, axis, local](float v) {
        // Because the whole position is read again just before the write, MoveX and MoveY can run
        // together on one transform without undoing each other.
        Vector3 p = local ? t->localPosition() : t->position();
        p.*axis = v;
        if (local) {
          t->SetLocalPosition(p);
        } else {
          t->SetPosition(p);
        }
      },
      value, seconds);
}

// Shortest mode turns each Euler angle by at most 180 degrees; relative rotations keep the angle they were given.
PropertyTween<Vector3>::StartupAdjust RotationPath(RotateMode mode) {
  return [mode](Vector3& start, Vector3& end, bool relative) {
    if (mode != RotateMode::Shortest || relative) return;
    // From 350 to 10 the short way is +20, so the end becomes 370 and the angle climbs through 360
    // instead of falling back by 340.
    end = {start.x + mathf::DeltaAngle(start.x, end.x), start.y + mathf::DeltaAngle(start.y, end.y),
           start.z + mathf::DeltaAngle(start.z, end.z)};
  };
}

Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

}  // namespace

void Tweens::Sweep() {
  State& s = S();
  // Erasing now would shift the indexes Update is walking and make it skip tweens; it sweeps again
  // when it ends.
  if (s.updating > 0) return;
  // Release drops callbacks, and destroying what they captured may call back into Tweens, so it
  // has to wait until erase_if has finished with the list.
  std::vector<TweenPtr> dropped;
  std::erase_if(s.tweens, [&](const TweenPtr& t) {
    // Leaves the list without Release, since the sequence still needs its callbacks.
    if (t->IsNested()) return true;  // its sequence plays it now
    if (!t->IsActive()) {
      dropped.push_back(t);
      return true;
    }
    return false;
  });
  for (auto& t : dropped) t->Release();
}
void Tweens::WarnNoTarget(const char* what) {
  Log::Warning(std::string("Tweens: ") + what + " without a target; it plays without effect");
}

std::shared_ptr<PropertyTween<Color>> Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter,
                                                   float alpha, float seconds) {
  auto t = To<Color>(std::move(getter), std::move(setter), Color{0, 0, 0, alpha}, seconds);
  t->SetStartupAdjust([](Color& start, Color& end, bool relative) {
    if (relative) return;  // start + (0, 0, 0, alpha) already keeps the colour
    float a = end.a;
    // Only the alpha of the given end colour counts. Starting at (1, 0.5, 0, 1) with alpha 0, the
    // end becomes (1, 0.5, 0, 0), so the colour stays put while it fades.
    end = start;
    end.a = a;
  });
  return t;
}

std::shared_ptr<PropertyTween<Vector3>> Tweens::Move(Transform* t, Vector3 to, float seconds) {
  return TransformTween<Vector3>(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, seconds);
}
std::shared_ptr<PropertyTween<float>> Tweens::MoveX(Transform* t, float x, float seconds) {
  return AxisTween(t, &Vector3::x, false, x, seconds);
}
std::shared_ptr<PropertyTween<float>> Tweens::MoveY(Transform* t, float y, float seconds) {
  return AxisTween(t, &Vector3::y, false, y, seconds);
}
std::shared_ptr<PropertyTween<Vector3>> Tweens::LocalMove(Transform* t, Vector3 to, float seconds) {
  return TransformTween<Vector3>(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, seconds);
}
std::shared_ptr<PropertyTween<float>> Tweens::LocalMoveX(Transform* t, float x, float seconds) {
  return AxisTween(t, &Vector3::x, true, x, seconds);
}
std::shared_ptr<PropertyTween<float>> Tweens::LocalMoveY(Transform* t, float y, float seconds) {
  return AxisTween(t, &Vector3::y, true, y, seconds);
}
std::shared_ptr<PropertyTween<Vector3>> Tweens::Scale(Transform* t, Vector3 to, float seconds) {
  return TransformTween<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, seconds);
}
std::shared_ptr<PropertyTween<Vector3>> Tweens::Scale(Transform* t, float uniform, float seconds) {
  return Scale(t, Vector3{uniform, uniform, uniform}, seconds);
}
std::shared_ptr<PropertyTween<Vector3>> Tweens::Rotate(Transform* t, Vector3 euler, float seconds, RotateMode mode) {
  auto tw = TransformTween<Vector3>(
      t, [t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, euler, seconds);
  // Setting this after creation is early enough, because start values are read during a later
  // update.
  tw->SetStartupAdjust(RotationPath(mode));
  return tw;
}
std::shared_ptr<PropertyTween<Vector3>> Tweens::LocalRotate(Transform* t, Vector3 euler, float seconds,
                                                            RotateMode mode) {
  auto tw = TransformTween<Vector3>(
      t, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, euler, seconds);
  tw->SetStartupAdjust(RotationPath(mode));
  return tw;
}

std::shared_ptr<ShakeTween> Tweens::ShakePosition(Transform* t, const ShakeSettings& s) {
  // Shared by both lambdas: the first stores the resting position when the shake starts, the
  // second adds each offset to it, so offsets never pile up.
  auto base = std::make_shared<Vector3>();
  bool snapping = s.snapping;
  std::shared_ptr<ShakeTween> tw;
  if (!t) {
    Log::Warning("Tweens: shake without a transform; it plays without effect");
    tw = std::make_shared<ShakeTween>(s, nullptr, nullptr);
  } else {
    tw = std::make_shared<ShakeTween>(
        s, [t, base] { *base = t->localPosition(); },
        [t, base, snapping](Vector3 off) {
          // Tested before snapping, or an object resting at x = 0.3 would be left at 0 after a
          // snapped shake.
          if (off == Vector3{}) {
            t->SetLocalPosition(*base);  // exactly back where it was
            return;
          }
          Vector3 v = *base + off;
          t->SetLocalPosition(snapping ? Snap(v) : v);
        });
    tw->SetTarget(TokenOf(t));
  }
  // Shakes are built directly and not through To, so they must be added here to play.
  Add(tw);
  return tw;
}

std::shared_ptr<ShakeTween> Tweens::ShakePosition(Transform* t, float seconds, float strength, int vibrato,
                                                  float randomness, bool snapping, bool fadeOut) {
  ShakeSettings s;
  s.duration = seconds;
  s.strength = {strength, strength, 0};
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.snapping = snapping;
  s.fadeOut = fadeOut;
  return ShakePosition(t, s);
}

std::shared_ptr<ShakeTween> Tweens::ShakeRotation(Transform* t, const ShakeSettings& s) {
  auto base = std::make_shared<Quaternion>();
  bool snapping = s.snapping;
  std::shared_ptr<ShakeTween> tw;
  if (!t) {
    Log::Warning("Tweens: shake without a transform; it plays without effect");
    tw = std::make_shared<ShakeTween>(s, nullptr, nullptr);
  } else {
    tw = std::make_shared<ShakeTween>(
        s, [t, base] { *base = t->localRotation(); },
        [t, base, snapping](Vector3 off) {
          // Here the offset in degrees is rounded, not the final rotation, so a rest angle of 12.5
          // keeps its fraction; ShakePosition rounds the resulting position instead.
          if (snapping) off = Snap(off);
          if (off == Vector3{}) {
            t->SetLocalRotation(*base);
            return;
          }
          // Always starts from the stored rest rotation, so rounding errors do not build up from
          // step to step.
          t->SetLocalRotation(*base * Quaternion::Euler(off));
        });
    tw->SetTarget(TokenOf(t));
  }
  Add(tw);
  return tw;
}

std::shared_ptr<ShakeTween> Tweens::ShakeRotation(Transform* t, float seconds, float degrees, int vibrato,
                                                  float randomness, bool snapping, bool fadeOut) {
  ShakeSettings s;
  s.duration = seconds;
  s.strength = {0, 0, degrees};
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.snapping = snapping;
  s.fadeOut = fadeOut;
  return ShakeRotation(t, s);
}

// The type is written engine::Sequence because inside this class plain Sequence names this
// function.
std::shared_ptr<engine::Sequence> Tweens::Sequence() {
  auto s = std::make_shared<engine::Sequence>();
  Add(s);
  return s;
}

// Null, killed and nested tweens are ignored; a nested one is advanced by its sequence and would
// otherwise move twice.
void Tweens::Add(TweenPtr tween) {
  EnsureHook();
  if (!tween || tween->IsNested() || !tween->IsActive()) return;
  // A tween listed twice would advance twice per frame and play at double speed.
  for (auto& t : S().tweens)
    if (t == tween) return;
  S().tweens.push_back(std::move(tween));
}

int Tweens::Kill(const std::weak_ptr<LifeToken>& target, bool complete) {
  // When the target is already destroyed this returns 0; Update drops its tweens silently instead.
  auto token = target.lock();
  if (!token) return 0;
  std::vector<TweenPtr> hits;
  for (auto& t : S().tweens)
    if (t->IsActive() && !t->IsNested() && t->TargetIs(token.get())) hits.push_back(t);
  for (auto& t : hits) t->Kill(complete);  // callbacks may add tweens: walk the copy
  // Does nothing when called from a callback during Update; the killed tweens then stay listed,
  // but inactive, until that update ends.
  Sweep();
  // Counts the matches found at the start, even if the callback of one of them killed another
  // first.
  return static_cast<int>(hits.size());
}

int Tweens::Kill(const Transform* target, bool complete) { return target ? Kill(TokenOf(target), complete) : 0; }
int Tweens::Kill(const GameObject* target, bool complete) {
  return target ? Kill(target->lifeToken(), complete) : 0;
}
// Finds tweens whose target was set from the component's lifeToken(), as AnchorMove and FillAmount
// do.
int Tweens::Kill(const Component* target, bool complete) {
  return target ? Kill(target->lifeToken(), complete) : 0;
}

// Ids need not be unique: every free tween carrying this one is killed.
int Tweens::KillById(const std::string& id, bool complete) {
  std::vector<TweenPtr> hits;
  for (auto& t : S().tweens)
    if (t->IsActive() && !t->IsNested() && t->id() == id) hits.push_back(t);
  for (auto& t : hits) t->Kill(complete);
  Sweep();
  return static_cast<int>(hits.size());
}

void Tweens::KillAll(bool complete) {
  // Works on a copy, so tweens started by completion callbacks survive. Activity is checked again
  // at each step because a callback may already have killed a later entry.
  std::vector<TweenPtr> all = S().tweens;
  for (auto& t : all)
    if (t->IsActive() && !t->IsNested()) t->Kill(complete);
  Sweep();
}

bool Tweens::IsTweening(const std::weak_ptr<LifeToken>& target) {
  auto token = target.lock();
  if (!token) return false;
  // Paused tweens and those still in their delay count too, since only killing makes a tween
  // inactive.
  for (auto& t : S().tweens)
    if (t->IsActive() && !t->IsNested() && t->TargetIs(token.get())) return true;
  return false;
}

size_t Tweens::ActiveCount() {
  size_t n = 0;
  // The list may still hold killed or nested tweens until the next sweep, so its size alone would
  // be too high.
  for (auto& t : S().tweens) n += t->IsActive() && !t->IsNested();
  return n;
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  State& s = S();
  ++s.updating;
  // Tweens added by callbacks land past n and first move next frame; removal waits for the sweep.
  size_t n = s.tweens.size();
  for (size_t i = 0; i < n && i < s.tweens.size(); ++i) {
    // Holds its own reference: a callback may add a tween, and the growing vector would move the
    // element away from under a plain reference.
    TweenPtr t = s.tweens[i];
    // The callback of an earlier tween in this same walk may have killed this one or put it in a
    // sequence.
    if (!t->IsActive() || t->IsNested()) continue;
    if (t->TargetGone()) {
      // Silent, and before Advance, so neither a callback nor the setter runs for a destroyed
      // object.
      t->MarkKilled(true);
      continue;
    }
    t->Advance(t->isUnscaled() ? unscaledDeltaTime : deltaTime);
  }
  --s.updating;
  Sweep();
}

void Tweens::Clear() {
  State& s = S();
  // Marking comes first, so an update in progress skips the tweens it has not reached yet.
  for (auto& t : s.tweens) t->MarkKilled(true);
  if (s.updating > 0) return;  // swept when the update ends
  // Moved out before Release, so code run by the destruction of captured objects finds an empty
  // list and not one being walked.
  auto all = std::move(s.tweens);
  s.tweens.clear();
  for (auto& t : all) t->Release();
}

}  // namespace engine
