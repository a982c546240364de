/*
 * Tests how music volume, silencing panels, clip sequences and click sounds behave from frame to
 * frame. The music tests pair a slider with the handler on the music object and follow a volume
 * between slider, sound source and prefs store. The sequence tests record what is playing after
 * each frame, with clip lengths that are whole multiples of the 0.125 s step. The panel and button
 * tests check the listener's state and the flags that let a sound ignore it.
 */
#include <string>
#include <vector>

#include "core/audio/listener.h"
#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "core/render/camera.h"
#include "core/ui/slider.h"
#include "flow/audio_manager.h"
#include "flow/bg_music_handler.h"
#include "flow/button_sound.h"
#include "flow/set_time_volume.h"
#include "flow/volume_adjust.h"
#include "tests/flow/settings_fixture.h"

namespace hg::test {
namespace {

// ---------------------------------------------------------------- music volume

class MusicTest : public SettingsTest {
 protected:
  // The volume given here stands for the scene's value. It is set before the handler's created
  // hook runs, so a stored volume can still replace it.
  SoundSource& Music(const std::string& name = "Music", float volume = 1) {
    SceneObject& o = Build(name, [&](SceneObject& m) {
      m.Add<SoundSource>()->volume = volume;
      m.Add<BGMusicHandler>();
    });
    return *o.Find<SoundSource>();
  }
  // LoadValue places the starting value without it counting as a change by the player; the first
  // test relies on this when it finds nothing stored.
  Slider& VolumeSlider(float value = 1) {
    SceneObject& o = Build("Volume", [&](SceneObject& s) {
      s.Add<Slider>()->LoadValue(value);
      s.Add<VolumeAdjust>();
    });
    return *o.Find<Slider>();
  }
};

TEST_F(MusicTest, TheSliderSetsTheMusicVolumeAndKeepsIt) {
  SoundSource& music = Music();
  Slider& slider = VolumeSlider();
  Frames(1);
  EXPECT_FALSE(prefs.HasKey("MusicVolume"));  // untouched: nothing stored
  slider.set_value(0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(music.volume, 0.3f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume"), 0.3f);
}

// A source without a BGMusicHandler is not music to the slider, so it stays at 1 after the slider
// moves to 0.2.
TEST_F(MusicTest, WithoutALiveHandlerNoVolumeIsSet) {
  SoundSource& other = *engine.CreateObject("Other").Add<SoundSource>();
  Slider& slider = VolumeSlider();
  Frames(1);
  slider.set_value(0.2f);
  Frames(2);
  EXPECT_FLOAT_EQ(other.volume, 1);
  EXPECT_FALSE(BGMusicHandler::Instance);
}

TEST_F(MusicTest, TheFirstHandlerWinsAndALaterOneRemovesItself) {
  SoundSource& first = Music("First");
  // This frame lets the first handler settle in before the second is built; the later one must
  // then be the one to give way.
  Frames(1);
  SoundSource& second = Music("Second");
  Frames(2);
  SceneObject& later = second.sceneObject();
  EXPECT_EQ(BGMusicHandler::Instance.get(), first.sceneObject().Find<BGMusicHandler>());
  EXPECT_EQ(later.Find<BGMusicHandler>(), nullptr);  // the component went
  EXPECT_NE(later.Find<SoundSource>(), nullptr);     // its object and music stay

  // With the first gone, Instance empties. The second object cannot take over, because its handler
  // has already removed itself.
  engine.Destroy(first.sceneObject());
  Frames(1);
  EXPECT_FALSE(BGMusicHandler::Instance);
}

TEST_F(MusicTest, TheVolumeSurvivesARestart) {
  prefs.SetFloat("MusicVolume", 0.25f);  // set by the player in an earlier run
  SoundSource& music = Music("Music", 0.9f);
  Frames(1);
  EXPECT_FLOAT_EQ(music.volume, 0.25f);  // even before any slider is seen
  // The slider is built at 1 and must take over the stored 0.25. If it pushed its own value
  // instead, the music would jump to full volume.
  Slider& slider = VolumeSlider(1);
  Frames(2);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  EXPECT_FLOAT_EQ(music.volume, 0.25f);
}

// A missing key must not be read as volume zero or as full volume; 0.6 differs from both.
TEST_F(MusicTest, WithoutAStoredVolumeTheSceneVolumeHolds) {
  SoundSource& music = Music("Music", 0.6f);
  Frames(2);
  EXPECT_FLOAT_EQ(music.volume, 0.6f);
}

// ---------------------------------------------------------------- silencing panels

TEST_F(SettingsTest, APanelSilencesWhileShownAndGivesFullVolumeBack) {
  // Starts at 0.5 to pin down the rule that hiding the panel gives 1, not the volume from before
  // it was shown.
  Listener::set_volume(0.5f);
  SceneObject& panel = engine.CreateObject("Panel");
  panel.Add<SetTimeVolume>();
  EXPECT_EQ(Listener::volume(), 0);
  EXPECT_TRUE(Listener::pause());
  panel.SetActive(false);
  EXPECT_EQ(Listener::volume(), 1);
  EXPECT_FALSE(Listener::pause());
}

// ---------------------------------------------------------------- clip sequences

class SequenceTest : public SettingsTest {
 protected:
  // At 0.125 s a frame, 0.25 s lasts two frames and 0.5 s lasts four.
  SequenceTest() : a("a", 0.25f), b("b", 0.5f), c("c", 0.25f) {}

  AudioManager& Player(std::vector<const SoundClip*> clips) {
    SceneObject& o = Build("Player", [&](SceneObject& p) {
      SoundSource* s = p.Add<SoundSource>();
      // Keeps the source from starting by itself, so that what Record sees was started by the
      // sequence.
      s->playOnEnabled = false;
      AudioManager* m = p.Add<AudioManager>();
      m->adSource = s;
      m->adClips = std::move(clips);
    });
    source = o.Find<SoundSource>();
    return *o.Find<AudioManager>();
  }
  /// After each of `frames` frames: the clip playing, or "-".
  std::vector<std::string> Record(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kSettingsDt);
      // Read at the end of the frame, so the frame in which a clip runs out already shows "-".
      out.push_back(source->isPlaying() ? source->clip->name() : "-");
    }
    return out;
  }

  SoundClip a, b, c;
  SoundSource* source = nullptr;
};

// Clip a starts in the first frame and has ended by the close of the second, so its two frames
// show as "a", "-". In the same way b shows three times before its gap.
TEST_F(SequenceTest, PlaysTheClipsBackToBack) {
  Player({&a, &b, &c});
  // Each clip plays its length (a, c: 2 frames; b: 4) and the next starts in the frame after.
  const std::vector<std::string> expected = {"a", "-", "b", "b", "b", "-", "c", "-", "-"};
  EXPECT_EQ(Record(9), expected);
}

// Compared with two clips in a row there is no extra "-": the null slot costs no frame.
TEST_F(SequenceTest, AnEmptySlotIsPassedOverInTheSameFrame) {
  Player({&a, nullptr, &c});
  const std::vector<std::string> expected = {"a", "-", "c", "-", "-"};
  EXPECT_EQ(Record(5), expected);
}

// The sequence counts as playing from the moment it is enabled, and an empty list is noticed in
// the first frame.
TEST_F(SequenceTest, AnEmptyListEndsAfterOneFrame) {
  AudioManager& m = Player({});
  EXPECT_TRUE(m.playingSequence());
  engine.Frame(kSettingsDt);
  EXPECT_FALSE(m.playingSequence());
}

TEST_F(SequenceTest, EnablingAgainStartsFromTheFirstClip) {
  AudioManager& m = Player({&a, &b});
  Record(3);  // b is playing
  m.set_enabled(false);
  m.set_enabled(true);
  // The interrupted b is not resumed; the record equals that of a fresh start.
  const std::vector<std::string> expected = {"a", "-", "b"};
  EXPECT_EQ(Record(3), expected);
}

// No frame runs between the deactivation and the check, so the stop must take effect at once.
TEST_F(SequenceTest, DeactivatingTheObjectStopsTheSequence) {
  AudioManager& m = Player({&a, &b});
  Record(1);
  m.sceneObject().SetActive(false);
  EXPECT_FALSE(m.playingSequence());
}

// ---------------------------------------------------------------- click sounds

class ButtonSoundTest : public SettingsTest {
 protected:
  // Also hands the button's sound source back through `sound`, for the tests to read its flags.
  Button& ClickButton(SoundSource*& sound) {
    SceneObject& o = ButtonObject("Button", Rgba::white(), [](SceneObject&) {});
    sound = o.Add<SoundSource>();
    o.Add<HR_ButtonSound>()->clickSound = sound;
    return *o.Find<Button>();
  }
};

// The main camera is a condition for the click to have its effect; the next test is the same click
// without one.
TEST_F(ButtonSoundTest, AClickMakesTheSoundIgnoreTheSilencedListener) {
  engine.CreateObject("Camera").Add<Camera>()->main = true;
  SoundSource* sound = nullptr;
  Button& button = ClickButton(sound);
  EXPECT_FALSE(sound->ignoreListenerPause);
  // Asserted so that a refused press cannot be mistaken for a click that had no effect.
  ASSERT_TRUE(button.Press());
  EXPECT_TRUE(sound->ignoreListenerPause);
  EXPECT_TRUE(sound->ignoreListenerVolume);
}

TEST_F(ButtonSoundTest, WithoutACameraAClickChangesNothing) {
  SoundSource* sound = nullptr;
  Button& button = ClickButton(sound);
  ASSERT_TRUE(button.Press());
  EXPECT_FALSE(sound->ignoreListenerPause);
  EXPECT_FALSE(sound->ignoreListenerVolume);
}

}  // namespace
}  // namespace hg::test
