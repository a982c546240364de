#include "core/render/render_kinds.h"

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_system.h"
#include "core/render/render_settings.h"
#include "core/render/text_mesh.h"

namespace hg {
namespace {

void RegisterEnums(TypeRegistry& r) {
  r.Enum<LightType>("LightType", {{"Point", 0}, {"Spot", 1}, {"Directional", 2}});
  r.Enum<PrimitiveMesh>("PrimitiveMesh",
                        {{"box", 0}, {"plane", 1}, {"sphere", 2}, {"cylinder", 3}, {"capsule", 4}});
  r.Enum<TextAnchor>("TextAnchor", TextAnchorNames());
  r.Enum<FogMode>("FogMode", {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}});
}

void RegisterRenderers(TypeRegistry& r) {
  r.Component<Renderer>("Renderer")
      .Abstract()
      .Property("material", &Renderer::sharedMaterial, &Renderer::set_sharedMaterial);
  r.Component<MeshRenderer>("MeshRenderer").Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
  r.Component<TextMesh>("TextMesh")
      .Base<Renderer>()
      .Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("anchor", &TextMesh::anchor);
}

}  // namespace

void RegisterRenderKinds(TypeRegistry& registry) {
  RegisterEnums(registry);
  RegisterRenderers(registry);
  registry.Component<Light>("Light")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle);
  registry.Component<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor);
  registry.Component<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop);
  registry.Record<SceneRenderSettings>("RenderSettings")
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
