/*
 * Gives audio tests an engine with one object, clips of known length and a fixed time step, so
 * playing time can be counted in frames: a 1 s clip lasts about ten.
 */
#pragma once
// A scene with one audio source and a few clips, stepped in 0.1 s frames.

#include <gtest/gtest.h>

#include "core/audio/audio_kinds.h"
#include "core/audio/audio_system.h"
#include "core/audio/listener.h"
#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "core/scene/engine.h"

namespace hg::test {

constexpr float kDt = 0.1f;

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAudioKinds(TypeRegistry::Global()); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  SoundSource* AddSource(SceneObject& o, const SoundClip* c, bool play_on_awake = false) {
    // The clip and the flag are set inside the batch, so both are in place when EndBatch runs.
    engine.BeginBatch();
    SoundSource* s = o.Add<SoundSource>();
    s->clip = c;
    s->playOnEnabled = play_on_awake;
    engine.EndBatch();
    return s;
  }

  SoundClip one_second{"one", 1.0f, "sounds/one.ogg"};
  SoundClip half_second{"half", 0.5f};
  Engine engine;
  // Initialised from the engine, so it must stay declared after it.
  SceneObject& object = engine.CreateObject("Speaker");
};

}  // namespace hg::test
