/*
 * Flattens the current scene state into a list of things to draw for one frame. Settings, sky and
 * fog come first, then the camera, the lights, the meshes and 3D texts, and last the particles.
 * Several numbers are clamped on the way so that the renderer gets usable ranges. Texts, model
 * files and textures are handed over as pointers into the scene's own objects, so the frame has to
 * be drawn before those objects change or go away.
 */
#include "app/desktop/scene_extract.h"

#include <algorithm>
#include <cmath>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_view.h"
#include "core/render/particle_effect.h"
#include "core/render/render_state.h"
#include "core/render/text_3d.h"
#include "core/scene/scene_object.h"

namespace hg {
namespace {

PrimitiveKind KindOf(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
      return PrimitiveKind::Box;
    case PrimitiveMesh::Plane:
      return PrimitiveKind::Plane;
    case PrimitiveMesh::Sphere:
      return PrimitiveKind::Sphere;
    case PrimitiveMesh::Cylinder:
      return PrimitiveKind::Cylinder;
    case PrimitiveMesh::Capsule:
      return PrimitiveKind::Capsule;
  }
  // Reached only by a value outside the listed kinds, which is then drawn as a box.
  return PrimitiveKind::Box;
}

// Relies on the alignment values being numbered in rows of three: the remainder picks the column
// and the quotient the row, each in steps of one half. Value 5 gives column 2 and row 1, so the
// anchor is (1, 0.5).
Vec2 AnchorOf(TextAlign a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

Rgba Mul(Rgba a, Rgba b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Mat4 ModelOf(const Transform& t) {
  return Mat4::TRS(t.position(), t.rotation(), t.worldScale());
}

}  // namespace

void ExtractRenderFrame(const RenderState& state, float particle_budget, RenderFrame& out) {
  out.Clear();
  const SceneRenderSettings& s = state.settings;
  out.ambient = s.ambientLight;
  out.clearColor = s.skyColor;
  if (s.skybox != nullptr) {
    const Rgba c = s.skybox->color;
    out.hasSky = true;
    out.skyTop = c;
    // The horizon goes 35% of the way to white and the bottom keeps 35% of the colour: a channel
    // of 0.4 becomes 0.61 at the horizon and 0.14 below.
    out.skyHorizon = Lerp(c, Rgba::white(), 0.35f);
    out.skyBottom = {c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, 1};
  }
  out.fog.enabled = s.fog;
  out.fog.color = s.fogColor;
  out.fog.density = s.fogDensity;
  out.fog.start = s.fogStartDistance;
  out.fog.end = s.fogEndDistance;
  out.fog.mode = s.fogMode == FogMode::Linear        ? FogSettings::Mode::Linear
                 : s.fogMode == FogMode::Exponential ? FogSettings::Mode::Exponential
                                                     : FogSettings::Mode::ExponentialSquared;

  if (const Camera* cam = state.mainCamera()) {
    const Transform& t = cam->transform();
    out.hasCamera = true;
    out.cameraPosition = t.position();
    out.cameraRotation = t.rotation();
    // These limits keep the projection valid: the angle stays between 0 and 180 degrees, the near
    // plane stays above zero and the far plane stays beyond it. With both planes set to 0 the
    // result is 0.001 and 0.011.
    out.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
    out.nearClip = std::max(cam->nearClipPlane, 0.001f);
    out.farClip = std::max(cam->farClipPlane, out.nearClip + 0.01f);
  }

  for (const Light* light : state.lights()) {
    const Transform& t = light->transform();
    LightItem item;
    item.position = t.position();
    item.direction = t.forward();
    item.color = light->color;
    item.intensity = std::max(light->intensity, 0.0f);
    item.range = light->range;
    item.spotAngle = light->spotAngle;
    item.shadows = light->shadows;
    if (light->type == LightType::Directional) {
      if (out.hasMainLight) continue;  // one sun; further directional lights are not drawn
      item.kind = LightKind::Directional;
      out.mainLight = item;
      out.hasMainLight = true;
    } else {
      item.kind = light->type == LightType::Spot ? LightKind::Spot : LightKind::Point;
      out.lights.push_back(item);
    }
  }

  out.screen = state.screen;

  for (const Renderer* r : state.renderers()) {
    const Material* m = r->drawnMaterial();
    // White stands in for a missing material, so a text multiplied by it keeps its own colour.
    const Rgba material = m != nullptr ? m->color : Rgba::white();
    if (const auto* mesh = dynamic_cast<const MeshView*>(r)) {
      DrawItem item;
      item.mesh = KindOf(mesh->mesh);
      item.modelFile = mesh->model != nullptr ? &mesh->model->file : nullptr;
      item.model = ModelOf(mesh->transform());
      item.color = material;
      if (m != nullptr) {
        item.emission = m->emission;
        item.texture = &m->texture;
        item.normalMap = &m->normalMap;
        item.roughness = m->roughness;
        item.tileSize = m->tileSize;
      }
      out.items.push_back(item);
    } else if (const auto* text = dynamic_cast<const Text3D*>(r)) {
      if (text->text.empty()) continue;
      WorldTextItem item;
      item.text = &text->text;
      item.model = ModelOf(text->transform());
      item.color = Mul(text->color, material);
      item.lineHeight = text->characterSize;
      item.anchor = AnchorOf(text->anchor);
      // A size of zero or less means the default of 48, and larger requests stop at 256.
      item.fontSize = text->fontSize > 0 ? std::min(text->fontSize, 256) : 48;
      out.texts.push_back(item);
    }
  }

  const float budget = std::clamp(particle_budget, 0.0f, 1.0f);
  for (const ParticleEffect* effect : state.particleEffects()) {
    const std::vector<Particle>& ps = effect->particles();
    // Rounding up keeps at least one particle of a small effect whenever the budget is above zero:
    // half of 5 draws 3. A budget of 0 draws none.
    const size_t n = static_cast<size_t>(std::ceil(static_cast<float>(ps.size()) * budget));
    for (size_t i = 0; i < n && i < ps.size(); ++i) {
      const Particle& p = ps[i];
      Rgba c = effect->startColor;
      // Fade out over the last third of the particle's life.
      const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
      // At half its life a particle gets 1.5, which saturates to full alpha; at 0.9 it gets 0.3. A
      // lifetime of zero or less counts as fully aged and gives alpha 0.
      c.a *= Saturate((1 - life) * 3);
      out.billboards.push_back({p.position, effect->startSize, c});
    }
  }
}

}  // namespace hg
