/*
 * Plays keyframe clips on an object and its named children. AddClip stores a sorted copy, Play
 * selects it by name, and Update moves the time forward and poses the tree through ApplyPose. Each
 * pose is computed from a rest state that RestFor records on first use of a path, so poses do not
 * accumulate and ResetPose can undo them.
 */
#include "engine/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

// Walks down one name at a time: "Body/Lid" finds Body, then Lid below it. An empty path gives the
// root, empty parts from doubled slashes are skipped, and a missing child gives null.
Transform* FindPath(Transform* root, const std::string& path) {
  Transform* t = root;
  size_t start = 0;
  while (t && start < path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) t = t->Find(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return t;
}

template <class K>
void SortKeys(std::vector<K>& keys) {
  // Stable, so two keys at the same time keep their given order and a sudden jump goes the
  // intended way.
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

void Animator::AddClip(const AnimationClip& clip) {
  AnimationClip c = clip;
  for (AnimationTrack& tr : c.tracks) {
    SortKeys(tr.position);
    SortKeys(tr.scale);
    SortKeys(tr.rotation);
    SortKeys(tr.color);
  }
  // Replaces a clip of the same name; as the current clip is looked up by name, one that is
  // playing continues with the new keys.
  m_clips[c.name] = std::move(c);
}

bool Animator::HasClip(const std::string& name) const { return m_clips.count(name) != 0; }

std::vector<std::string> Animator::ClipNames() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : m_clips) out.push_back(name);
  return out;
}

Animator::Rest& Animator::RestFor(const std::string& path) {
  auto it = m_rest.find(path);
  if (it != m_rest.end()) return it->second;
  Rest r;
  r.transform = FindPath(transform(), path);
  if (r.transform) {
    r.position = r.transform->localPosition();
    r.scale = r.transform->localScale();
    r.rotation = r.transform->localEulerAngles().z;
    GameObject* g = r.transform->gameObject();
    if (auto* gr = g->GetComponent<Graphic>()) {
      r.color = gr->color;
      r.hasColor = true;
    } else if (auto* sr = g->GetComponent<SpriteRenderer>()) {
      r.color = sr->color;
      r.hasColor = true;
    }
  } else {
    Log::Warning("Animator: \"" + gameObject()->name() + "\" has no child \"" + path + "\" to animate");
  }
  // A missing child is stored as well, with a null transform, so its warning is logged once and
  // not every frame.
  return m_rest.emplace(path, r).first->second;
}

void Animator::ApplyPose(const AnimationClip& clip, float time) {
  for (const AnimationTrack& tr : clip.tracks) {
    Rest& r = RestFor(tr.path);
    Transform* t = r.transform;
    if (!t) continue;
    if (!tr.position.empty()) t->SetLocalPosition(r.position + SampleKeys(tr.position, time, Vector3{}));
    if (!tr.scale.empty()) t->SetLocalScale(Vector3::Scale(r.scale, SampleKeys(tr.scale, time, Vector3::One())));
    if (!tr.rotation.empty()) {
      // Read fresh so that x and y keep their present angles; only z is animated.
      Vector3 e = t->localEulerAngles();
      e.z = r.rotation + SampleKeys(tr.rotation, time, 0.0f);
      t->SetLocalEulerAngles(e);
    }
    if (!tr.color.empty() && r.hasColor) {
      // A rest alpha of 0.5 with a key alpha of 0.5 shows 0.25.
      Color c = r.color * SampleKeys(tr.color, time, Color::White());
      GameObject* g = t->gameObject();
      if (auto* gr = g->GetComponent<Graphic>())
        gr->color = c;
      else if (auto* sr = g->GetComponent<SpriteRenderer>())
        sr->color = c;
    }
  }
}

bool Animator::Play(const std::string& name, int loop, std::function<void()> onDone) {
  auto it = m_clips.find(name);
  if (it == m_clips.end()) {
    Log::Warning("Animator: \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\" has no clip \"" +
                 name + "\"");
    return false;
  }
  m_current = name;
  // Negative takes the clip's own setting, 0 plays once and a positive number loops without end;
  // it is not a count.
  m_loop = loop < 0 ? it->second.loop : loop > 0;
  m_time = 0;
  m_playing = true;
  // Replaces the callback of a clip still playing, which is then never called.
  m_onDone = std::move(onDone);
  ApplyPose(it->second, 0);
  return true;
}

// Ends without raising onComplete or calling the callback given to Play.
void Animator::Stop(bool resetPose) {
  m_playing = false;
  m_onDone = {};
  if (resetPose) ResetPose();
}

// Covers every path posed so far by any clip, not just the current one, and does not stop
// playback.
void Animator::ResetPose() {
  for (auto& [path, r] : m_rest) {
    Transform* t = r.transform;
    if (!t) continue;
    t->SetLocalPosition(r.position);
    t->SetLocalScale(r.scale);
    Vector3 e = t->localEulerAngles();
    e.z = r.rotation;
    t->SetLocalEulerAngles(e);
    if (r.hasColor) {
      GameObject* g = t->gameObject();
      if (auto* gr = g->GetComponent<Graphic>())
        gr->color = r.color;
      else if (auto* sr = g->GetComponent<SpriteRenderer>())
        sr->color = r.color;
    }
  }
}

// Poses the current clip without running callbacks; if it is playing, it goes on from this time.
void Animator::Sample(float time) {
  auto it = m_clips.find(m_current);
  if (it == m_clips.end()) return;
  float len = it->second.length();
  m_time = std::clamp(time, 0.0f, std::max(0.0f, len));
  ApplyPose(it->second, m_time);
}

void Animator::Update() {
  if (!m_playing) return;
  auto it = m_clips.find(m_current);
  if (it == m_clips.end()) {
    m_playing = false;
    return;
  }
  const AnimationClip& clip = it->second;
  float dt = (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  float len = clip.length();
  m_time += dt;
  if (m_time < len) {
    ApplyPose(clip, m_time);
    return;
  }
  // Copied because an onComplete handler may call Play and change m_current while the name is
  // still in use.
  std::string name = m_current;
  // In a 0.5 s clip, time 0.6 wraps to 0.1, keeping the overshoot so loops stay even. A clip of
  // zero length cannot wrap and ends like a one-shot. Every wrap raises onComplete, but the
  // callback from Play runs only at the first.
  if (m_loop && len > 0) {
    m_time = std::fmod(m_time, len);
    ApplyPose(clip, m_time);
  } else {
    // A one-shot clip ends exactly on its last keys.
    m_time = len;
    ApplyPose(clip, len);
    m_playing = false;
  }
  // The callbacks may start another clip; take ours first so that one is not lost or run twice.
  std::function<void()> done = std::move(m_onDone);
  m_onDone = {};
  onComplete.Raise(name);
  if (done) done();
}

}  // namespace engine::ui
