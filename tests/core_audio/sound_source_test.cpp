#include <gtest/gtest.h>

#include "tests/core_audio/audio_fixture.h"

namespace hg::test {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, IsPlayingUntilTheClipLengthHasPassed) {
  AudioSource* s = AddSource(object, &one_second);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(9);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9f, 1e-4);
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndLooping) {
  AudioSource* s = AddSource(object, &half_second, true);
  s->loop = true;
  s->Play();  // the loop flag is taken at play
  EXPECT_TRUE(s->isPlaying());
  Frames(12);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-3);
}

TEST_F(AudioSourceTest, PlaybackKeepsRealTimeWhateverTheTimeScale) {
  AudioSource* s = AddSource(object, &one_second);
  s->Play();
  engine.set_timeScale(0);
  Frames(11);
  EXPECT_FALSE(s->isPlaying());
}

struct PauseCase {
  const char* label;
  bool ignore_pause;
  bool playing_after_two_paused_seconds;
};

class ListenerPause : public AudioFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ListenerPause, HaltsSourcesThatDoNotIgnoreIt) {
  AudioSource* s = AddSource(object, &one_second);
  s->ignoreListenerPause = GetParam().ignore_pause;
  s->Play();
  Frames(5);
  AudioListener::set_pause(true);
  Frames(20);
  EXPECT_EQ(s->isPlaying(), GetParam().playing_after_two_paused_seconds);
  AudioListener::set_pause(false);
  Frames(4);
  EXPECT_EQ(s->isPlaying(), GetParam().playing_after_two_paused_seconds);  // 0.9 s in
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Sources, ListenerPause,
                         ::testing::ValuesIn(std::vector<PauseCase>{{"obeys", false, true},
                                                                    {"ignores", true, false}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
  AudioSource* s = AddSource(object, &one_second);
  s->PlayOneShot(&half_second);
  s->PlayOneShot(&one_second, 0.5f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 2);
  Frames(6);
  EXPECT_EQ(s->oneShotCount(), 1);
  s->Play();
  s->Stop();  // silences the main clip and every one-shot
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsAreCapped) {
  AudioSource* s = AddSource(object, nullptr);
  for (int i = 0; i < AudioSource::kMaxOneShots + 5; ++i) s->PlayOneShot(&one_second);
  EXPECT_EQ(s->oneShotCount(), AudioSource::kMaxOneShots);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhenDisabled) {
  AudioSource* s = AddSource(object, nullptr);
  s->Play();
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);

  s->clip = &one_second;
  s->Play();
  s->set_enabled(false);  // disabling stops it
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SourcePauseHaltsAndReadsNotPlaying) {
  AudioSource* s = AddSource(object, &one_second);
  s->Play();
  Frames(5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(10);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndKeptByTheEngine) {
  EXPECT_EQ(AudioListener::volume(), 1);
  AudioListener::set_volume(0.5f);
  EXPECT_EQ(engine.system<AudioSystem>().listenerVolume(), 0.5f);
  AudioListener::set_volume(3);
  EXPECT_EQ(AudioListener::volume(), 1);
  AudioListener::set_volume(-1);
  EXPECT_EQ(AudioListener::volume(), 0);
  AudioListener::set_volume(std::nanf(""));
  EXPECT_EQ(AudioListener::volume(), 0);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheService) {
  AudioSource* s = AddSource(object, &one_second);
  s->Play();
  engine.Destroy(object);
  Frames(3);  // nothing refers to the destroyed source any more (ASan checks)
  EXPECT_TRUE(engine.system<AudioSystem>().sources().empty());
}

}  // namespace
}  // namespace hg::test
