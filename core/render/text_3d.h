#pragma once
// Text drawn in the world (floating values, signs).

#include <string>

#include "core/math/text_align.h"
#include "core/math/vec.h"
#include "core/render/renderer.h"

namespace hg {

/// A renderer: drawn in `color` times its material's colour (white without a material), facing
/// along the object's forward axis, with the built-in font.
class Text3D : public Renderer {
 public:
  std::string text;
  Rgba color = Rgba::white();
  /// World units per font line at scale 1.
  float characterSize = 1;
  /// Font pixel size used to raster the glyphs (0: the font's default).
  int fontSize = 0;
  TextAlign anchor = TextAlign::UpperLeft;
};

}  // namespace hg
