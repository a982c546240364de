#pragma once
// A model made in a modelling tool: triangles with normals, texture coordinates and colours, read
// from a glTF 2.0 file.
//
// Content data (kind "Mesh"):
//   {"name": "render_keypad", "kind": "Mesh", "file": "meshes/keypad.gltf"}
//   file: required, relative to content/assets/ (.gltf with embedded or side .bin buffers, or
//   .glb). The file is read by the front end when first drawn (headless runs never open it).

#include <string>
#include <string_view>

#include "core/reflect/asset.h"

namespace hg {

class MeshAsset final : public Asset {
 public:
  static constexpr std::string_view kKind = "Mesh";

  explicit MeshAsset(std::string name, std::string mesh_file = {})
      : Asset(std::move(name)), file(std::move(mesh_file)) {}
  std::string_view kind() const override { return kKind; }

  /// Relative to content/assets/.
  std::string file;
};

}  // namespace hg
