#pragma once
// A light source: switched on and off by enabling the component.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

enum class LightType { Point, Spot, Directional };

/// Lights while enabled on an active object. A point light shines from the object's position in
/// every direction out to `range`; a spot light along the object's forward axis within
/// `spotAngle`; a directional light along the forward axis everywhere.
class Light : public GameComponent {
 public:
  LightType type = LightType::Point;
  Rgba color = Rgba::white();
  /// Multiplies the colour; 0 gives no light; above 1 brightens (lamps flicker up to 4 or more).
  float intensity = 1;
  /// World units (point and spot).
  float range = 10;
  /// Full cone angle in degrees (spot).
  float spotAngle = 30;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace hg
