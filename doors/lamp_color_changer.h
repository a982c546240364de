#pragma once
// Switches a door lamp between its closed colour and its opened colour.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class Light;
class Material;

/// Shows the closed colour before the first frame. The material's own colour changes, so every
/// object sharing the material changes with it. A missing light or material is skipped silently.
class LampColorChanger : public GameComponent {
 public:
  Ref<Light> light_source;
  const Material* lamp_mat = nullptr;
  Rgba closed_color{1, 0, 0, 1};
  Rgba opened_color{0, 1, 0, 1};

  void OnFirstFrame() override;
  void SetClosedColor();
  void SetOpenedColor();

 private:
  void Apply(Rgba color) const;
};

}  // namespace hg
