#pragma once
// A simple particle effect: points emitted in a cone, moving in straight lines (plus gravity)
// until their lifetime ends. The front end draws them; the model keeps their state.

#include <cstdint>
#include <vector>

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

/// One live particle, in world space.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
};

/// Simulated in scaled time (phase 7): it halts while the time scale is 0. Emission runs for
/// `duration` seconds (for ever when looping); the effect has finished once emission has ended and
/// the last particle has died. Particles are emitted from the object's position along its forward
/// axis within `spreadAngle`. Draws come from the effect's own generator, never from the game's
/// shared random numbers, so effects do not change seeded runs.
class ParticleEffect : public GameComponent {
 public:
  /// Seconds of emission per cycle.
  float duration = 5;
  bool loop = true;
  /// Play each time the component becomes enabled on an active object.
  bool playOnEnabled = true;
  /// Particles per second while emitting.
  float emissionRate = 10;
  /// Particles emitted at once when play starts (and at each loop cycle).
  int burstCount = 0;
  /// Seconds each particle lives.
  float startLifetime = 1;
  /// World units per second.
  float startSpeed = 1;
  /// World units across (for drawing).
  float startSize = 0.1f;
  Rgba startColor = Rgba::white();
  /// Full cone angle in degrees around the forward axis.
  float spreadAngle = 25;
  /// Multiples of 9.81 units/s² pulling down.
  float gravityModifier = 0;
  /// Most live particles (clamped to 0..10000); emission pauses while the effect is full.
  int maxParticles = 100;

  void OnEnabled() override;
  void OnDisabled() override;

  /// Starts from the beginning of its cycle; no effect while already playing.
  void Play();
  /// Ends emission at once; particles already out live on until their lifetime ends.
  void Stop();
  /// Removes every live particle.
  void Clear() { particles_.clear(); }

  /// From Play until Stop, or until emission has ended on its own and the last particle died.
  bool isPlaying() const { return playing_; }
  /// Not playing and no particle left: the effect has fully finished.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  /// Seconds into the current emission cycle.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  /// One step of `dt` scaled seconds (called by the RenderState).
  void Simulate(float dt);

 private:
  void Emit(int count);
  float NextUnit();  // 0..1
  int capacity() const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emit_debt_ = 0;  // fractional particles owed by the emission rate
  uint32_t rng_ = 0;
};

}  // namespace hg
