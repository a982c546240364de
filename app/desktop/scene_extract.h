#pragma once
// Reads what the render state holds (camera, lights, renderers, particles, settings) into a
// RenderFrame for the renderer.

#include "app/desktop/render_frame.h"

namespace hg {

class RenderState;

/// Fills `out` (cleared first; its storage is reused). The view is the main camera's (the one
/// with `main` set, else the first); without a camera nothing is drawn but the background.
/// The main light is the first enabled directional light; point and spot lights follow in
/// registration order (the renderer keeps the nearest). A sky material gives a gradient from its
/// colour; without one the sky is the flat sky colour. Each mesh carries its material's colour,
/// glow, textures, roughness and tiling, and its model file when it names one; the screen
/// effects are the render state's. `particle_budget` (0..1) is the share of
/// each effect's particles drawn.
void ExtractRenderFrame(const RenderState& state, float particle_budget, RenderFrame& out);

}  // namespace hg
