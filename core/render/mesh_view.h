#pragma once
// Draws one of the built-in primitive meshes, or a model file, with a material.

#include "core/render/mesh_asset.h"
#include "core/render/renderer.h"

namespace hg {

/// Scene values "box", "plane", "sphere", "cylinder", "capsule": unit-sized, centred on the object
/// (the plane is 10 x 10 units in x and z, facing up), scaled by the transform.
enum class PrimitiveMesh { Box, Plane, Sphere, Cylinder, Capsule };

/// With `model` set (scene field "model", a Mesh asset) the model is drawn instead of the
/// primitive, in the object's local space; a model that cannot be read draws the primitive.
class MeshView : public Renderer {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  const MeshAsset* model = nullptr;
};

}  // namespace hg
