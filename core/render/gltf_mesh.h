#pragma once
// Reads a glTF 2.0 model file into one MeshData.

#include <string>

#include "core/render/mesh_geometry.h"

namespace hg {

/// Every triangle primitive of every mesh the file's default scene places (all meshes when it has
/// no scene), each moved by its node's transform, merged into `out` (cleared first). A
/// primitive's material base colour and vertex colours go into the vertex colour; its emissive
/// colour into the glow. Missing normals are made flat per triangle; missing texture coordinates
/// are zero. glTF is right-handed with a model's front towards +z; the world is left-handed, so z
/// is turned round: the model faces -z in the game (towards a player looking along +z, like quads
/// and 3D text) with the file's +x on that player's right.
/// False with `error` (the path and what is wrong) for an unreadable or invalid file, or one with
/// no triangles.
bool LoadGltfMesh(const std::string& path, MeshData& out, std::string& error);

}  // namespace hg
