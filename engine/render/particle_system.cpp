/*
 * Emits, moves and draws short-lived particles. Update passes the frame time to Simulate, which
 * moves and expires the live particles and then, while playing, emits from the steady rate and the
 * cycle bursts. Emission goes through Emit, which holds the cap, to Spawn, which draws start
 * values from the emitter's own random stream. Draw reads the same particle list and scales colour
 * and size by the life curves.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

uint64_t s_systems = 0;
const char* kDotTexture = "__particle/dot";

void EnsureDot() {
  if (TextureCache::Has(kDotTexture)) return;
  const int n = 32;
  std::vector<uint8_t> px(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      // Smoothstep softens the rim: a linear 0.25 becomes about 0.16, while 0 and 1 stay put.
      a = a * a * (3 - 2 * a);
      uint8_t* p = &px[(y * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  TextureCache::RegisterPixels(kDotTexture, n, n, std::move(px), n);
}

Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Keys must be sorted by t, as the first key at or past t ends the search. Outside the keys the
// nearest end value holds.
template <class Key, class V, class Get>
V SampleCurve(const std::vector<Key>& keys, float t, V fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().t) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      // Two keys at nearly the same t make a step; taking the later one avoids dividing by zero.
      float f = span > 1e-6f ? (t - keys[i - 1].t) / span : 1.0f;
      return Lerp(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  return get(keys.back());
}


}  // namespace

// Each system gets a different seed from the construction count, so a run that builds its systems
// in the same order repeats their streams.
ParticleSystem::ParticleSystem() : m_random(0x9E3779B97F4A7C15ull * (++s_systems)) {}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Restarts the cycle and fires its first burst, but keeps particles still alive from an earlier
// play.
void ParticleSystem::Play() {
  m_playing = true;
  m_cycleTime = 0;
  m_rateCarry = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  m_playing = false;
  if (clear) m_particles.clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
  // At the cap the remaining particles are dropped, not postponed. A zero or negative count emits
  // nothing.
  for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Particle p;
  float baseAngle = direction;
  Vector2 origin{};
  if (simulateInWorldSpace && gameObject()) {
    Vector3 w = transform()->position();
    origin = {w.x, w.y};
    baseAngle += transform()->rotation().ZAngle();
  }
  if (shapeRadius > 0) {
    float a = m_random.Range(0.0f, 2.0f * kPi);
    // The square root spreads points evenly by area: a random value of 0.25 gives half the radius,
    // which encloses a quarter of the circle.
    float r = shapeRadius * std::sqrt(m_random.Value());
    origin += Vector2{std::cos(a) * r, std::sin(a) * r};
  }
  // Half the spread falls on each side: direction 90 with spread 60 gives 60 to 120 degrees.
  float angle = (baseAngle + m_random.Range(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
  float speed = m_random.Range(speedMin, speedMax);
  p.position = origin;
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.lifetime = std::max(0.01f, m_random.Range(lifetimeMin, lifetimeMax));
  p.size = m_random.Range(sizeMin, sizeMax);
  p.rotation = m_random.Range(rotationMin, rotationMax);
  p.spin = m_random.Range(spinMin, spinMax);
  p.color = startColors.empty() ? Color::White()
                                : startColors[static_cast<size_t>(m_random.Range(0, static_cast<int>(startColors.size())))];
  m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  for (Particle& p : m_particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    // The floor at zero keeps a long step from reversing the motion: drag 4 over 0.5 s would give
    // a factor of -1.
    if (drag > 0) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  // Stopping ends emission only; the live particles above keep moving until they expire.
  if (!m_playing) return;
  m_cycleTime += dt;
  if (rateOverTime > 0) {
    // The fraction carries over between frames: 10 per second at 0.016 s adds 0.16 a frame, so the
    // seventh frame reaches 1.12, emits one and keeps 0.12.
    m_rateCarry += rateOverTime * dt;
    int n = static_cast<int>(m_rateCarry);
    m_rateCarry -= n;
    Emit(n);
  }
  // A long step can cross several cycles: 2.5 s with a looping duration of 1 fires two bursts and
  // leaves 0.5. A zero duration takes the other branch, which ends the loop.
  while (m_playing && m_cycleTime >= duration) {
    if (loop && duration > 0) {
      m_cycleTime -= duration;
      Emit(burstCount);
    } else {
      m_playing = false;
    }
  }
}

Color ParticleSystem::ColorAt(const Particle& p, float t) const {
  return p.color * SampleCurve(colorOverLife, t, Color::White(), [](const ColorKey& k) { return k.color; });
}

float ParticleSystem::SizeAt(const Particle& p, float t) const {
  return p.size * SampleCurve(sizeOverLife, t, 1.0f, [](const FloatKey& k) { return k.value; });
}

void ParticleSystem::Draw(const DrawSpace& space) {
  if (m_particles.empty()) return;
  std::string texture = sprite.valid() ? sprite.texture : kDotTexture;
  PixelRect rect = sprite.rect;
  if (!sprite.valid()) {
    EnsureDot();
    rect = {0, 0, 32, 32};
  }
  float aspect = rect.height > 0 ? static_cast<float>(rect.width) / rect.height : 1.0f;
  for (const Particle& p : m_particles) {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    Color c = ColorAt(p, t);
    c.a *= space.alpha;
    float s = SizeAt(p, t);
    if (s <= 0 || c.a <= 0) continue;
    Vector3 centre = simulateInWorldSpace ? Vector3{p.position.x, p.position.y, 0}
                                          : transform()->TransformPoint(Vector3{p.position.x, p.position.y, 0});
    // Size sets the longer side: a 64 by 32 picture at size 1 has half extents 0.5 and 0.25.
    float hw = s * 0.5f * (aspect >= 1 ? 1.0f : aspect), hh = s * 0.5f * (aspect >= 1 ? 1.0f / aspect : 1.0f);
    float ca = std::cos(p.rotation * kDeg2Rad), sa = std::sin(p.rotation * kDeg2Rad);
    Vector2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    Vector2 q[4];
    for (int i = 0; i < 4; ++i) {
      Vector2 r{local[i].x * ca - local[i].y * sa, local[i].x * sa + local[i].y * ca};
      q[i] = space.ToScreen(Vector3{centre.x + r.x, centre.y + r.y, 0});
    }
    Graphics::DrawQuad(texture, rect, q, c);
  }
}

bool ParticleSystem::ScreenBounds(const DrawSpace& space, ScreenRect& out) const {
  if (m_particles.empty()) return false;
  float maxSize = 0;
  ScreenRect r;
  bool first = true;
  for (const Particle& p : m_particles) {
    Vector3 c = simulateInWorldSpace ? Vector3{p.position.x, p.position.y, 0}
                                     : transform()->TransformPoint(Vector3{p.position.x, p.position.y, 0});
    Vector2 s = space.ToScreen(c);
    if (first) {
      r = {s.x, s.y, s.x, s.y};
      first = false;
    } else {
      r = {std::min(r.xMin, s.x), std::min(r.yMin, s.y), std::max(r.xMax, s.x), std::max(r.yMax, s.y)};
    }
    maxSize = std::max(maxSize, p.size);
  }
  // Bounds cover particle centres, so they are padded by twice the largest start size; a square's
  // half diagonal is only about 0.71 of its size, which leaves room for rotation and growth over
  // life.
  float pad = maxSize * space.scale() * 2.0f;
  out = {r.xMin - pad, r.yMin - pad, r.xMax + pad, r.yMax + pad};
  return true;
}

}  // namespace engine
