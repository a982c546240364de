// Scenes that name assets: the fixture folder loads with every reference resolved, passes the
// content check, and the built-in font resolves with no asset entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_all_kinds.h"
#include "core/anim/animator.h"
#include "core/audio/sound_source.h"
#include "core/content/asset_factories.h"
#include "core/content/content_check.h"
#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "core/prefs/prefs_store.h"
#include "core/reflect/type_registry.h"
#include "core/render/mesh_view.h"
#include "core/scene/engine.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "tests/core_assets/asset_fixture.h"

namespace hg::test {
namespace {

// Shared setup for the scene tests. A test calls Open first, then Load, then reads the built
// components through On. Open and Load report into the same fault list, so a test that expects
// faults from both has to clear it in between.
class AssetSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllKinds(); }
  /// Opens `dir` for the engine; false (with the faults in `faults`) when it does not open clean.
  bool Open(const std::string& dir) {
    // Problems found while opening land in the fault list, and an empty list is what counts as
    // success.
    lib = ContentLibrary::Open(dir, faults);
    // The scene service gets a plain pointer while the fixture keeps ownership. It is handed over
    // even when faults were found, which lets a test go on to load a scene from a folder with a
    // bad entry.
    SceneService::Of(engine).set_content(lib.get());
    return faults.empty();
  }
  bool Load(const std::string& scene) { return SceneService::Of(engine).LoadNow(scene, &faults); }
  // Finds a component by the name of its object. The result is null both when the object is
  // missing and when it lacks the component, so callers assert on it before reading fields.
  template <class T>
  T* On(const std::string& name) {
    SceneObject* o = engine.Find(name);
    return o == nullptr ? nullptr : o->Find<T>();
  }

  // Declared ahead of the guard that is built from it: members are destroyed in reverse order, so
  // the guard goes first and the store is still alive at that point.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  std::vector<ContentFault> faults;
  std::unique_ptr<ContentLibrary> lib;  // outlives the engine
  Engine engine;
};

TEST_F(AssetSceneTest, FixtureSceneResolvesEveryAssetItNames) {
  ASSERT_TRUE(Open(HG_ASSETS_FIXTURE)) << ::testing::PrintToString(Texts(faults));
  ASSERT_TRUE(Load("AssetsDemo")) << ::testing::PrintToString(Texts(faults));

  const SoundSource* door = On<SoundSource>("Door");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(door->clip, nullptr);
  // Compares addresses, so the source must point at the library's own clip; an equal copy would
  // not pass.
  EXPECT_EQ(door->clip, lib->FindAsset("door_creak", "SoundClip"));
  EXPECT_EQ(door->clip->file, "sounds/door_creak.ogg");

  const MeshView* lamp = On<MeshView>("Lamp");
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(lamp->sharedMaterial(), nullptr);
  EXPECT_EQ(lamp->sharedMaterial()->name(), "Lamp_Glass");
  EXPECT_EQ(lamp->sharedMaterial()->texture, "textures/glass.png");

  // The controller's file sorts before the clip's; the state still has its clip.
  const Animator* animator = On<Animator>("Lamp");
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller, nullptr);
  const int flicker = animator->controller->FindState("Flicker");
  // A negative index would turn into a huge one in the size_t casts below, so the test stops here
  // if the state is not found.
  ASSERT_GE(flicker, 0);
  EXPECT_EQ(animator->controller->states[static_cast<size_t>(flicker)].clip,
            lib->FindAsset("Lamp_Flicker", "AnimationClip"));
  // The comparison above would also hold if both sides were null, so this rules that out.
  EXPECT_NE(animator->controller->states[static_cast<size_t>(flicker)].clip, nullptr);

  const Image* icon = On<Image>("Icon");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->sprite, nullptr);
  EXPECT_EQ(icon->sprite->name(), "UseIcon");
  EXPECT_TRUE(icon->sprite->hasRect);

  const Text* hint = On<Text>("Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->font, &Font::Default());
}

TEST_F(AssetSceneTest, FixturePassesTheContentCheck) {
  const ContentCheckReport report = CheckContent(HG_ASSETS_FIXTURE);
  EXPECT_TRUE(report.ok()) << ::testing::PrintToString(Texts(report.faults));
  EXPECT_EQ(report.scenes, 1);
  // Matches the five assets looked up in the test above: sound clip, material, controller,
  // animation clip and sprite. The built-in font used by the hint adds nothing to the count.
  EXPECT_EQ(report.assets, 5);
}

