#pragma once
// Turns its object to face a camera, once or every frame, with an extra rotation offset.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class Camera;

/// The object's forward axis points at the camera (world up as the hint), then `offsetRotation`
/// turns it further about its own axes (z, then x, then y). A 3D text reads from the side its
/// forward axis points away from, so a text that faces the camera takes an offset of [0, 180, 0].
/// With no camera in the scene the object keeps its rotation.
class LookAtCamera : public GameComponent {
 public:
  /// The scene's main camera when not set (looked up before the first frame).
  Ref<Camera> targetCamera;
  /// Every frame (true), or only in the first frame, after which this component switches itself
  /// off (false).
  bool alwaysLookAt = true;
  /// Degrees.
  Vec3 offsetRotation;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace hg
