/*
 * Steps particle effects through an engine at a fixed frame time and checks when they emit, stop
 * and run out. The helper sets up one effect with a one second duration, half a second of particle
 * life and a burst of five. The tests then count frames against those numbers or restart the
 * effect with Stop, Clear and Play after changing its settings.
 */
#include <gtest/gtest.h>

#include "core/render/particle_effect.h"
#include "core/render/render_kinds.h"
#include "core/scene/engine.h"

namespace hg::test {
namespace {

constexpr float kDt = 0.1f;

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderKinds(TypeRegistry::Global()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  ParticleEffect* AddEffect(bool loop) {
    // The settings are made inside the batch so that they are in place when the effect starts. The
    // burst of five can then be counted before any frame has run.
    engine.BeginBatch();
    ParticleEffect* p = engine.CreateObject("Burst").Add<ParticleEffect>();
    p->loop = loop;
    p->duration = 1;
    p->startLifetime = 0.5f;
    p->emissionRate = 20;
    p->burstCount = 5;
    engine.EndBatch();
    return p;
  }
  Engine engine;
};

TEST_F(ParticleTest, OneCycleEffectFinishesAfterDurationAndLifetime) {
  ParticleEffect* p = AddEffect(false);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 5);  // the burst
  // Nine frames reach 0.9 s, inside the one second duration, and two more reach 1.1 s. The last
  // particles live 0.5 s, so they are gone by about 1.6 s, and the final six frames end at 1.7 s.
  Frames(9);
  EXPECT_TRUE(p->isEmitting());
  Frames(2);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_FALSE(p->isStopped());  // the last particles are still out
  Frames(6);
  EXPECT_TRUE(p->isStopped());
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, LoopingEffectNeverStopsUntilToldTo) {
  ParticleEffect* p = AddEffect(true);
  // A hundred frames are 10 s, or ten cycles, in which emission must keep to the particle limit.
  Frames(100);
  EXPECT_FALSE(p->isStopped());
  EXPECT_LE(p->particleCount(), p->maxParticles);
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  // Six frames are 0.6 s, just longer than the 0.5 s that the last particles live.
  Frames(6);
  EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleTest, HaltsAtTimeScaleZeroAndRespectsTheLimit) {
  ParticleEffect* p = AddEffect(true);
  engine.set_timeScale(0);
  Frames(50);
  EXPECT_EQ(p->time(), 0);
  EXPECT_EQ(p->particleCount(), 5);
  engine.set_timeScale(1);
  p->Stop();
  p->Clear();
  p->maxParticles = 3;
  p->Play();
  // The limit of 3 cuts the burst of 5 short. Clear had to come first, so that old particles are
  // not counted.
  EXPECT_EQ(p->particleCount(), 3);
}

TEST_F(ParticleTest, ParticlesLeaveAlongTheForwardAxisWithinTheCone) {
  ParticleEffect* p = AddEffect(false);
  p->transform().set_euler({0, 90, 0});  // forward is +x
  p->spreadAngle = 20;
  // The first burst left before the turn and the new angle. It is cleared and a fresh one is
  // played, so each particle checked used both settings.
  p->Stop();
  p->Clear();
  p->Play();
  for (const Particle& q : p->particles()) {
    // The x share of the velocity is the cosine of its angle to +x. A spread of 20 degrees is the
    // full cone, so a particle may lean at most 10 degrees.
    const float cos_angle = q.velocity.x / Length(q.velocity);
    EXPECT_GE(cos_angle, std::cos(10 * 0.017453292f) - 1e-5f);
  }
}

}  // namespace
}  // namespace hg::test
