/*
 * Plays short clips on a SoundSource, steps the engine with Frames and checks what the source
 * reports afterwards. Each frame moves playback on by 0.1 s, as nine frames reading 0.9 s show, so
 * the frame counts are picked to land shortly before or after the end of a clip. Listener is
 * called statically, yet its volume is held by the engine's AudioSystem.
 */
#include <gtest/gtest.h>

#include "tests/core_audio/audio_fixture.h"

namespace hg::test {
namespace {

using SoundSourceTest = AudioFixture;

TEST_F(SoundSourceTest, IsPlayingUntilTheClipLengthHasPassed) {
  SoundSource* s = AddSource(object, &one_second);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(9);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9f, 1e-4);
  // Eleven frames make 1.1 s, past the one-second clip. A finished source also rewinds, so its
  // time reads 0 and not 1.
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(SoundSourceTest, PlayOnEnabledAndLooping) {
  SoundSource* s = AddSource(object, &half_second, true);
  s->loop = true;
  s->Play();  // the loop flag is taken at play
  EXPECT_TRUE(s->isPlaying());
  // 1.2 s into a 0.5 s loop is two whole rounds plus 0.2 s of the third.
  Frames(12);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-3);
}

TEST_F(SoundSourceTest, PlaybackKeepsRealTimeWhateverTheTimeScale) {
  SoundSource* s = AddSource(object, &one_second);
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
  SoundSource* s = AddSource(object, &one_second);
  s->ignoreListenerPause = GetParam().ignore_pause;
  s->Play();
  Frames(5);
  // Both cases are 0.5 s in at this point. The obeying source stays there through the 2 s pause
  // and still reads as playing, unlike one halted by its own Pause(); the ignoring one runs on to
  // its end.
  Listener::set_pause(true);
  Frames(20);
  EXPECT_EQ(s->isPlaying(), GetParam().playing_after_two_paused_seconds);
  Listener::set_pause(false);
  Frames(4);
  EXPECT_EQ(s->isPlaying(), GetParam().playing_after_two_paused_seconds);  // 0.9 s in
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Sources, ListenerPause,
                         ::testing::ValuesIn(std::vector<PauseCase>{{"obeys", false, true},
                                                                    {"ignores", true, false}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
  SoundSource* s = AddSource(object, &one_second);
  s->PlayOnce(&half_second);
  s->PlayOnce(&one_second, 0.5f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 2);
  // 0.6 s outlasts the half-second one-shot but not the one-second one, so each one-shot ends on
  // its own clock.
  Frames(6);
  EXPECT_EQ(s->oneShotCount(), 1);
  s->Play();
  s->Stop();  // silences the main clip and every one-shot
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(SoundSourceTest, OneShotsAreCapped) {
  SoundSource* s = AddSource(object, nullptr);
  // The five calls beyond the cap must not raise the count.
  for (int i = 0; i < SoundSource::kMaxOneShots + 5; ++i) s->PlayOnce(&one_second);
  EXPECT_EQ(s->oneShotCount(), SoundSource::kMaxOneShots);
}

TEST_F(SoundSourceTest, NothingPlaysWithoutAClipOrWhenDisabled) {
  SoundSource* s = AddSource(object, nullptr);
  s->Play();
  s->PlayOnce(nullptr);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);

  s->clip = &one_second;
  s->Play();
  s->set_enabled(false);  // disabling stops it
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundSourceTest, SourcePauseHaltsAndReadsNotPlaying) {
  SoundSource* s = AddSource(object, &one_second);
  s->Play();
  Frames(5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // These ten frames would carry the clip past its end if the pause did not hold the position at
  // 0.5 s.
  Frames(10);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-4);
}

TEST_F(SoundSourceTest, ListenerVolumeIsClampedAndKeptByTheEngine) {
  EXPECT_EQ(Listener::volume(), 1);
  Listener::set_volume(0.5f);
  EXPECT_EQ(engine.system<AudioSystem>().listenerVolume(), 0.5f);
  Listener::set_volume(3);
  EXPECT_EQ(Listener::volume(), 1);
  Listener::set_volume(-1);
  EXPECT_EQ(Listener::volume(), 0);
  // NaN compares false with both bounds, so a plain range check could let it through; the volume
  // must still read 0.
  Listener::set_volume(std::nanf(""));
  EXPECT_EQ(Listener::volume(), 0);
}

TEST_F(SoundSourceTest, DestroyedSourceLeavesTheService) {
  SoundSource* s = AddSource(object, &one_second);
  s->Play();
  engine.Destroy(object);
  Frames(3);  // nothing refers to the destroyed source any more (ASan checks)
  EXPECT_TRUE(engine.system<AudioSystem>().sources().empty());
}

}  // namespace
}  // namespace hg::test