TEST_F(AssetSceneTest, BuiltinFontResolvesWithNoEntryAndOnlyByItsName) {
  TempContent dir;
  dir.Write("build.json", R"({"scenes": ["Menu", "Odd"]})");
  dir.Write("scenes/Menu.json", R"({"objects": [{"name": "Title", "components": [
    {"kind": "UiRect"}, {"kind": "Text", "font": "Arial.ttf"}]}]})");
  dir.Write("scenes/Odd.json", R"({"objects": [{"name": "Title", "components": [
    {"kind": "UiRect"}, {"kind": "Text", "font": "Arial"}]}]})");
  // Opening succeeds although Odd names a font that does not exist. A bad reference inside a scene
  // shows up only when that scene is loaded.
  ASSERT_TRUE(Open(dir.path())) << ::testing::PrintToString(Texts(faults));
  EXPECT_EQ(lib->assetCount(), 0u);

  EXPECT_EQ(lib->FindAsset("Arial.ttf", "Font"), &Font::Default());
  // The kind has to match as well as the name.
  EXPECT_EQ(lib->FindAsset("Arial.ttf", "Sprite"), nullptr);

  ASSERT_TRUE(Load("Menu")) << ::testing::PrintToString(Texts(faults));
  const Text* title = On<Text>("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font, &Font::Default());

  EXPECT_FALSE(Load("Odd"));
  // The path in the fault counts from zero: components/1 is the Text, since UiRect is entry 0. The
  // list holds this one fault because the open and the first load added none.
  EXPECT_EQ(Texts(faults),
            (std::vector<std::string>{
                "scenes/Odd.json: /objects/0/components/1/font: no Font asset named 'Arial'"}));
}

// A data asset with a font field, as game folders define them.
class TestCaption final : public Asset {
 public:
  static constexpr std::string_view kKind = "TestCaption";
  explicit TestCaption(std::string name) : Asset(std::move(name)) {}
  std::string_view kind() const override { return kKind; }
  const Font* font = nullptr;
};

TEST_F(AssetSceneTest, BuiltinFontResolvesFromOtherAssets) {
  // Both registrations have to come before Open, which builds the asset entries and needs to know
  // the kind and its font field by then.
  TypeRegistry::Global().Record<TestCaption>("TestCaption").Field("font", &TestCaption::font);
  AssetFactories::Global().RegisterRecord<TestCaption>();
  TempContent dir;
  // Fancy refers to Title, which is defined after it in the same list, so this also covers a
  // reference to a later entry.
  dir.WriteAssets({{"captions", R"({"name": "Plain", "kind": "TestCaption", "font": "Arial.ttf"},
                                   {"name": "Fancy", "kind": "TestCaption", "font": "Title"},
                                   {"name": "Title", "kind": "Font", "file": "fonts/title.ttf"})"}});
  ASSERT_TRUE(Open(dir.path())) << ::testing::PrintToString(Texts(faults));
  const auto* plain = dynamic_cast<const TestCaption*>(lib->FindAsset("Plain", "TestCaption"));
  const auto* fancy = dynamic_cast<const TestCaption*>(lib->FindAsset("Fancy", "TestCaption"));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(fancy, nullptr);
  EXPECT_EQ(plain->font, &Font::Default());
  EXPECT_EQ(fancy->font, lib->FindAsset("Title", "Font"));
  EXPECT_NE(fancy->font, nullptr);
}

// A scene naming an asset whose entry is faulty is refused; the entry's own fault says why.
TEST_F(AssetSceneTest, SceneNamingAFaultyAssetIsRefused) {
  TempContent dir;
  dir.Write("build.json", R"({"scenes": ["Hall"]})");
  dir.WriteAssets({{"sounds", R"({"name": "door_creak", "kind": "SoundClip", "length": -1})"}});
  dir.Write("scenes/Hall.json", R"({"objects": [{"name": "Door", "components": [
    {"kind": "SoundSource", "clip": "door_creak"}]}]})");
  EXPECT_FALSE(Open(dir.path()));
  EXPECT_EQ(
      Texts(faults),
      (std::vector<std::string>{"assets/sounds.json: /assets/0/length: must be >= 0, got -1"}));
  // Drops the fault from opening so that the next comparison sees only what the load reports.
  faults.clear();
  EXPECT_FALSE(Load("Hall"));
  EXPECT_EQ(Texts(faults),
            (std::vector<std::string>{"scenes/Hall.json: /objects/0/components/0/clip: no "
                                      "SoundClip asset named 'door_creak'"}));
  // The refused scene leaves no object behind.
  EXPECT_EQ(engine.Find("Door"), nullptr);
}

}  // namespace
}  // namespace hg::test
