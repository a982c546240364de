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
  /// Casts shadows at the quality levels that draw them (1 and 2); the nearest shadowed lights
  /// win when there are more than the level allows. A point light's shadow covers the cone below
  /// it (a ceiling lamp's floor and walls); what lies above it is lit unshadowed.
  bool shadows = false;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace hg
