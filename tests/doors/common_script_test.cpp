/*
 * Checks the level master component: how it claims the shared instance, finds the player, keeps
 * the language in the prefs and plays loose sounds. Much of this happens while the component is
 * being added, so the tests set tags, scene names and prefs first and then call MakeMaster.
 * Destruction, debug keys and the end of a sound need frames, which the tests run through the
 * fixture's engine. Several masters may be made in one engine, and the newest takes over.
 */
#include "doors/common_script.h"

#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "tests/doors/doors_fixture.h"

namespace hg::test {
namespace {

constexpr const char* kNoPlayerError =
    "ERROR: In LEVEL_MASTER field 'player' not assigned! Stability is not guaranteed!";

class CommonScriptTest : public DoorsTest {
 protected:
  // The engine owns the object, and the returned reference is good only until a newer master's
  // arrival has the component destroyed at the end of a frame.
  CommonScript& MakeMaster(std::string name = "Master") {
    return *engine.CreateObject(std::move(name)).Add<CommonScript>();
  }
};

TEST_F(CommonScriptTest, NewestLevelMasterWinsAndTheOlderIsDestroyed) {
  CommonScript& first = MakeMaster("First");
  EXPECT_EQ(CommonScript::Instance.get(), &first);
  CommonScript& second = MakeMaster("Second");
  EXPECT_EQ(CommonScript::Instance.get(), &second);
  // A Ref turns false once its component is gone, whereas the plain reference `first` may not be
  // used after the frame.
  const Ref<CommonScript> old(&first);
  engine.Frame(kDt);
  EXPECT_FALSE(old) << "the older level master component is destroyed at the end of the frame";
  EXPECT_NE(engine.Find("First"), nullptr) << "only the component goes, not its object";
  EXPECT_EQ(LevelMaster(), &second);
}

TEST_F(CommonScriptTest, FindsThePlayerByTagOrLogsTheFixedError) {
  {
    // The inner block ends this capture before the second master is made, so each log covers one
    // creation.
    LogCapture log;
    CommonScript& master = MakeMaster();
    EXPECT_FALSE(master.player);
    EXPECT_EQ(log.Count(kNoPlayerError), 1);
  }
  SceneObject& body = engine.CreateObject("Body");
  // The tag has to be there before the master is made, since the lookup runs at creation.
  body.set_tag("Player");
  LogCapture log;
  CommonScript& master = MakeMaster();
  EXPECT_EQ(master.player.get(), &body);
  EXPECT_FALSE(log.Has(kNoPlayerError));

  master.GetPlayer(nullptr);
  EXPECT_EQ(master.player.get(), &body) << "an absent object leaves the player unchanged";
}

TEST_F(CommonScriptTest, LanguageIsStoredPerSceneWithSpacedKeys) {
  engine.SetActiveScene("GamePlayScn_1_Easy", 1);
  CommonScript& master = MakeMaster();
  master.SetCurrentLanguage(1);
  master.SaveCurrentLanguage();
  EXPECT_EQ(prefs.GetInt("GOT_LANGUAGE_SAVES"), 1);
  // The key is the scene name, a space, "currentlanguage" and a closing space. The two checks
  // below make sure that neither spelling with fewer spaces is written, as stored languages are
  // found only under the exact key.
  EXPECT_EQ(prefs.GetInt("GamePlayScn_1_Easy currentlanguage "), 1);
  EXPECT_FALSE(prefs.HasKey("GamePlayScn_1_Easycurrentlanguage"));
  EXPECT_FALSE(prefs.HasKey("GamePlayScn_1_Easy currentlanguage"));

  // Another scene has no key of its own: it reads 0.
  engine.SetActiveScene("B", 2);
  // The marker key is set by now, so the load does take place and replaces the 1 in memory with
  // the missing key's 0.
  master.LoadCurrentLanguage();
  EXPECT_EQ(master.GetCurrentLanguage(), 0);

  engine.SetActiveScene("GamePlayScn_1_Easy", 1);
  master.LoadCurrentLanguage();
  EXPECT_EQ(master.GetCurrentLanguage(), 1);
}

TEST_F(CommonScriptTest, WithoutTheMarkerKeyTheLanguageStays) {
  engine.SetActiveScene("A", 1);
  prefs.SetInt("A currentlanguage ", 1);
  CommonScript& master = MakeMaster();
  EXPECT_EQ(master.current_language, 0) << "loaded at creation, but nothing was ever saved";
  // 3 is neither the stored 1 nor the starting 0, so a load of either value would show.
  master.current_language = 3;
  master.LoadCurrentLanguage();
  EXPECT_EQ(master.current_language, 3);

  // With the marker present, the same stored 1 now counts.
  prefs.SetInt("GOT_LANGUAGE_SAVES", 1);
  CommonScript& next = MakeMaster("Next");
  EXPECT_EQ(next.current_language, 1) << "auto_load_on_awake reads the scene's key at creation";
}

TEST_F(CommonScriptTest, DebugKeysSwitchTheLanguageOnlyInDebugMode) {
  CommonScript& master = MakeMaster();
  struct Case {
    bool debug;
    bool c, g;
    int expected;
  };
  // C sets language 1 and G sets 0; with both tapped in one frame G has the last word. The
  // starting 5 is a value neither key sets, so it shows that nothing was switched.
  const Case cases[] = {
      {false, true, false, 5}, {false, false, true, 5}, {true, true, false, 1},
      {true, false, true, 0},  {true, true, true, 0},
  };
  for (const Case& k : cases) {
    master.debug = k.debug;
    master.current_language = 5;
    if (k.c) input.Tap(Key::C);
    if (k.g) input.Tap(Key::G);
    engine.Frame(kDt);
    EXPECT_EQ(master.current_language, k.expected)
        << "debug " << k.debug << " C " << k.c << " G " << k.g;
  }
}

TEST_F(CommonScriptTest, CreateAndPlayAudioMakesAFlatOneShotThatOutlivesItsClipOnly) {
  CommonScript& master = MakeMaster();
  const size_t before = engine.objects().size();
  master.CreateAndPlayAudio(nullptr);
  EXPECT_EQ(engine.objects().size(), before) << "no clip: no object";

  // Half a second long, which is the time the sound object has to live.
  const SoundClip clip("creak", 0.5f);
  master.CreateAndPlayAudio(&clip);
  master.CreateAndPlayAudio(&clip);
  const std::vector<SceneObject*> sounds = [&] {
    std::vector<SceneObject*> out;
    for (SceneObject* o : engine.objects()) {
      if (o != nullptr && o->name() == "audio") out.push_back(o);
    }
    return out;
  }();
  ASSERT_EQ(sounds.size(), 2u) << "calls overlap freely";
  const SoundSource* source = sounds[0]->Find<SoundSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->spatialBlend, 0);
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_EQ(sounds[0]->transform().position(), Vec3::zero());

  // Held as a Ref because the object is destroyed during the runs below, after which the pointers
  // in `sounds` are stale.
  const Ref<SceneObject> first(sounds[0]);
  // At time scale 0 a full second passes without using up the clip's 0.5 s; at scale 1 the next
  // 0.5 s ends it.
  engine.set_timeScale(0);
  Run(1);
  EXPECT_TRUE(first) << "waits in scaled time";
  engine.set_timeScale(1);
  Run(0.5f);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace hg::test
