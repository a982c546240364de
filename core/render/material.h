#pragma once
// The look of a surface: a main colour and an optional texture.
//
// Content data (kind "Material"):
//   {"name": "Lamp_Glass", "color": [1, 0, 0, 1], "texture": "textures/glass.png"}
//   color: optional (white), as [r, g, b] or [r, g, b, a] in 0..1; texture: optional, relative to
//   content/assets/. A sky material's colour tints its texture (or is the sky when it has none).

#include <string>
#include <string_view>

#include "core/math/vec.h"
#include "core/reflect/asset.h"

namespace hg {

/// Shared by every renderer that names it. Components reach materials through `const Material*`
/// (content is shared and never replaced), but the colour is live render state: changing it
/// through any holder changes it for every renderer that shares the material. For a change seen
/// by one renderer only, use that renderer's own copy (Renderer::material()).
class Material final : public Asset {
 public:
  static constexpr std::string_view kKind = "Material";

  explicit Material(std::string name, Rgba main_color = Rgba::white(),
                    std::string texture_file = {})
      : Asset(std::move(name)), color(main_color), texture(std::move(texture_file)) {}
  std::string_view kind() const override { return kKind; }

  /// The main colour; mutable on purpose (see above).
  mutable Rgba color = Rgba::white();
  /// Relative to content/assets/; empty for a flat colour.
  std::string texture;
};

}  // namespace hg
