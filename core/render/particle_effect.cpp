/*
 * Simulates one effect's particles and keeps the effect registered with the RenderState while
 * enabled. Play resets the cycle, reserves room and fires the first burst; each Simulate step then
 * ages and moves the live particles, emits what the rate owes and ends or restarts the cycle. Stop
 * leaves live particles alone, so OnDisabled also clears them.
 */
#include "core/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {
namespace {
constexpr int kParticleLimit = 10000;
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

void ParticleEffect::OnEnabled() {
  engine().system<RenderState>().Add(*this);
  // Seeded from the instance id: effects differ from each other yet repeat from run to run.
  if (rng_ == 0) rng_ = 0x9E3779B9u ^ static_cast<uint32_t>(instanceId());
  if (playOnEnabled) Play();
}

void ParticleEffect::OnDisabled() {
  Stop();
  Clear();
  if (RenderState* s = engine().findSystem<RenderState>()) s->Remove(*this);
}

int ParticleEffect::capacity() const {
  return std::clamp(maxParticles, 0, kParticleLimit);
}

void ParticleEffect::Play() {
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  emit_debt_ = 0;
  particles_.reserve(static_cast<size_t>(capacity()));  // once, so simulation never allocates
  Emit(burstCount);
}

void ParticleEffect::Stop() {
  playing_ = false;
  emitting_ = false;
}

float ParticleEffect::NextUnit() {
  // xorshift32: tiny, and independent of the game's shared generator.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Emit(int count) {
  const Vec3 origin = transform().position();
  const Quat rotation = transform().rotation();
  // spreadAngle is the full cone, so 25 degrees allows a tilt of 12.5.
  const float max_tilt = Clamp(spreadAngle, 0, 180) * 0.5f * kDegToRad;
  for (int i = 0; i < count && particleCount() < capacity(); ++i) {
    // Uniform over the cone's cap: cos(tilt) uniform between cos(max_tilt) and 1.
    const float cos_tilt = 1 - NextUnit() * (1 - std::cos(max_tilt));
    const float sin_tilt = std::sqrt(std::max(0.0f, 1 - cos_tilt * cos_tilt));
    const float turn = NextUnit() * 6.2831853f;
    const Vec3 local{sin_tilt * std::cos(turn), sin_tilt * std::sin(turn), cos_tilt};
    particles_.push_back({origin, rotation * local * startSpeed, 0, std::max(0.0f, startLifetime)});
  }
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 pull{0, -kGravity * gravityModifier * dt, 0};
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put, because the particle moved into this slot has not been stepped yet.
      p = particles_.back();  // order does not matter to drawing; swap-remove keeps it cheap
      particles_.pop_back();
      continue;
    }
    p.velocity += pull;
    p.position += p.velocity * dt;
    ++i;
  }
  if (emitting_) {
    time_ += dt;
    // Carries the fraction between steps: at rate 10 and dt 0.016 the debt grows by 0.16, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    emit_debt_ += std::max(0.0f, emissionRate) * dt;
    const int due = static_cast<int>(emit_debt_);
    emit_debt_ -= static_cast<float>(due);
    Emit(due);
    if (time_ >= duration) {
      if (loop && duration > 0) {
        // Keeps the overshoot so cycles do not drift: 5.02 with a duration of 5 restarts at 0.02.
        time_ = std::fmod(time_, duration);
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace hg
