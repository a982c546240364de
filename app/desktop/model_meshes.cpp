/*
 * Looks a model up by the name given and, on a miss, loads, uploads and stores it, failures
 * included, so later calls for that name stop at the map.
 */
#include "app/desktop/model_meshes.h"

#include "core/log/log.h"
#include "core/render/gltf_mesh.h"

namespace hg {

ModelMeshes::~ModelMeshes() {
  for (auto& [file, mesh] : meshes_) ReleaseGpuMesh(mesh);
}

const GpuMesh* ModelMeshes::Get(std::string_view file) {
  if (file.empty()) return nullptr;
  if (auto it = meshes_.find(file); it != meshes_.end()) {
    return it->second.loaded() ? &it->second : nullptr;
  }
  GpuMesh mesh;  // stays empty on failure, so a bad file is tried once
  MeshData data;
  std::string error;
  const std::string path =
      asset_dir_.empty() ? std::string(file) : asset_dir_ + "/" + std::string(file);
  if (LoadGltfMesh(path, data, error)) {
    mesh = UploadGpuMesh(data);
  } else {
    Log::Warning(error + "; the object draws its primitive instead");
  }
  // Nothing erases entries and unordered_map keeps its elements in place when it rehashes, so a
  // returned pointer lasts as long as this object.
  auto [it, inserted] = meshes_.emplace(std::string(file), mesh);
  return it->second.loaded() ? &it->second : nullptr;
}

}  // namespace hg
