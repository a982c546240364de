/*
 * Gives each content test its own folder, preferences and engine, and records component hooks as
 * text so that tests can compare their order. SetUp registers the test kinds and empties the
 * record; a test then writes its files, calls Open to read them and Load to bring up a scene.
 * Faults of opening and of loading are collected in separate lists.
 */
#pragma once
// A temporary content folder, test-only kinds that record their hooks, and a fixture that opens
// the folder for an engine.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/content/asset_factories.h"
#include "core/content/content_kinds.h"
#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "core/events/scene_event.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "tests/support/temp_folder.h"

namespace hg::test {

// One list for the whole process, shared by every Probe, which is why SetUp clears it. The
// function returns the list itself, so a reference taken from it also sees later calls and clears.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

enum class Mood { Calm = 0, Tense = 1 };

class TestClip final : public Asset {
 public:
  static constexpr std::string_view kKind = "TestClip";
  explicit TestClip(std::string name) : Asset(std::move(name)) {}
  std::string_view kind() const override { return kKind; }
  float length = 0;
};

/// Records its hooks with the values it sees at that moment.
class Probe : public GameComponent {
 public:
  std::string label = "p";
  int count = 3;
  Mood mood = Mood::Calm;
  Ref<SceneObject> target;
  Ref<Probe> peer;
  const TestClip* clip = nullptr;
  SceneEvent OnFire;
  // Registered as state and not as a field: scene data that sets it is refused, while wired calls
  // to Ping change it.
  int hits = 0;

  void OnCreate() override {
    // Gives lines such as "a.OnCreate count=7 target=B". An empty target prints as "-", so the
    // line also shows whether references were resolved before the hook ran.
    Calls().push_back(label + ".OnCreate count=" + std::to_string(count) +
                      " target=" + (target ? target->name() : "-"));
  }
  void OnEnabled() override { Calls().push_back(label + ".OnEnabled"); }
  void OnFirstFrame() override { Calls().push_back(label + ".OnFirstFrame"); }
  void OnFrame() override { Calls().push_back(label + ".OnFrame"); }
  void OnDestroyed() override { Calls().push_back(label + ".OnDestroyed"); }
  void Ping() { ++hits; }
  void PingInt(int v) { hits += v; }
};

inline void RegisterTestKinds() {
  TypeRegistry& r = TypeRegistry::Global();
  // The registries are process-wide and this runs in each test's SetUp, so registering the same
  // kinds again has to be harmless.
  RegisterContentKinds(r);
  r.Enum<Mood>("Mood", {{"Calm", 0}, {"Tense", 1}});
  // Both Ping operations share one name and differ in their argument. A wired call with 2 uses the
  // int form, one without an argument the plain form, and a string fits neither.
  r.Component<Probe>("Probe")
      .Field("label", &Probe::label)
      .Field("count", &Probe::count)
      .Field("mood", &Probe::mood)
      .Field("target", &Probe::target)
      .Field("peer", &Probe::peer)
      .Field("clip", &Probe::clip)
      .Field("OnFire", &Probe::OnFire)
      .State("hits", &Probe::hits)
      .Op("Ping", &Probe::Ping)
      .Op("Ping", &Probe::PingInt);
  r.Record<TestClip>("TestClip").Field("length", &TestClip::length);
  AssetFactories::Global().RegisterRecord<TestClip>();
}

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestKinds();
    Calls().clear();
  }
  /// Opens the folder; faults of opening are kept in open_faults.
  void Open() {
    // May be called again within a test to read changed files. The old library is dropped by this
    // assignment, so the service must be handed the new pointer straight after.
    lib = ContentLibrary::Open(dir.path(), open_faults);
    SceneService::Of(engine).set_content(lib.get());
  }
  bool Load(const std::string& name) { return SceneService::Of(engine).LoadNow(name, &faults); }
  std::vector<std::string> FaultTexts() const {
    std::vector<std::string> out;
    for (const ContentFault& f : faults) out.push_back(f.ToString());
    return out;
  }

  // Members are destroyed in reverse order, so this store must stand before scoped_prefs, which is
  // built from it.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  TempFolder dir{"hg_content_test"};
  std::vector<ContentFault> open_faults;
  std::vector<ContentFault> faults;
  std::unique_ptr<ContentLibrary> lib;  // outlives the engine
  Engine engine;
};

}  // namespace hg::test
