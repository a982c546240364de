// The glTF reader on the shipped models and on small broken files written here.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/render/gltf_mesh.h"

namespace hg::test {
namespace {

// HG_CONTENT_DIR comes from the build as a string literal, so the tests find the models from any
// working directory.
std::string Model(const std::string& name) {
  return std::string(HG_CONTENT_DIR) + "/assets/meshes/" + name + ".gltf";
}

// The name is fixed for each case, so a later run overwrites the file instead of adding another.
std::string WriteTemp(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("hg_gltf_" + name);
  std::ofstream(path) << text;
  return path.string();
}

// One triangle in the file's x-y plane facing +z, its buffer embedded (3 positions, 3 indices).
std::string Triangle(const std::string& index_count, bool bad_index = false) {
  // Positions (0,0,0) (1,0,0) (0,1,0) as floats, then indices 0 1 2 (uint16) and padding.
  // A bad index makes the third one 9.
  const std::string buffer = std::string("AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAA") +
                             (bad_index ? "kAAAA=" : "IAAAA=");
  // The index count is spliced in as text, so a caller can claim more indices than the buffer
  // holds. The sizes fit three of each: positions take 3 * 3 * 4 = 36 bytes, indices 3 * 2 = 6,
  // and two bytes of padding make 44.
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0, "translation": [0, 2, 0]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "buffers": [{"byteLength": 44, "uri": "data:application/octet-stream;base64,)" +
         buffer + R"("}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
       "min": [0, 0, 0], "max": [1, 1, 0]},
      {"bufferView": 1, "componentType": 5123, "count": )" +
         index_count + R"(, "type": "SCALAR"}]})";
}

TEST(GltfMesh, ShippedModelsReadWithTheirSizesColoursAndGlow) {
  struct Case {
    const char* name;
    Vec3 size;  // expected extent, metres
    bool glows;
  };
  for (const Case& c :
       {Case{"keypad", {0.18f, 0.26f, 0.06f}, true},
        Case{"card_reader", {0.09f, 0.14f, 0.06f}, true}, Case{"door", {1.0f, 2.0f, 0.145f}, false},
        Case{"creature", {0.7f, 1.83f, 0.33f}, true},
        Case{"ceiling_lamp", {0.6f, 0.112f, 0.16f}, true},
        Case{"note", {0.21f, 0.012f, 0.297f}, false}}) {
    MeshData m;
    std::string error;
    ASSERT_TRUE(LoadGltfMesh(Model(c.name), m, error)) << c.name << ": " << error;
    EXPECT_EQ(m.indices.size() % 3, 0u);
    // The extent is compared and not the bounds themselves, so the test does not depend on where a
    // model has its origin. The tolerance is 2 cm.
    const Vec3 extent = m.boundsMax - m.boundsMin;
    EXPECT_NEAR(extent.x, c.size.x, 0.02f) << c.name;
    EXPECT_NEAR(extent.y, c.size.y, 0.02f) << c.name;
    EXPECT_NEAR(extent.z, c.size.z, 0.02f) << c.name;
    // One vertex is enough to set either flag. For a model that should not glow, this means that
    // no vertex may have any glow.
    bool glow = false, coloured = false;
    for (const MeshVertex& v : m.vertices) {
      glow = glow || v.glow > 0;
      coloured = coloured || v.color != Rgba::white();
      ASSERT_NEAR(Length(v.normal), 1.0f, 1e-3f) << c.name;
    }
    EXPECT_EQ(glow, c.glows) << c.name;
    EXPECT_TRUE(coloured) << c.name << ": the parts' colours go into the vertices";
  }
}

// Front faces must come out wound as the built-in primitives are, and face the way their normals
// say: the same cross product of a triangle's edges points along its normals.
TEST(GltfMesh, WindingAgreesWithTheNormalsAndTheFrontFacesTheViewer) {
  MeshData m;
  std::string error;
  ASSERT_TRUE(LoadGltfMesh(Model("keypad"), m, error)) << error;
  int agree = 0, total = 0;
  float front_z = 0;
  // Writing i + 2 < size avoids size - 2, which would wrap round to a huge number for an empty
  // mesh.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    // The edge to c comes first, the reverse of the usual order. For a = (0,0,0), b = (1,0,0), c =
    // (0,1,0) the result is (0,0,-1), so this triangle's normal has to point towards -z.
    const Vec3 n = Cross(c.position - a.position, b.position - a.position);
    agree += Dot(n, a.normal) > 0;
    ++total;
    // Once a glowing face towards -z is found, the value stays -1. It starts at 0, so a model
    // without such a face fails the check below.
    if (a.glow > 0) front_z = a.normal.z < -0.5f ? -1 : front_z;  // the screen's face
  }
  EXPECT_EQ(agree, total);
  EXPECT_EQ(front_z, -1) << "the keys and screen face -z, towards a player looking along +z";
}

TEST(GltfMesh, NodeTransformsApplyAndFlatNormalsAreMadeWhenMissing) {
  MeshData m;
  std::string error;
  ASSERT_TRUE(LoadGltfMesh(WriteTemp("ok.gltf", Triangle("3")), m, error)) << error;
  ASSERT_EQ(m.vertices.size(), 3u);
  // The file's y runs from 0 to 1 and the node moves it up by 2, which gives 2 to 3. The triangle
  // has no normals of its own, so the one checked below is worked out by the reader.
  EXPECT_FLOAT_EQ(m.boundsMin.y, 2);  // lifted by its node
  EXPECT_FLOAT_EQ(m.boundsMax.y, 3);
  // Facing +z in the file: -z in the game.
  EXPECT_NEAR(m.vertices[0].normal.z, -1, 1e-5f);
}

TEST(GltfMesh, BrokenFilesAreRefusedWithThePathAndTheReason) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  // Each file breaks at a different stage: the parsing, an index value, a size and the final
  // content. Thirty indices need 60 bytes where the view has 6, and an index of 9 points past
  // three vertices.
  const Case cases[] = {
      {"garbage.gltf", "not json at all", "cannot read the model"},
      {"bad_index.gltf", Triangle("3", true), "out of range"},
      {"short_buffer.gltf", Triangle("30"), "invalid"},
      {"no_triangles.gltf",
       R"({"asset": {"version": "2.0"}, "meshes": [], "nodes": [], "scenes": [{"nodes": []}]})",
       "no triangles"},
  };
  for (const Case& c : cases) {
    MeshData m;
    // The mesh starts with five vertices, so finding it empty afterwards proves that a failed load
    // clears what the caller passed in.
    m.vertices.resize(5);
    std::string error;
    const std::string path = WriteTemp(c.name, c.text);
    EXPECT_FALSE(LoadGltfMesh(path, m, error)) << c.name;
    // The path has to be in the message, since the reason alone would not tell which of many
    // models is broken.
    EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(m.vertices.empty()) << c.name;
  }
  MeshData m;
  std::string error;
  EXPECT_FALSE(LoadGltfMesh("/nonexistent/model.gltf", m, error));
  EXPECT_NE(error.find("/nonexistent/model.gltf"), std::string::npos) << error;
}

}  // namespace
}  // namespace hg::test
