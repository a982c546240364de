#pragma once
// An authoring marker on a door's root or a flap's pivot; draws nothing in the game.

#include <cstdint>

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

enum class GIZMO_TYPE : int32_t { DOOR = 0, FLAP_PIVOT = 1 };

/// Editor views draw a sphere of `kRadius` at the object's world position in `Color()`.
class GizmoVisual : public GameComponent {
 public:
  static constexpr float kRadius = 0.1f;
  GIZMO_TYPE gizmo_type = GIZMO_TYPE::DOOR;

  /// Green for DOOR, yellow for FLAP_PIVOT.
  Rgba Color() const {
    return gizmo_type == GIZMO_TYPE::FLAP_PIVOT ? Rgba{1, 0.92156863f, 0.015686275f, 1}
                                                : Rgba{0, 1, 0, 1};
  }
};

}  // namespace hg
