#pragma once
// A view into the scene, and the scene's main camera.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

/// A ray in world space; `direction` is of unit length.
struct CameraRay {
  Vec3 origin;
  Vec3 direction;
};

/// A perspective camera looking along its object's forward axis.
class Camera : public GameComponent {
 public:
  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  /// Near and far clipping distances, world units.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Clears to this colour where no sky is drawn.
  Rgba backgroundColor = {0.19f, 0.30f, 0.47f, 1};
  /// Marks the scene's main camera, the one the view and the pointer ray use.
  bool main = false;

  void OnEnabled() override;
  void OnDisabled() override;

  /// The scene's main camera: of the cameras enabled on active objects, the first created that has
  /// `main` set; else the first created of all; nullptr when there is none.
  /// Valid for this frame only (hold it through a Ref).
  static Camera* Current();

  /// The ray from the camera through a viewport point ((0, 0) bottom left, (1, 1) top right),
  /// for a view `aspect` wide (width / height). It starts on the near plane.
  CameraRay ViewportPointToRay(Vec2 viewport, float aspect) const;
};

}  // namespace hg
