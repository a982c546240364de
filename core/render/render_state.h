#pragma once
// The engine service that holds render state: scene settings, quality level, and the lights,
// renderers, cameras and particle effects the front end draws.

#include <vector>

#include "core/render/render_settings.h"
#include "core/render/screen_effects.h"
#include "core/scene/engine_system.h"

namespace hg {

class Camera;
class Engine;
class Light;
class ParticleEffect;
class Renderer;

/// Components register while enabled on an active object; the lists keep registration order.
/// Particle effects advance here in phase 7 by the scaled frame interval.
class RenderState final : public EngineSystem {
 public:
  explicit RenderState(Engine& engine);

  /// Sky, ambient light and fog of the active scene (see SceneRenderSettings).
  SceneRenderSettings settings;
  /// The screen pass (tone mapping, vignette, grain, damage fringes); kept across scene loads.
  ScreenEffects screen;

  int qualityLevel() const { return quality_level_; }
  /// Set through Quality, which clamps.
  void set_qualityLevel(int level, bool apply_expensive);
  /// Whether the last level change allowed costly changes now.
  bool qualityExpensiveChangesApplied() const { return quality_expensive_; }

  void Add(Light& light);
  void Remove(Light& light);
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);

  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<ParticleEffect*>& particleEffects() const { return effects_; }
  /// See Camera::Current().
  Camera* mainCamera() const;
  /// The first created camera with `main` set, or nullptr (no fallback to an unmarked one).
  Camera* markedMainCamera() const;

  void Advance(float scaled_dt, float real_dt) override;
  int order() const override { return 20; }

 private:
  int quality_level_;
  bool quality_expensive_ = true;
  std::vector<Light*> lights_;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<ParticleEffect*> effects_;
};

}  // namespace hg
