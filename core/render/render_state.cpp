#include "core/render/render_state.h"

#include <algorithm>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/particle_effect.h"
#include "core/render/quality.h"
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
    if (accept(*c) && (best == nullptr || c->instanceId() < best->instanceId())) best = c;
  }
  return best;
}

}  // namespace

RenderState::RenderState(Engine& /*engine*/) : quality_level_(Quality::kDefaultLevel) {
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
void RenderState::Add(ParticleEffect& effect) {
  AddOnce(effects_, effect);
}
void RenderState::Remove(ParticleEffect& effect) {
  RemoveItem(effects_, effect);
}

namespace {
// Registered cameras are enabled on active objects, except between a destroy request and the
// end of the frame: skip those, as the game should not pick a camera that is going away.
bool Live(const Camera& c) {
  return !c.sceneObject().destroyRequested();
}
}  // namespace

Camera* RenderState::markedMainCamera() const {
  return FirstCreated(cameras_, [](const Camera& c) { return Live(c) && c.main; });
}

Camera* RenderState::mainCamera() const {
  Camera* marked = markedMainCamera();
  return marked != nullptr ? marked : FirstCreated(cameras_, Live);
}

void RenderState::Advance(float scaled_dt, float /*real_dt*/) {
  for (ParticleEffect* p : effects_) p->Simulate(scaled_dt);
}

}  // namespace hg
