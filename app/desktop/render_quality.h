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
  /// Shadow maps drawn per frame (the nearest shadowed lights win) and the pixels of each one's
  /// square; 0 draws no shadows.
  int shadowMaps = 4;
  int shadowMapSize = 1024;
  /// Samples per shadow lookup: 4 soften the edges, 1 is the hardware's own 2 x 2 filter.
  int shadowTaps = 4;
  /// Normal maps (per-pixel levels only).
  bool normalMaps = true;
  /// Lights besides the shadowed ones that give highlights (per-pixel levels only); the rest
  /// light diffusely.
  int highlightLights = 2;
  /// Trilinear texture filtering (else the nearest mip level, cheaper).
  bool smoothTextures = true;
};

/// The quality table's render scale (0.75 at levels 0 and 1, 1 at level 2) and particle budget,
/// plus the front end's own choices:
/// level 0 lights per vertex with at most 4 lights (the nearest one, the carried flashlight,
/// still per pixel so its beam shows on large faces), coarse curves, no shadows or normal maps;
/// level 1 lights per pixel with 8 lights, normal maps and 2 shadow maps of 512 pixels; level 2
/// also tessellates curves finely and draws 3 shadow maps of 1024 pixels with softened edges (the
/// flashlight and the two nearest shadowed lamps: a fourth cost more than the rest of the frame).
/// Levels outside 0..2 are clamped.
inline RenderQuality QualityForLevel(int level) {
  level = level < 0 ? 0 : (level >= Quality::kLevelCount ? Quality::kLevelCount - 1 : level);
  const QualityLevel& table = Quality::levels()[static_cast<size_t>(level)];
  RenderQuality q;
  q.perPixelLighting = level > 0;
  q.resolutionScale = table.renderScale > 0.1f ? table.renderScale : 0.1f;
  q.maxLights = level == 0 ? 4 : 8;
  q.meshDetail = level == 0 ? 0.5f : (level == 1 ? 1.0f : 1.5f);
  q.particleBudget = table.particleBudget;
  q.shadowMaps = level == 0 ? 0 : (level == 1 ? 2 : 3);
  q.shadowMapSize = level == 2 ? 1024 : 512;
  q.shadowTaps = level == 2 ? 4 : 1;
  q.normalMaps = level > 0;
  q.highlightLights = level == 2 ? 4 : 2;
  q.smoothTextures = level > 0;
  return q;
}

}  // namespace hg
