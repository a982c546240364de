/*
 * Registers each enabled camera with RenderState, asks it for the main one, and turns viewport
 * points into world rays.
 */
#include "core/render/camera.h"

#include <cmath>

#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {

void Camera::OnEnabled() {
  engine().system<RenderState>().Add(*this);
}

void Camera::OnDisabled() {
  if (RenderState* s = engine().findSystem<RenderState>()) s->Remove(*this);
}

Camera* Camera::Current() {
  Engine* e = Engine::CurrentOrNull();
  // Without a current engine or render state the result is nullptr.
  RenderState* s = e != nullptr ? e->findSystem<RenderState>() : nullptr;
  return s != nullptr ? s->mainCamera() : nullptr;
}

CameraRay Camera::ViewportPointToRay(Vec2 viewport, float aspect) const {
  constexpr float kDegToRad = 0.017453292f;
  // Half the view's height at distance 1: 60 degrees gives tan 30 = 0.577, so viewport (1, 1) at
  // aspect 2 maps to local (1.155, 0.577, 1).
  const float half_height = std::tan(fieldOfView * 0.5f * kDegToRad);
  const Vec3 local{(viewport.x * 2 - 1) * half_height * aspect, (viewport.y * 2 - 1) * half_height,
                   1};
  const Vec3 direction = Normalized(transform().rotation() * local);
  // The near plane is `nearClipPlane` along the forward axis, so off-centre rays start further out.
  return {transform().position() + direction * (nearClipPlane * Length(local)), direction};
}

}  // namespace hg
