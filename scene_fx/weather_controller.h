#pragma once
// Chooses one of four lighting moods of a level: day, rainy day, night, rainy night.

#include "core/scene/game_component.h"

namespace hg {

class Light;
class Material;

/// Applies the mood of `isDay` before the first frame. Each mood sets, in this order, the sky
/// material, the intensity of `dLight` and the scene's flat ambient colour; the rainy night then
/// shows the vehicle headlights after 10 seconds of scaled time. No mood touches the fog or any
/// rain effect (rain is a particle effect the scene places itself).
///
/// A mood sets the sky to its material as given, so an unset material leaves a plain sky colour.
/// An unset or destroyed `dLight` skips only the intensity step.
class WeatherController : public GameComponent {
 public:
  /// Delay of the headlights in the rainy-night mood, scaled seconds.
  static constexpr float kHeadLightsDelay = 10;

  const Material* skynight = nullptr;
  const Material* skyday = nullptr;
  /// 1 day, 2 rainy day, 3 night, 4 rainy night; any other value changes nothing.
  int isDay = 0;
  /// The scene's main (sun or moon) light.
  Ref<Light> dLight;

  void OnFirstFrame() override;

  /// Night: night sky, intensity 0.5, ambient (0.4905, 0.4905, 0.4905, 1).
  void NightMode();
  /// Rainy night: night sky, intensity 0, ambient (0.3215, 0.3176, 0.3176, 1), then
  /// "VehLightsOn" by name after kHeadLightsDelay scaled seconds.
  void nightLightandRain();
  /// Shows the first child of the first active object tagged "HeadLight"; nothing happens when
  /// there is no such object or it has no child.
  void VehLightsOn();
  /// Switches the scene's fog off.
  void SetFogOff();

 private:
  /// Day: day sky, intensity 1, ambient unchanged.
  void DayLight();
  /// Rainy day: day sky, intensity 0.2, ambient unchanged.
  void DayLightandRain();
  void SetIntensity(float intensity) const;
};

}  // namespace hg
