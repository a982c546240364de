#pragma once
// Shared set-up of the coins and characters tests: an engine with a memory-only prefs store and
// a small content folder of its own (three character templates, a roster written per test, a
// character screen wired like the game's, and the scenes it moves to).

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
#include "core/log/log.h"
#include "core/physics/physics_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/render/render_kinds.h"
#include "core/scene/engine.h"
#include "core/services/reward_events.h"
#include "core/services/service_kinds.h"
#include "core/ui/text.h"
#include "core/ui/ui_kinds.h"
#include "flow/flow_kinds.h"
#include "flow/player_select_manager.h"
#include "tests/support/temp_folder.h"

namespace hg::test {

/// Exact in binary, so timed checks land on whole frames.
inline constexpr float kCoinsDt = 0.125f;

/// The character screen of the tests: the game's wiring, without the looks.
inline constexpr const char* kCharacterScreen = R"({
  "objects": [
    {"id": 1, "name": "SpawnPoint", "transform": {"position": [1, 0.5, 2], "rotation": [0, 30, 0]}},
    {"id": 2, "name": "Selector", "components": [
      {"kind": "PlayerSelectManager", "playerSpawnLocation": "SpawnPoint",
       "buyCarButton": "UI/Buy", "playerPrice": "UI/PricePanel/Price", "selectButton": "UI/Select",
       "currency": "UI/Coins", "outOfCash": "UI/OutOfCash", "unlockBtn": "UI/Unlock",
       "unlockCounterTxt": "UI/Unlock/Counter",
       "playerStats": ["UI/Stats_0", "UI/Stats_1", "UI/Stats_2"]}]},
    {"id": 3, "name": "UI", "components": [{"kind": "Canvas"}], "children": [
      {"id": 4, "name": "Buy", "components": [{"kind": "Image"}, {"kind": "Button"}]},
      {"id": 5, "name": "Select", "components": [{"kind": "Image"}, {"kind": "Button"}]},
      {"id": 6, "name": "PricePanel", "children": [
        {"id": 7, "name": "Price", "components": [{"kind": "Text"}]}]},
      {"id": 8, "name": "Coins", "components": [{"kind": "Text"}]},
      {"id": 9, "name": "OutOfCash", "active": false},
      {"id": 10, "name": "Unlock", "components": [{"kind": "Image"}, {"kind": "Button"}],
       "children": [{"id": 11, "name": "Counter", "components": [{"kind": "Text"}]}]},
      {"id": 12, "name": "Stats_0", "active": false},
      {"id": 13, "name": "Stats_1", "active": false},
      {"id": 14, "name": "Stats_2", "active": false}
    ]}
  ]
})";

/// A roster entry of the test content (templates "hero_a", "hero_b", "hero_c").
inline std::string Entry(const std::string& hero, int price, bool unlocked = false) {
  return R"({"playerObject": ")" + hero + R"(", "price": )" + std::to_string(price) +
         R"(, "unlocked": )" + (unlocked ? "true" : "false") + "}";
}

/// The usual roster: a free starter, a bought one and a dear one.
inline std::string ThreeHeroes() {
  return Entry("hero_a", 0, true) + "," + Entry("hero_b", 500) + "," + Entry("hero_c", 3000);
}

class CoinsTest : public ::testing::Test {
 protected:
  CoinsTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterContentKinds(r);
    RegisterAudioKinds(r);
    RegisterRenderKinds(r);
    RegisterUiKinds(r);
    RegisterPhysicsKinds(r);
    RegisterServiceKinds(r);
    RegisterFlowKinds(r);
    // Joins of components from earlier tests (gone with their engines) are not counted.
    RewardEvents::RewardUnlock().Clear();
    content.Write("build.json",
                  R"({"scenes": ["CharacterScreen", "LevelSelection", "MainMenu", "Other"]})");
    content.Write("scenes/CharacterScreen.json", kCharacterScreen);
    content.Write("scenes/LevelSelection.json", R"({"objects": []})");
    content.Write("scenes/MainMenu.json", R"({"objects": []})");
    content.Write("scenes/Other.json", R"({"objects": []})");
    for (const char* hero : {"hero_a", "hero_b", "hero_c"}) {
      content.Write(
          std::string("templates/") + hero + ".json",
          std::string(R"({"name": ")") + hero + R"(", "components": [{"kind": "DebugLog"}]})");
    }
  }

  /// Writes the roster (the entries of its "players" list, as JSON) and opens the content.
  void OpenWithRoster(const std::string& players) {
    content.Write("assets/roster.json", R"({"assets": [{"name": "PlayerBank", "kind": "PlayerBank",
        "players": [)" + players + "]}]}");
    Open();
  }
  /// Opens the content as it is; the faults of opening are kept in `open_faults`.
  void Open() {
    library = ContentLibrary::Open(content.path(), open_faults);
    SceneService::Of(engine).set_content(library.get());
  }
  /// Loads a scene of the test content now (outside a frame).
  void Load(const std::string& name) { ASSERT_TRUE(SceneService::Of(engine).LoadNow(name)); }
  /// Loads the character screen and runs its first frame.
  PlayerSelectManager& Screen() {
    Load("CharacterScreen");
    engine.Frame(kCoinsDt);
    return *engine.Find("Selector")->Find<PlayerSelectManager>();
  }

  SceneObject& Object(const std::string& path) const { return *engine.Find(path); }
  bool Shown(const std::string& path) const {
    const SceneObject* o = engine.Find(path);
    return o != nullptr && o->activeFlag();
  }
  std::string TextOf(const std::string& path) const {
    const SceneObject* o = engine.Find(path);
    const Text* t = o != nullptr ? o->Find<Text>() : nullptr;
    return t != nullptr ? t->text : "<none>";
  }
  /// Names of the live character copies in the scene.
  std::vector<std::string> Copies() const {
    std::vector<std::string> out;
    for (const SceneObject* o : engine.objects()) {
      if (o != nullptr && !o->destroyRequested() && o->name().rfind("hero_", 0) == 0) {
        out.push_back(o->name());
      }
    }
    return out;
  }
  int Int(const std::string& key) const { return prefs.GetInt(key); }

  // The engine goes first at teardown, while the store and the content it may touch exist.
  LogCapture log;
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  TempFolder content{"hg_flow_coins"};
  std::vector<ContentFault> open_faults;
  std::unique_ptr<ContentLibrary> library;
  Engine engine;
};

}  // namespace hg::test
