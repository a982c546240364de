#pragma once
// The screen pass's settings: how the finished 3D view is turned into the picture on screen.

namespace hg {

/// Plain data held by the RenderState (`RenderState::screen`); it lasts across scene loads, so
/// game code (a health overlay, a scare) sets it and sets it back. Values outside the ranges
/// are clamped when drawn.
struct ScreenEffects {
  /// Multiplies the light before tone mapping (1 as lit; above 1 brighter).
  float exposure = 1;
  /// Darkening towards the corners, 0 (none) to 1 (strong).
  float vignette = 0.45f;
  /// Film grain strength, 0 (none) to 1 (heavy). Changes every frame.
  float grain = 0.06f;
  /// Colour fringes towards the edges of the screen, 0 (none) to 1: the look of being hurt.
  float damage = 0;
};

}  // namespace hg
