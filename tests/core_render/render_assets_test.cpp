// The render asset kinds from content data: materials with textures, normal maps, roughness,
// tiling and glow; meshes naming model files. Good entries and the exact faults of bad ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/asset_factories.h"
#include "core/render/material.h"
#include "core/render/mesh_asset.h"
#include "core/render/render_assets.h"
#include "tests/core_assets/asset_fixture.h"

namespace hg::test {
namespace {

class RenderAssets : public ::testing::Test {
 protected:
  // The factories must be registered before a library is opened, since Open builds the assets from
  // their kinds.
  void SetUp() override { RegisterRenderAssets(AssetFactories::Global()); }
  // Opens one asset file of `entries`; its faults, in order.
  std::vector<std::string> Open(const std::string& entries) {
    // The entries go into the list of assets/a.json, which is why the faults below name that file
    // and /assets/0 for the first entry. Several entries are passed as one text with commas
    // between them.
    dir_.WriteAssets({{"a", entries}});
    std::vector<ContentFault> faults;
    // Each call replaces the library, so an asset has to be looked up again after opening another.
    lib_ = ContentLibrary::Open(dir_.path(), faults);
    return Texts(faults);
  }
  template <class T>
  const T* Find(const char* name) const {
    // Gives null both for an unknown name and for an asset that is not a T, so the tests check the
    // pointer before using it.
    return dynamic_cast<const T*>(lib_->FindAsset(name, T::kKind));
  }
  TempContent dir_;
  std::unique_ptr<ContentLibrary> lib_;
};

TEST_F(RenderAssets, MaterialReadsEveryKeyAndKeepsTheOldOnesWorking) {
  ASSERT_EQ(Open(R"({"name": "wall", "kind": "Material", "color": [0.5, 0.5, 0.5],
                     "texture": "textures/wall.png", "normalMap": "textures/wall_n.png",
                     "roughness": 0.3, "tileSize": 2, "emission": [4, 3, 0]},
                    {"name": "old", "kind": "Material", "color": [1, 0, 0, 0.5],
                     "texture": "textures/glass.png"})"),
            std::vector<std::string>{});
  const Material* wall = Find<Material>("wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->texture, "textures/wall.png");
  EXPECT_EQ(wall->normalMap, "textures/wall_n.png");
  EXPECT_FLOAT_EQ(wall->roughness, 0.3f);
  EXPECT_FLOAT_EQ(wall->tileSize, 2);
  // Three components are enough, and alpha then becomes 1. Emission may go above 1, unlike the
  // base colour, because it is a strength of light.
  EXPECT_EQ(wall->emission, (Rgba{4, 3, 0, 1}));
  const Material* old = Find<Material>("old");
  ASSERT_NE(old, nullptr);
  // With a fourth component the alpha is kept as given.
  EXPECT_EQ(old->color, (Rgba{1, 0, 0, 0.5f}));
  // This entry leaves out the newer keys, so it must load without a fault and take these values.
  EXPECT_FLOAT_EQ(old->roughness, 0.8f);  // the defaults
  EXPECT_FLOAT_EQ(old->tileSize, 0);
  EXPECT_EQ(old->emission, Rgba::black());
}

TEST_F(RenderAssets, BadEntriesFaultAtTheirKey) {
  struct Case {
    const char* entry;
    const char* fault;
  };
  // Each entry has exactly one mistake, and the whole text is compared: file, path to the key,
  // rule and the value found. A change to the wording of a fault has to be made here too. Numbers
  // are tried just outside their range or of the wrong sign, and a missing key is reported
  // differently from an empty one.
  const Case cases[] = {
      {R"({"name": "bad", "kind": "Material", "roughness": 1.5})",
       "assets/a.json: /assets/0/roughness: must be in 0..1, got 1.5"},
      {R"({"name": "bad", "kind": "Material", "tileSize": -1})",
       "assets/a.json: /assets/0/tileSize: must be >= 0, got -1"},
      {R"({"name": "bad", "kind": "Material", "emission": [-1, 0, 0]})",
       "assets/a.json: /assets/0/emission: colour components must be in 0..64, got [-1,0,0]"},
      {R"({"name": "bad", "kind": "Material", "color": [2, 0, 0]})",
       "assets/a.json: /assets/0/color: colour components must be in 0..1, got [2,0,0]"},
      {R"({"name": "bad", "kind": "Material", "normalMap": 3})",
       "assets/a.json: /assets/0/normalMap: expected a file path relative to content/assets/"},
      {R"({"name": "bad", "kind": "Material", "normalMap": "../x.png"})",
       "assets/a.json: /assets/0/normalMap: file path 'assets/../x.png' must stay inside the "
       "content folder"},
      {R"({"name": "bad", "kind": "Mesh"})",
       "assets/a.json: /assets/0/file: missing; expected a file path relative to content/assets/"},
      {R"({"name": "bad", "kind": "Mesh", "file": ""})",
       "assets/a.json: /assets/0/file: expected a file path relative to content/assets/, not \"\""},
      {R"({"name": "bad", "kind": "Mesh", "file": "meshes/a.gltf", "scale": 2})",
       "assets/a.json: /assets/0/scale: unknown key 'scale' of Mesh (known: file)"},
  };
  for (const Case& c : cases) {
    // Comparing with a list of one also fails if a single mistake is reported twice.
    EXPECT_EQ(Open(c.entry), std::vector<std::string>{c.fault}) << c.entry;
    // Opening with faults still gives a library, but the bad entry is left out of it. Both kinds
    // are asked for because the table mixes them.
    EXPECT_EQ(lib_->FindAsset("bad", "Material"), nullptr);
    EXPECT_EQ(lib_->FindAsset("bad", "Mesh"), nullptr);
  }
}

TEST_F(RenderAssets, MeshKeepsItsFileAsWritten) {
  ASSERT_EQ(Open(R"({"name": "keypad", "kind": "Mesh", "file": "meshes/keypad.gltf"})"),
            std::vector<std::string>{});
  const MeshAsset* m = Find<MeshAsset>("keypad");
  ASSERT_NE(m, nullptr);
  // The path stays relative to content/assets/, as in the entry, with no folder put in front. The
  // test writes no model file, so the check is about the entry alone.
  EXPECT_EQ(m->file, "meshes/keypad.gltf");
}

}  // namespace
}  // namespace hg::test
