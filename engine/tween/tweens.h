#pragma once
// Tweens: creates tweens and plays them once per frame (after component Update) on the engine clock.
//
// Every tween made here starts playing by itself; a tween created inside a tween callback first moves in the next
// frame. Transform tweens target their object, so they stop silently when it is destroyed; other tweens get a
// target with SetTarget(component->lifeToken()).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/property_tween.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween.h"

namespace engine {

class Component;
class GameObject;
class Transform;

enum class RotateMode {
  Shortest,  ///< each Euler angle takes the short way round (never more than 180 degrees)
  Full,      ///< Euler angles go to the given values as they are, so 720 spins twice
};

class Tweens {
 public:
  /// Tweens any value through a getter and a setter (float, int counters, Vector2, Vector3, Color).
  template <class T>
  static std::shared_ptr<PropertyTween<T>> To(std::type_identity_t<std::function<T()>> getter,
                                              std::type_identity_t<std::function<void(T)>> setter, T end,
                                              float seconds) {
    auto t = std::make_shared<PropertyTween<T>>(std::move(getter), std::move(setter), end, seconds);
    Add(t);
    return t;
  }
  /// Fades the alpha of a colour, keeping its other components.
  static std::shared_ptr<PropertyTween<Color>> Fade(std::function<Color()> getter, std::function<void(Color)> setter,
                                                    float alpha, float seconds);

  /// World position, world units.
  static std::shared_ptr<PropertyTween<Vector3>> Move(Transform* t, Vector3 to, float seconds);
  static std::shared_ptr<PropertyTween<float>> MoveX(Transform* t, float x, float seconds);
  static std::shared_ptr<PropertyTween<float>> MoveY(Transform* t, float y, float seconds);
  /// Position relative to the parent.
  static std::shared_ptr<PropertyTween<Vector3>> LocalMove(Transform* t, Vector3 to, float seconds);
  static std::shared_ptr<PropertyTween<float>> LocalMoveX(Transform* t, float x, float seconds);
  static std::shared_ptr<PropertyTween<float>> LocalMoveY(Transform* t, float y, float seconds);
  /// Local scale.
  static std::shared_ptr<PropertyTween<Vector3>> Scale(Transform* t, Vector3 to, float seconds);
  static std::shared_ptr<PropertyTween<Vector3>> Scale(Transform* t, float uniform, float seconds);
  /// World rotation to Euler degrees.
  static std::shared_ptr<PropertyTween<Vector3>> Rotate(Transform* t, Vector3 eulerDegrees, float seconds,
                                                        RotateMode mode = RotateMode::Shortest);
  static std::shared_ptr<PropertyTween<Vector3>> LocalRotate(Transform* t, Vector3 eulerDegrees, float seconds,
                                                             RotateMode mode = RotateMode::Shortest);

  /// Anchored position of a UI rectangle, canvas units. Any rectangle component with anchoredPosition() and
  /// SetAnchoredPosition(Vector2) will do (ui::RectTransform); the tween targets it and stops when it is destroyed.
  template <class RectT>
  static std::shared_ptr<PropertyTween<Vector2>> AnchorMove(RectT* rect, Vector2 to, float seconds) {
    if (!rect) return Untargeted<Vector2>("AnchorMove", to, seconds);
    auto t = To<Vector2>([rect] { return rect->anchoredPosition(); },
                         [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, to, seconds);
    t->SetTarget(rect->lifeToken());
    return t;
  }
  /// Fill amount (0..1) of a filled picture component with a public fillAmount (ui::Image); targets the picture.
  template <class FilledT>
  static std::shared_ptr<PropertyTween<float>> FillAmount(FilledT* image, float to, float seconds) {
    if (!image) return Untargeted<float>("FillAmount", to, seconds);
    auto t = To<float>([image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, to,
                       seconds);
    t->SetTarget(image->lifeToken());
    return t;
  }

  /// Shakes the local position around where it is when the shake starts, and comes back to it exactly.
  static std::shared_ptr<ShakeTween> ShakePosition(Transform* t, const ShakeSettings& settings);
  /// 2D form: strength in world units along x and y.
  static std::shared_ptr<ShakeTween> ShakePosition(Transform* t, float seconds, float strength = 1, int vibrato = 10,
                                                   float randomness = 90, bool snapping = false, bool fadeOut = true);
  /// Shakes the local rotation (strength in degrees per Euler axis) and comes back to it exactly.
  static std::shared_ptr<ShakeTween> ShakeRotation(Transform* t, const ShakeSettings& settings);
  /// 2D form: about the z axis only.
  static std::shared_ptr<ShakeTween> ShakeRotation(Transform* t, float seconds, float degrees = 90, int vibrato = 10,
                                                   float randomness = 90, bool snapping = false, bool fadeOut = true);

  /// An empty sequence that plays as soon as it is laid out (in the next tween update).
  static std::shared_ptr<engine::Sequence> Sequence();

  /// Starts playing a tween made by hand (custom Tween subclasses). Tweens made by the functions above are added.
  static void Add(TweenPtr tween);

  /// Kills the free tweens whose target is this token (parts of sequences go with their sequence). Returns how many.
  static int Kill(const std::weak_ptr<LifeToken>& target, bool complete = false);
  /// Transform tweens target their GameObject.
  static int Kill(const Transform* target, bool complete = false);
  static int Kill(const GameObject* target, bool complete = false);
  static int Kill(const Component* target, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static void KillAll(bool complete = false);
  static bool IsTweening(const std::weak_ptr<LifeToken>& target);
  /// Free tweens still playing or waiting for their delay.
  static size_t ActiveCount();

  /// Advances every tween; called by the loop's update phase with the frame's scaled and unscaled lengths.
  static void Update(float deltaTime, float unscaledDeltaTime);
  /// Drops every tween without callbacks (tests, shutdown).
  static void Clear();

 private:
  /// Forgets killed tweens and sequence parts once no update is walking the list.
  static void Sweep();
  /// A tween asked for without a target: logged, and it plays without effect so callers' callbacks still run.
  template <class T>
  static std::shared_ptr<PropertyTween<T>> Untargeted(const char* what, T end, float seconds) {
    WarnNoTarget(what);
    return To<T>(nullptr, nullptr, end, seconds);
  }
  static void WarnNoTarget(const char* what);
};

}  // namespace engine
