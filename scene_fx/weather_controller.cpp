/*
 * Applies a lighting mood by writing the shared render settings and the main light directly.
 * OnFirstFrame picks the mood from `isDay`; the night moods can also be called later, and each
 * call overwrites what the previous mood set.
 */
#include "scene_fx/weather_controller.h"

#include "core/render/light.h"
#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

constexpr Rgba kNightAmbient{0.4905f, 0.4905f, 0.4905f, 1};
constexpr Rgba kRainyNightAmbient{0.3215f, 0.3176f, 0.3176f, 1};

}  // namespace

void WeatherController::OnFirstFrame() {
  switch (isDay) {
    case 1:
      DayLight();
      break;
    case 2:
      DayLightandRain();
      break;
    case 3:
      NightMode();
      break;
    case 4:
      nightLightandRain();
      break;
    default:
      break;
  }
}

void WeatherController::DayLight() {
  engine().system<RenderState>().settings.skybox = skyday;
  // The ambient colour is not written, so the day moods keep the one the scene came with.
  SetIntensity(1);
}

void WeatherController::DayLightandRain() {
  engine().system<RenderState>().settings.skybox = skyday;
  SetIntensity(0.2f);
}

void WeatherController::NightMode() {
  SceneRenderSettings& settings = engine().system<RenderState>().settings;
  settings.skybox = skynight;
  SetIntensity(0.5f);
  settings.ambientLight = kNightAmbient;
}

void WeatherController::nightLightandRain() {
  SceneRenderSettings& settings = engine().system<RenderState>().settings;
  settings.skybox = skynight;
  SetIntensity(0);
  settings.ambientLight = kRainyNightAmbient;
  // The name is looked up in the kind's table, so "VehLightsOn" must stay registered. Nothing here
  // withdraws the call: switching to NightMode meanwhile does not stop the headlights.
  CallLater("VehLightsOn", kHeadLightsDelay);
}

void WeatherController::VehLightsOn() {
  SceneObject* lights = engine().FindByTag("HeadLight");
  if (lights == nullptr) return;
  // The tagged parent must already be active to be found; its first child is what gets switched
  // on.
  Transform* first = lights->transform().GetChild(0);
  if (first != nullptr) first->sceneObject().SetActive(true);
}

void WeatherController::SetFogOff() {
  engine().system<RenderState>().settings.fog = false;
}

void WeatherController::SetIntensity(float intensity) const {
  if (Light* light = dLight.get()) light->intensity = intensity;
}

}  // namespace hg
