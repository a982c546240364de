/*
 * Registers a light with the RenderState while enabled; removal tolerates that system being
 * absent.
 */
#include "core/render/light.h"

#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {

void Light::OnEnabled() {
  engine().system<RenderState>().Add(*this);
}

void Light::OnDisabled() {
  if (RenderState* s = engine().findSystem<RenderState>()) s->Remove(*this);
}

}  // namespace hg
