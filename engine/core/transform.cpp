/*
 * Keeps the object tree and converts between local and world poses. The local pose is the stored
 * truth; the world pose is a cache that UpdateWorld rebuilds on demand, parent first. Setters
 * write local values, converting from world space where needed, and then call MarkDirty, which
 * invalidates the whole subtree and stamps it with new versions. A setter that skipped that call
 * would leave stale world poses behind.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {
namespace {
// A scale of zero cannot be inverted, so that axis yields 0 instead of infinity.
float SafeInv(float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; }
uint64_t g_versionClock = 1;
}  // namespace

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : m_children)
    if (c->m_owner->name() == name) return c;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!m_parent) return 0;
  auto& sib = m_parent->m_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& sib = m_parent->m_children;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the removal, so size() is the last valid slot: of three siblings two remain, and
  // 1 << 30 becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before the links change, since it is computed through the old
  // parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (m_parent) {
    auto& sib = m_parent->m_children;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  }
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  if (worldPositionStays) {
    if (parent) {
      Quaternion pr = parent->rotation();
      Vector3 ps = parent->lossyScale();
      // Undoes the parent in reverse order: translation, rotation, then scale. With an unrotated
      // parent at x 10 and scale 2, world x 14 becomes local (14 - 10) / 2 = 2.
      Vector3 d = pr.Inverse() * (wp - parent->position());
      m_localPosition = {d.x * SafeInv(ps.x), d.y * SafeInv(ps.y), d.z * SafeInv(ps.z)};
      m_localRotation = (pr.Inverse() * wr).Normalized();
      m_localScale = {ws.x * SafeInv(ps.x), ws.y * SafeInv(ps.y), ws.z * SafeInv(ps.z)};
    } else {
      m_localPosition = wp;
      m_localRotation = wr;
      m_localScale = ws;
    }
  }
  MarkDirty();
  m_owner->OnParentChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
  m_localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  m_localRotation = q.Normalized();
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  m_localScale = s;
  MarkDirty();
}

void Transform::UpdateWorld() const {
  // A clean transform has clean ancestors, because MarkDirty reaches every descendant, so there is
  // no need to look further up.
  if (!m_dirty) return;
  if (m_parent) {
    m_parent->UpdateWorld();
    m_worldRotation = (m_parent->m_worldRotation * m_localRotation).Normalized();
    m_worldScale = Vector3::Scale(m_parent->m_worldScale, m_localScale);
    m_worldPosition =
        m_parent->m_worldPosition + m_parent->m_worldRotation * Vector3::Scale(m_parent->m_worldScale, m_localPosition);
  } else {
    m_worldPosition = m_localPosition;
    m_worldRotation = m_localRotation;
    m_worldScale = m_localScale;
  }
  m_dirty = false;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return m_worldPosition;
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return m_worldRotation;
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return m_worldScale;
}

void Transform::SetPosition(Vector3 p) {
  if (m_parent) {
    Vector3 ps = m_parent->lossyScale();
    Vector3 d = m_parent->rotation().Inverse() * (p - m_parent->position());
    m_localPosition = {d.x * SafeInv(ps.x), d.y * SafeInv(ps.y), d.z * SafeInv(ps.z)};
  } else {
    m_localPosition = p;
  }
  MarkDirty();
}

void Transform::SetRotation(Quaternion q) {
  m_localRotation = m_parent ? (m_parent->rotation().Inverse() * q).Normalized() : q.Normalized();
  MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  if (m_parent) {
    // Both parts are derived from the parent's pose, which this call does not change, so one
    // MarkDirty at the end is enough.
    Vector3 ps = m_parent->lossyScale();
    Quaternion pr = m_parent->rotation();
    Vector3 d = pr.Inverse() * (p - m_parent->position());
    m_localPosition = {d.x * SafeInv(ps.x), d.y * SafeInv(ps.y), d.z * SafeInv(ps.z)};
    m_localRotation = (pr.Inverse() * q).Normalized();
  } else {
    m_localPosition = p;
    m_localRotation = q.Normalized();
  }
  MarkDirty();
}

void Transform::Rotate(Vector3 e) { SetLocalRotation(m_localRotation * Quaternion::Euler(e)); }

void Transform::Rotate(Vector3 axis, float angle) { SetLocalRotation(m_localRotation * Quaternion::AngleAxis(angle, axis)); }

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the pivot: x 2 about a pivot at x 1 by 180 degrees around the y axis
  // lands at x 0.
  Vector3 p = point + q * (position() - point);
  SetPositionAndRotation(p, q * rotation());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  UpdateWorld();
  return m_worldPosition + m_worldRotation * Vector3::Scale(m_worldScale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  UpdateWorld();
  Vector3 d = m_worldRotation.Inverse() * (world - m_worldPosition);
  return {d.x * SafeInv(m_worldScale.x), d.y * SafeInv(m_worldScale.y), d.z * SafeInv(m_worldScale.z)};
}

uint64_t Transform::VersionClock() { return g_versionClock; }

void Transform::MarkDirty() {
  m_dirty = true;
  // Every transform in the subtree takes its own number: with the clock at 7, moving a parent with
  // one child gives the parent 8 and the child 9.
  m_version = ++g_versionClock;
  for (Transform* c : m_children) c->MarkDirty();
}

void Transform::DetachForDestroy() {
  if (m_parent) {
    auto& sib = m_parent->m_children;
    // The parent may outlive this object, so its child list must not keep the pointer.
    sib.erase(std::find(sib.begin(), sib.end(), this));
    m_parent = nullptr;
  }
  m_children.clear();
}

}  // namespace engine
