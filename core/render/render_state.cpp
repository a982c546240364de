#include "core/render/render_state.h"

#include <algorithm>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/particle_system.h"
#include "core/render/quality_settings.h"
#include "core/render/renderer.h"
#include "core/scene/pointer_list.h"

namespace hg {
namespace {

// The camera created first among those accepted: instance ids rise with creation, so this does
// not depend on the order cameras happened to be enabled in.
template <class Accept>
Camera* FirstCreated(const std::vector<Camera*>& cameras, Accept accept) {
  Camera* best = nullptr;
  for (Camera* c : cameras) {
    if (accept(*c) && (best == nullptr || c->GetInstanceID() < best->GetInstanceID())) best = c;
  }
  return best;
}

}  // namespace

RenderState::RenderState(Engine& /*engine*/) : quality_level_(QualitySettings::kDefaultLevel) {
  renderers_.reserve(256);
  lights_.reserve(64);
}

void RenderState::set_qualityLevel(int level, bool apply_expensive) {
  quality_level_ = level;
  quality_expensive_ = apply_expensive;
}

void RenderState::Add(Light& light) {
  AddOnce(lights_, light);
}
void RenderState::Remove(Light& light) {
  RemoveItem(lights_, light);
}
void RenderState::Add(Renderer& renderer) {
  AddOnce(renderers_, renderer);
}
void RenderState::Remove(Renderer& renderer) {
  RemoveItem(renderers_, renderer);
}
void RenderState::Add(Camera& camera) {
  AddOnce(cameras_, camera);
}
void RenderState::Remove(Camera& camera) {
  RemoveItem(cameras_, camera);
}
void RenderState::Add(ParticleSystem& effect) {
  AddOnce(effects_, effect);
}
void RenderState::Remove(ParticleSystem& effect) {
  RemoveItem(effects_, effect);
}

Camera* RenderState::mainCamera() const {
  // Registered cameras are enabled on active objects, except between a destroy request and the
  // end of the frame: skip those, as the game should not pick a camera that is going away.
  auto live = [](const Camera& c) { return !c.gameObject().destroyRequested(); };
  Camera* tagged = FirstCreated(cameras_, [&](const Camera& c) {
    return live(c) && c.gameObject().CompareTag("MainCamera");
  });
  return tagged != nullptr ? tagged : FirstCreated(cameras_, live);
}

void RenderState::Advance(float scaled_dt, float /*real_dt*/) {
  for (ParticleSystem* p : effects_) p->Simulate(scaled_dt);
}

}  // namespace hg
