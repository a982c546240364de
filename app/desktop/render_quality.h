#pragma once
// What each quality level (0 "Low", 1 "Medium", 2 "High") changes in the 3D view.

#include "core/render/quality.h"

namespace hg {

struct RenderQuality {
  /// Lighting per pixel (true) or per vertex, interpolated across triangles (false).
  bool perPixelLighting = true;
  /// Internal resolution of the 3D view as a fraction of the window; the UI is always drawn at
  /// full resolution on top.
  float resolutionScale = 1;
  /// Point and spot lights drawn (the nearest to the camera win).
  int maxLights = 8;
  /// Tessellation of curved primitives (1 normal).
  float meshDetail = 1;
  /// Fraction of each particle effect's live particles drawn.
  float particleBudget = 1;
};

/// The quality table's render scale and particle budget, plus the front end's own choices:
/// level 0 lights per vertex with at most 4 lights and coarse curves; level 1 lights per pixel
/// with 8 lights; level 2 also tessellates curves finely. Levels outside 0..2 are clamped.
inline RenderQuality QualityForLevel(int level) {
  level = level < 0 ? 0 : (level >= Quality::kLevelCount ? Quality::kLevelCount - 1 : level);
  const QualityLevel& table = Quality::levels()[static_cast<size_t>(level)];
  RenderQuality q;
  q.perPixelLighting = level > 0;
  q.resolutionScale = table.renderScale > 0.1f ? table.renderScale : 0.1f;
  q.maxLights = level == 0 ? 4 : 8;
  q.meshDetail = level == 0 ? 0.5f : (level == 1 ? 1.0f : 1.5f);
  q.particleBudget = table.particleBudget;
  return q;
}

}  // namespace hg
