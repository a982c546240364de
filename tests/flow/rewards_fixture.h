#pragma once
// Shared set-up of the ad, reward and level-complete tests: an engine with a small content
// folder of its own (a first scene with an AdsManager, a main menu, a level with the
// level-complete panel), a memory-only prefs store, and ad, analytics and link services of the
// test's own, installed as the process-wide ones.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_kinds.h"
#include "core/content/content_kinds.h"
#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/physics/physics_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/services/ad_service.h"
#include "core/services/analytics_service.h"
#include "core/services/link_opener.h"
#include "core/services/scoped_global.h"
#include "core/services/service_kinds.h"
#include "core/ui/ui_kinds.h"
#include "flow/ads_manager.h"
#include "flow/flow_kinds.h"
#include "tests/support/temp_folder.h"

namespace hg::test {

/// 1/64 s: exact in binary, so timed checks land on whole frames.
inline constexpr float kDt = 1.0f / 64;

/// The first scene of the test content: an AdsManager with a consent dialog and the analytics
/// start as its children (they carry over with it), moving on to "MainMenu".
inline constexpr const char* kFirstScene = R"({
  "objects": [
    {"id": 1, "name": "Ads", "components": [
      {"kind": "AdsManager", "nextScntoLoad": "MainMenu", "bundleIdentifierAndroid": "com.example.test",
       "userConsentDialog": "Ads/Dialog", "analyticsObj": "Ads/Analytics"}],
     "children": [
       {"id": 2, "name": "Dialog", "active": false, "components": []},
       {"id": 3, "name": "Analytics", "active": false, "components": [{"kind": "AnalyticsInitializer"}]}
     ]}
  ]
})";

/// A level: the panel template placed, its panel hidden until completion.
inline constexpr const char* kLevelScene = R"({
  "objects": [
    {"id": 1, "template": "panel", "name": "Complete"}
  ]
})";

/// A reduced level-complete panel: the tally on the root, the panel (hidden) with its texts.
inline constexpr const char* kPanelTemplate = R"({
  "id": 1, "name": "panel", "components": [{"kind": "LevelLootTally"}],
  "children": [
    {"id": 2, "name": "Panel", "active": false, "components": [
      {"kind": "SoundSource"},
      {"kind": "LevelCompleteCanvas", "GemText": "Panel/Gems", "totalCash": "Panel/Cash"}],
     "children": [
       {"id": 3, "name": "Gems", "components": [{"kind": "Text"}]},
       {"id": 4, "name": "Cash", "components": [{"kind": "Text"}]}
     ]}
  ]
})";

class RewardsTest : public ::testing::Test {
 protected:
  RewardsTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterContentKinds(r);
    RegisterAudioKinds(r);
    RegisterUiKinds(r);
    RegisterPhysicsKinds(r);
    RegisterServiceKinds(r);
    RegisterFlowRewardKinds(r);

    content.Write("build.json", R"({"scenes": ["First", "MainMenu", "Level", "LevelSelection"]})");
    content.Write("scenes/First.json", kFirstScene);
    content.Write("scenes/MainMenu.json", R"({"objects": []})");
    content.Write("scenes/Level.json", kLevelScene);
    content.Write("scenes/LevelSelection.json", R"({"objects": []})");
    content.Write("templates/panel.json", kPanelTemplate);
    std::vector<ContentFault> faults;
    library = ContentLibrary::Open(content.path(), faults);
    EXPECT_TRUE(faults.empty());
    SceneService::Of(engine).set_content(library.get());

    ConfigureAds(AdFillMode::Fill);
    LinkSettings link_settings;
    link_settings.headless = true;
    links.settings() = link_settings;
  }

  /// Fresh ad settings on the test's service; the consent file lives in `data`.
  void ConfigureAds(AdFillMode mode) {
    AdServiceSettings settings;
    settings.mode = mode;
    settings.dataFolder = data.path();
    ads.Configure(settings);
  }

  /// Loads a scene of the test content now (outside a frame).
  void Load(const std::string& name) { ASSERT_TRUE(SceneService::Of(engine).LoadNow(name)); }
  std::string Scene() const { return engine.activeSceneName(); }

  /// Steps frames of kDt until `seconds` of real time have passed.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }

  /// The live manager (the first scene must have been loaded).
  static AdsManager& Manager() { return *AdsManager::instance; }

  /// A consent answer stored on this device in an earlier run.
  void StoreConsent(bool consent) {
    AdService earlier;
    AdServiceSettings settings;
    settings.dataFolder = data.path();
    earlier.Configure(settings);
    earlier.SetUserConsent(consent);
    ads.Configure(ads.settings());  // reads the stored answer, as a new run would
  }

  // Order matters at teardown: the engine goes first, while the services it may touch exist.
  LogCapture log;
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  TempFolder content{"hg_flow_rewards"};
  TempFolder data{"hg_flow_rewards"};
  std::unique_ptr<ContentLibrary> library;
  AdService ads;
  ScopedGlobal<AdService> scoped_ads{ads};
  AnalyticsService analytics;
  ScopedGlobal<AnalyticsService> scoped_analytics{analytics};
  LinkOpener links;
  ScopedGlobal<LinkOpener> scoped_links{links};
  Engine engine;
};

}  // namespace hg::test
