#pragma once
// Draws one of the built-in primitive meshes with a material.

#include "core/render/renderer.h"

namespace hg {

/// Scene values "box", "plane", "sphere", "cylinder", "capsule": unit-sized, centred on the object
/// (the plane is 10 x 10 units in x and z, facing up), scaled by the transform.
enum class PrimitiveMesh { Box, Plane, Sphere, Cylinder, Capsule };

class MeshView : public Renderer {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
};

}  // namespace hg
