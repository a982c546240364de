#pragma once
// The look of a surface: a main colour, an optional texture and normal map, how rough it is and
// whether it glows.
//
// Content data (kind "Material"; every key optional):
//   {"name": "render_wall_concrete", "color": [1, 1, 1], "texture": "textures/wall_concrete.png",
//    "normalMap": "textures/wall_concrete_n.png", "roughness": 0.9, "tileSize": 2,
//    "emission": [0, 0, 0]}
//   color: white, as [r, g, b] or [r, g, b, a] in 0..1. texture, normalMap: relative to
//   content/assets/. roughness: 0..1. tileSize: world units >= 0. emission: [r, g, b] >= 0 (above
//   1 glows brighter). A sky material's colour tints its texture (or is the sky when it has none).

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
  /// Relative to content/assets/; empty for a flat colour. Multiplied by `color`.
  std::string texture;
  /// Tangent-space normal map (relative to content/assets/; empty for none): red is along the
  /// texture's u, green along v, blue out of the surface. Its alpha scales `roughness` (an opaque
  /// map keeps it), so one file carries both. Used at quality levels that light per pixel.
  std::string normalMap;
  /// 0 polished (a small, bright highlight) to 1 matte (no highlight).
  float roughness = 0.8f;
  /// World units one repeat of the textures covers, projected along the surface's main axis (a
  /// long wall box shows many tiles, not one stretched picture); 0 uses the mesh's own texture
  /// coordinates.
  float tileSize = 0;
  /// Light the surface gives off by itself, added after lighting and unaffected by it or by fog
  /// (lamp glass, screens). Black for none.
  Rgba emission = Rgba::black();
};

}  // namespace hg
