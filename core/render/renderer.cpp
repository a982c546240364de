/*
 * Keeps a renderer listed in RenderState while enabled and manages its shared and own materials.
 */
#include "core/render/renderer.h"

#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {

void Renderer::OnEnabled() {
  engine().system<RenderState>().Add(*this);
}

void Renderer::OnDisabled() {
  if (RenderState* s = engine().findSystem<RenderState>()) s->Remove(*this);
}

void Renderer::set_sharedMaterial(const Material* m) {
  shared_ = m;
  // drawnMaterial() prefers the own copy, so without this reset the new material would not show.
  // Pointers from material() die here.
  own_.reset();
}

Material* Renderer::material() {
  if (!own_) {
    own_ = shared_ != nullptr ? std::make_unique<Material>(shared_->name() + " (Instance)",
                                                           shared_->color, shared_->texture)
                              : std::make_unique<Material>("Default (Instance)");
  }
  return own_.get();
}

}  // namespace hg
