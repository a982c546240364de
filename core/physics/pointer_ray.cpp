/*
 * Turns a screen pixel into a world-space ray by scaling it onto the plane one unit ahead of the
 * camera.
 */
#include "core/physics/pointer_ray.h"

#include <cmath>

namespace hg {

Ray RayFromScreen(const CameraView& camera, Vec2 screen_size, Vec2 pixel) {
  Ray ray;
  ray.origin = camera.position;
  if (screen_size.x <= 0 || screen_size.y <= 0) {
    ray.direction = Normalized(camera.rotation * Vec3::forward());
    return ray;
  }
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  const float tan_half = std::tan(camera.verticalFovDegrees * 0.5f * kDegToRad);
  const float aspect = screen_size.x / screen_size.y;
  // Maps the pixel to -1..1 across the screen: at x 600 of 800, 600 / 800 * 2 - 1 = 0.5.
  const float nx = pixel.x / screen_size.x * 2 - 1;
  const float ny = pixel.y / screen_size.y * 2 - 1;
  const Vec3 local{nx * tan_half * aspect, ny * tan_half, 1};
  ray.direction = Normalized(camera.rotation * local);
  return ray;
}

}  // namespace hg
