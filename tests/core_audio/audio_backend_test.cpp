/*
 * Plays sources on an engine whose output is a fake backend, then compares what the backend was
 * told with what the model should have asked for. Starting a sound, or restarting one, reaches the
 * backend at once; volume, pause and the end of a clip are checked after stepping frames. Voice
 * ids count up from 1 in the order sounds start, so voices[1] is the first sound of a test.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/audio/audio_backend.h"
#include "tests/core_audio/audio_fixture.h"

namespace hg::test {
namespace {

// Records what the model asks of the output.
class FakeBackend : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    bool loop = false;
    bool stopped = false;
    bool paused = false;
    // Starts outside the normal range, so an expected 0 shows that a value really arrived.
    float volume = -1;
    float blend = -1;
  };
  std::map<uint32_t, Voice> voices;
  uint32_t next = 1;

  uint32_t StartVoice(const SoundClip& clip, bool loop, float /*start*/) override {
    voices[next] = {clip.name(), loop};
    return next++;
  }
  // Stopped voices stay in the map so tests can still inspect them. An id that was never started
  // makes at() throw instead of quietly adding a voice.
  void StopVoice(uint32_t v) override { voices.at(v).stopped = true; }
  void SetVoiceVolume(uint32_t v, float volume) override { voices.at(v).volume = volume; }
  void SetVoicePaused(uint32_t v, bool paused) override { voices.at(v).paused = paused; }
  void SetVoicePosition(uint32_t v, Vec3, float blend) override { voices.at(v).blend = blend; }
  void SetListener(Vec3, Quat) override {}
};

class AudioBackendTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine.system<AudioSystem>().set_backend(&out);
  }
  // The engine outlives this fixture's members: detach before the fake goes.
  void TearDown() override { engine.system<AudioSystem>().set_backend(nullptr); }
  FakeBackend out;
};

TEST_F(AudioBackendTest, VoicesFollowTheModel) {
  SoundSource* s = AddSource(object, &one_second);
  s->volume = 0.8f;
  s->spatialBlend = 1;
  s->Play();
  s->PlayOnce(&half_second, 0.5f);
  ASSERT_EQ(out.voices.size(), 2u);
  Listener::set_volume(0.5f);
  Frames(1);
  // Source volume times listener volume: 0.8 * 0.5 = 0.4. The one-shot is also scaled by its own
  // 0.5, giving 0.2.
  EXPECT_FLOAT_EQ(out.voices[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(out.voices[2].volume, 0.2f);
  EXPECT_EQ(out.voices[1].blend, 1);

  Listener::set_pause(true);
  Frames(1);
  EXPECT_TRUE(out.voices[1].paused);
  Listener::set_pause(false);
  Frames(5);
  EXPECT_FALSE(out.voices[1].paused);
  EXPECT_TRUE(out.voices[2].stopped);  // the one-shot ended after its length
  // Leaving out the paused frame, 0.6 s have played so far, enough to end the 0.5 s clip. Five
  // more frames make 1.1 s, past the end of the 1 s clip.
  Frames(5);
  EXPECT_TRUE(out.voices[1].stopped);
}

TEST_F(AudioBackendTest, MuteAndIgnoringTheListenerVolume) {
  SoundSource* click = AddSource(object, &one_second);
  click->ignoreListenerVolume = true;
  click->Play();
  SceneObject& other = engine.CreateObject("Muted");
  SoundSource* muted = AddSource(other, &one_second);
  muted->mute = true;
  muted->Play();
  Listener::set_volume(0);
  Frames(1);
  EXPECT_EQ(out.voices[1].volume, 1);
  EXPECT_EQ(out.voices[2].volume, 0);
}

TEST_F(AudioBackendTest, RestartingStopsTheOldVoice) {
  SoundSource* s = AddSource(object, &one_second);
  s->Play();
  s->Play();
  EXPECT_TRUE(out.voices[1].stopped);
  EXPECT_FALSE(out.voices[2].stopped);
  engine.Destroy(object);
  Frames(1);
  EXPECT_TRUE(out.voices[2].stopped);
}

}  // namespace
}  // namespace hg::test
