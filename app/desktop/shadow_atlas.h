#pragma once
// One depth texture holding the shadow maps of a frame, as square tiles in a grid.

#include <epoxy/gl.h>

#include "app/desktop/mat4.h"

namespace hg {

/// Needs a current OpenGL context from Ensure to destruction.
class ShadowAtlas {
 public:
  /// Tiles per row and column: the atlas holds kGrid * kGrid maps.
  static constexpr int kGrid = 2;
  static constexpr int kMaxTiles = kGrid * kGrid;

  ShadowAtlas() = default;
  ~ShadowAtlas();
  ShadowAtlas(const ShadowAtlas&) = delete;
  ShadowAtlas& operator=(const ShadowAtlas&) = delete;

  /// Makes the atlas `tile_size` pixels per tile (keeps it when already so); false when the
  /// driver refuses the depth target (shadows are then skipped).
  bool Ensure(int tile_size);
  /// Binds the atlas for drawing tile `tile` (0..kMaxTiles-1) and clears its depth.
  void BeginTile(int tile) const;
  /// Maps light clip space into tile `tile`'s texture coordinates and depth (0..1).
  Mat4 TileMatrix(int tile) const;
  /// The tile's bounds in texture coordinates, inset by half a pixel: x0, y0, x1, y1.
  void TileRect(int tile, float out[4]) const;
  GLuint texture() const { return depth_; }
  int size() const { return tile_size_ * kGrid; }

 private:
  GLuint fbo_ = 0, depth_ = 0;
  int tile_size_ = 0;
  bool ok_ = false;
};

}  // namespace hg
