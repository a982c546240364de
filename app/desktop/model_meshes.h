#pragma once
// Model files (Mesh assets) as GPU meshes, read once per file.

#include <string>
#include <string_view>
#include <unordered_map>

#include "app/desktop/gpu_mesh.h"

namespace hg {

/// Needs a current OpenGL context for its whole life.
class ModelMeshes {
 public:
  explicit ModelMeshes(std::string asset_dir = {}) : asset_dir_(std::move(asset_dir)) {}
  ~ModelMeshes();
  ModelMeshes(const ModelMeshes&) = delete;
  ModelMeshes& operator=(const ModelMeshes&) = delete;

  void set_assetDir(std::string dir) { asset_dir_ = std::move(dir); }
  /// The model at `file` (relative to the asset folder), or nullptr when it cannot be read: the
  /// reason is warned once and the file is not tried again. Looking up a loaded file allocates
  /// nothing.
  const GpuMesh* Get(std::string_view file);
  /// Files read so far, loaded or not.
  size_t size() const { return meshes_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string asset_dir_;
  std::unordered_map<std::string, GpuMesh, Hash, std::equal_to<>> meshes_;
};

}  // namespace hg
