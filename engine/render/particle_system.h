#pragma once
// ParticleSystem: a small emitter (bursts and a steady rate) simulated on the engine clock, for sparks,
// explosions, flashes and confetti.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

/// A value at a point of a particle's life (t 0 at birth .. 1 at death).
struct ColorKey {
  float t = 0;
  Color color;
};
struct FloatKey {
  float t = 0;
  float value = 1;
};

class ParticleSystem : public Drawable {
 public:
  ParticleSystem();

  /// Length of one emission cycle, seconds.
  float duration = 1.0f;
  /// Repeats the cycle (the burst fires again each cycle).
  bool loop = false;
  /// Starts playing when enabled.
  bool playOnAwake = true;
  /// Particles emitted at the start of each cycle.
  int burstCount = 20;
  /// Particles per second while the cycle runs.
  float rateOverTime = 0;
  /// Life of a particle, seconds (random between the two).
  float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
  /// Start speed, world units per second.
  float speedMin = 2.0f, speedMax = 4.0f;
  /// Direction of the emission cone, degrees (0 = +x, 90 = up).
  float direction = 90.0f;
  /// Full width of the emission cone, degrees (360 = all around).
  float spread = 360.0f;
  /// Particles start anywhere in a circle of this radius, world units.
  float shapeRadius = 0.0f;
  /// Acceleration, world units per second squared.
  Vector2 gravity{0, -6.0f};
  /// Fraction of velocity lost per second (0 none).
  float drag = 0.0f;
  /// Start size (diameter), world units (random between the two).
  float sizeMin = 0.15f, sizeMax = 0.25f;
  /// Start rotation and spin, degrees and degrees per second (random between each pair).
  float rotationMin = 0, rotationMax = 0;
  float spinMin = 0, spinMax = 0;
  /// Start colour picked at random from these (white when empty); multiplied by colourOverLife.
  std::vector<Color> startColors;
  /// Colour multiplier over life (white when empty); keys sorted by t.
  std::vector<ColorKey> colorOverLife;
  /// Size multiplier over life (1 when empty); keys sorted by t.
  std::vector<FloatKey> sizeOverLife;
  /// Picture of one particle; a soft round dot when unset.
  Sprite sprite;
  /// Particles move in the world (true) or follow the object (false).
  bool simulateInWorldSpace = true;
  /// Run on unscaled time (effects over paused screens).
  bool useUnscaledTime = false;
  /// Upper bound of live particles.
  int maxParticles = 400;

  void Play();
  /// Stops emitting; with clear the live particles vanish too.
  void Stop(bool clear = false);
  void Clear();
  /// Emits count particles now.
  void Emit(int count);
  /// Advances the simulation by dt seconds (the component calls it each frame).
  void Simulate(float dt);
  /// Reseeds this emitter's own random stream (it never touches the game's shared one).
  void SetSeed(uint64_t seed) { m_random.Reseed(seed); }

  bool isPlaying() const { return m_playing; }
  /// Playing or still showing particles.
  bool IsAlive() const { return m_playing || !m_particles.empty(); }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  /// One cycle plus the longest life: how long a one-shot effect lasts, seconds.
  float totalDuration() const { return duration + lifetimeMax; }

  /// A live particle (world or local units as simulateInWorldSpace says).
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    float rotation = 0;
    float spin = 0;
    Color color;
  };
  const std::vector<Particle>& particles() const { return m_particles; }
  /// Colour and size of a particle at life fraction t, from the curves.
  Color ColorAt(const Particle& p, float t) const;
  float SizeAt(const Particle& p, float t) const;

  void OnEnable() override;
  void Update() override;
  void Draw(const DrawSpace& space) override;
  bool ScreenBounds(const DrawSpace& space, ScreenRect& out) const override;
  std::string TypeName() const override { return "ParticleSystem"; }

 private:
  void Spawn();
  std::vector<Particle> m_particles;
  Random::Stream m_random;
  bool m_playing = false;
  float m_cycleTime = 0;
  float m_rateCarry = 0;
};

}  // namespace engine
