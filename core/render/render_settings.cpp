/*
 * Forwards each accessor to the current engine's RenderState, looked up afresh on every call.
 * Reads go through Read() and writes test Live() themselves, so no pointer is kept that could
 * outlive an engine.
 */
#include "core/render/render_settings.h"

#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

SceneRenderSettings* Live() {
  Engine* e = Engine::CurrentOrNull();
  return e != nullptr ? &e->system<RenderState>().settings : nullptr;
}

// The fallback is one static object holding the struct's initial values, so the returned reference
// stays valid after the call.
const SceneRenderSettings& Read() {
  static const SceneRenderSettings kDefaults;
  const SceneRenderSettings* s = Live();
  return s != nullptr ? *s : kDefaults;
}

}  // namespace

const Material* RenderSettings::skybox() {
  return Read().skybox;
}
void RenderSettings::set_skybox(const Material* material) {
  if (SceneRenderSettings* s = Live()) s->skybox = material;
}
Rgba RenderSettings::ambientLight() {
  return Read().ambientLight;
}
void RenderSettings::set_ambientLight(Rgba color) {
  if (SceneRenderSettings* s = Live()) s->ambientLight = color;
}
bool RenderSettings::fog() {
  return Read().fog;
}
void RenderSettings::set_fog(bool on) {
  if (SceneRenderSettings* s = Live()) s->fog = on;
}
Rgba RenderSettings::fogColor() {
  return Read().fogColor;
}
void RenderSettings::set_fogColor(Rgba color) {
  if (SceneRenderSettings* s = Live()) s->fogColor = color;
}
float RenderSettings::fogDensity() {
  return Read().fogDensity;
}
void RenderSettings::set_fogDensity(float density) {
  // Negative densities become 0: -0.5 stores 0, while 0.02 is kept.
  if (SceneRenderSettings* s = Live()) s->fogDensity = density < 0 ? 0 : density;
}

}  // namespace hg
