#pragma once
// The ray from a perspective camera through a point on the screen.

#include "core/math/vec.h"
#include "core/physics/contact.h"

namespace hg {

/// A camera pose and its vertical field of view.
struct CameraView {
  Vec3 position{};
  Quat rotation{};
  float verticalFovDegrees = 60;
};

/// The world ray through `pixel` (origin lower-left) of a screen `screen_size` pixels large, for a
/// camera looking along its forward (+z) axis with +x right and +y up. The origin is the camera's
/// position. A degenerate screen size gives the camera's forward ray.
Ray RayFromScreen(const CameraView& camera, Vec2 screen_size, Vec2 pixel);

}  // namespace hg
