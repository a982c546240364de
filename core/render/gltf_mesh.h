#pragma once
// Reads a glTF 2.0 model file into one MeshData.

#include <string>

#include "core/render/mesh_geometry.h"

namespace hg {

/// Every triangle primitive of every mesh the file's default scene places (all meshes when it has
/// no scene), each moved by its node's transform, merged into `out` (cleared first). A
/// primitive's material base colour and vertex colours go into the vertex colour; its emissive
/// colour into the glow. Missing normals are made flat per triangle; missing texture coordinates
/// are zero. glTF is right-handed with +z towards the viewer; the world is left-handed, so z is
/// negated and triangles rewound: a model faces -z in the file and faces +z (forward) in the game.
/// False with `error` (the path and what is wrong) for an unreadable or invalid file, or one with
/// no triangles.
bool LoadGltfMesh(const std::string& path, MeshData& out, std::string& error);

}  // namespace hg
