#pragma once
// Shared set-up of the level play, menu and link tests: an engine with a small content folder
// of its own (every scene the flow loads by name, empty), a memory-only prefs store, and ad and
// link services of the test's own, installed as the process-wide ones.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_kinds.h"
#include "core/audio/listener.h"
#include "core/content/content_kinds.h"
#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "core/log/log.h"
#include "core/physics/physics_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/services/ad_service.h"
#include "core/services/link_opener.h"
#include "core/services/scoped_global.h"
#include "core/services/service_kinds.h"
#include "core/ui/ui_kinds.h"
#include "flow/flow_kinds.h"
#include "tests/support/temp_folder.h"

namespace hg::test::playflow {

/// 1/64 s: exact in binary, so timed checks land on whole frames.
inline constexpr float kStep = 1.0f / 64;

/// The scenes of the test content, in build order; each is empty unless a test writes it.
inline const std::vector<std::string> kScenes = {
    "Start",         "MainMenu",           "LevelSelection",
    "LoadingScreen", "GamePlayScn_1_Easy", "GamePlayScn_1_Difficult",
    "Circulet"};

/// The text the game manager logs when one of its interstitials closes (demo network 0).
inline constexpr const char* kInterstitialClosedLog =
    "Interstitial closed from: DemoAds -> Resume Game ";

class PlayFlowTest : public ::testing::Test {
 protected:
  PlayFlowTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterContentKinds(r);
    RegisterAudioKinds(r);
    RegisterUiKinds(r);
    RegisterPhysicsKinds(r);
    RegisterServiceKinds(r);
    RegisterFlowKinds(r);

    std::string list;
    for (const std::string& s : kScenes) {
      list += (list.empty() ? "\"" : ", \"") + s + "\"";
      content.Write("scenes/" + s + ".json", R"({"objects": []})");
    }
    content.Write("build.json", "{\"scenes\": [" + list + "]}");

    // Short interstitials: one closes before the next request of a test comes.
    AdServiceSettings settings;
    settings.interstitialCloseDelay = 0.125f;
    settings.interstitialSeconds = 0.25f;
    settings.rewardedVideoSeconds = 1;
    ads.Configure(settings);
    links.settings().headless = true;
  }

  /// Opens the content (after a test wrote its own files) and starts in scene "Start".
  void SetUp() override {
    std::vector<ContentFault> faults;
    library = ContentLibrary::Open(content.path(), faults);
    for (const ContentFault& f : faults) ADD_FAILURE() << f.ToString();
    SceneService::Of(engine).set_content(library.get());
    ASSERT_TRUE(SceneService::Of(engine).LoadNow("Start"));
  }

  /// Loads a scene of the test content now (outside a frame).
  void Load(const std::string& name) { ASSERT_TRUE(SceneService::Of(engine).LoadNow(name)); }
  std::string Scene() const { return engine.activeSceneName(); }

  /// Steps frames of kStep until `seconds` of real time have passed.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kStep);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kStep);
  }

  /// A new object of the current scene with a component of kind T.
  template <class T>
  T& Make(const std::string& name, SceneObject* parent = nullptr) {
    return *engine.CreateObject(name, parent).Add<T>();
  }
  /// A new hidden object, for panels.
  SceneObject& Hidden(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(name, parent);
    o.SetActive(false);
    return o;
  }

  float TimeScale() const { return engine.time().timeScale; }

  // Order matters at teardown: the engine goes first, while the services it may touch exist.
  LogCapture log;
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  TempFolder content{"hg_flow_play"};
  std::unique_ptr<ContentLibrary> library;
  AdService ads;
  ScopedGlobal<AdService> scoped_ads{ads};
  LinkOpener links;
  ScopedGlobal<LinkOpener> scoped_links{links};
  Engine engine;
};

}  // namespace hg::test::playflow
