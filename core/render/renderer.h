#pragma once
// Base of everything drawn with a material: mesh renderers and 3D text.

#include <memory>

#include "core/render/material.h"
#include "core/scene/game_component.h"

namespace hg {

/// Drawn while enabled on an active object. The material named by the scene (field "material")
/// is shared with every other renderer that names it; material() gives this renderer its own
/// copy on first use, so that a colour change through it (a fading text) stays local.
class Renderer : public GameComponent {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  const Material* sharedMaterial() const { return shared_; }
  /// Draws with `m` from now on (dropping any own copy); null draws plain white.
  void set_sharedMaterial(const Material* m);
  /// This renderer's own copy of its material, made on first call from the shared one (white when
  /// there is none). Owned by the renderer; valid until it is destroyed or given a new material.
  Material* material();
  /// What is drawn: the own copy once made, else the shared material (may be null).
  const Material* drawnMaterial() const { return own_ ? own_.get() : shared_; }
  bool hasOwnMaterial() const { return own_ != nullptr; }

 private:
  const Material* shared_ = nullptr;
  std::unique_ptr<Material> own_;
};

}  // namespace hg
