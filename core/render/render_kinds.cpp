/*
 * Ties the text names that data uses to C++ members, accessors and methods, by chained calls on
 * the registry. RegisterRenderKinds is the way in: it adds the enumerations, then the kinds drawn
 * with a material, then the remaining components and the settings record itself. A member can be
 * renamed freely as long as its string stays; changing a string breaks the data that uses it.
 */
#include "core/render/render_kinds.h"

#include "core/render/camera.h"
#include "core/render/flashlight.h"
#include "core/render/light.h"
#include "core/render/mesh_view.h"
#include "core/render/particle_effect.h"
#include "core/render/render_settings.h"
#include "core/render/text_3d.h"

namespace hg {
namespace {

void RegisterEnums(TypeRegistry& r) {
  r.Enum<LightType>("LightType", {{"Point", 0}, {"Spot", 1}, {"Directional", 2}});
  r.Enum<PrimitiveMesh>("PrimitiveMesh",
                        {{"box", 0}, {"plane", 1}, {"sphere", 2}, {"cylinder", 3}, {"capsule", 4}});
  r.Enum<TextAlign>("TextAlign", TextAlignNames());
  // The numbers must match the enumerators, which FogMode counts from zero in declaration order:
  // Linear is 0, ExponentialSquared is 2. Reordering the enum alone would make a name select
  // another mode.
  r.Enum<FogMode>("FogMode", {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}});
}

// MeshView and Text3D name Renderer as their base instead of listing "material" again, so the
// accessors are bound in one place.
void RegisterRenderers(TypeRegistry& r) {
  // Bound through accessors because the write has a side effect: set_sharedMaterial also discards
  // the renderer's own copy, which storing the pointer alone would skip.
  r.Component<Renderer>("Renderer")
      .Doc("Base of everything drawn with a material.")
      .Abstract()
      .Property("material", &Renderer::sharedMaterial, &Renderer::set_sharedMaterial);
  r.Component<MeshView>("MeshView")
      .Doc("Draws one of the built-in primitive meshes, or a model file, with a material.")
      .Base<Renderer>()
      .Field("mesh", &MeshView::mesh)
      .Field("model", &MeshView::model);
  r.Component<Text3D>("Text3D")
      .Doc("Text drawn in the world (floating values, signs).")
      .Base<Renderer>()
      .Field("text", &Text3D::text)
      .Field("color", &Text3D::color)
      .Field("characterSize", &Text3D::characterSize)
      .Field("fontSize", &Text3D::fontSize)
      .Field("anchor", &Text3D::anchor);
}

}  // namespace

void RegisterRenderKinds(TypeRegistry& registry) {
  RegisterEnums(registry);
  RegisterRenderers(registry);
  registry.Component<Light>("Light")
      .Doc("A light source.")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows);
  registry.Component<Flashlight>("Flashlight")
      .Doc("The player's torch.")
      .Field("on", &Flashlight::on)
      .Field("color", &Flashlight::color)
      .Field("intensity", &Flashlight::intensity)
      .Field("range", &Flashlight::range)
      .Field("spotAngle", &Flashlight::spotAngle)
      .Field("offset", &Flashlight::offset)
      .Field("button", &Flashlight::button)
      .Field("toggleSound", &Flashlight::toggleSound)
      .Op("Toggle", &Flashlight::Toggle)
      .Op("TurnOn", &Flashlight::TurnOn)
      .Op("TurnOff", &Flashlight::TurnOff);
  // Several cameras may have "main" set: RenderState::mainCamera() then takes the one with the
  // lowest instance id, and with none marked the lowest id among all live cameras.
  registry.Component<Camera>("Camera")
      .Doc("A perspective camera looking along its object's forward axis.")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("main", &Camera::main);
  registry.Component<ParticleEffect>("ParticleEffect")
      .Doc(
          "A simple particle effect: points emitted in a cone, moving in straight lines (plus "
          "gravity) until their lifetime ends.")
      .Field("duration", &ParticleEffect::duration)
      .Field("loop", &ParticleEffect::loop)
      .Field("playOnEnabled", &ParticleEffect::playOnEnabled)
      .Field("emissionRate", &ParticleEffect::emissionRate)
      .Field("burstCount", &ParticleEffect::burstCount)
      .Field("startLifetime", &ParticleEffect::startLifetime)
      .Field("startSpeed", &ParticleEffect::startSpeed)
      .Field("startSize", &ParticleEffect::startSize)
      .Field("startColor", &ParticleEffect::startColor)
      .Field("spreadAngle", &ParticleEffect::spreadAngle)
      .Field("gravityModifier", &ParticleEffect::gravityModifier)
      .Field("maxParticles", &ParticleEffect::maxParticles)
      .Op("Play", &ParticleEffect::Play)
      .Op("Stop", &ParticleEffect::Stop);
  // A record rather than a component, since the settings belong to no scene object. A new member
  // of SceneRenderSettings needs a line here before scene files can set it by name.
  registry.Record<SceneRenderSettings>("RenderSettings")
      .Doc("Plain data, one per engine (held by the RenderState).")
      .Field("skybox", &SceneRenderSettings::skybox)
      .Field("skyColor", &SceneRenderSettings::skyColor)
      .Field("ambientLight", &SceneRenderSettings::ambientLight)
      .Field("fog", &SceneRenderSettings::fog)
      .Field("fogColor", &SceneRenderSettings::fogColor)
      .Field("fogMode", &SceneRenderSettings::fogMode)
      .Field("fogDensity", &SceneRenderSettings::fogDensity)
      .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
      .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance);
}

}  // namespace hg
