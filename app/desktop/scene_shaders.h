#pragma once
// The 3D view's shader sources. Each starts with a "#version" line that GlProgram replaces with
// the context's own header, so one source serves desktop OpenGL 3.3 and OpenGL ES 3.0.
//
// Colours come in as the content writes them (display values, 0..1) and are turned linear here
// (squared: display gamma 2, cheap to undo) before lighting; the lit picture is linear light, which
// the screen pass tone maps and turns back for display.

#include <string>

namespace hg {

/// The lit surface program. `per_vertex` lights at the vertices (diffuse only, no normal maps,
/// no shadows: the cheap level); otherwise per pixel with highlights and shadow lookups taking
/// `shadow_taps` samples (1 or 4) of the shadow atlas (0: no shadow lookups at all, for objects
/// no shadowed light reaches) for the first `shadow_lights` lights (0..4, a count fixed in the
/// program so that a software rasteriser runs no loop for them), and `normal_map` reads one.
std::string LitVertexSource(bool per_vertex);
std::string LitFragmentSource(bool per_vertex, int shadow_taps, int shadow_lights, bool normal_map);

/// Depth only, for the shadow atlas.
extern const char* const kDepthVs;
extern const char* const kDepthFs;
/// The sky gradient, drawn behind everything.
extern const char* const kSkyVs;
extern const char* const kSkyFs;
/// Camera-facing quads (particles and 3D text).
extern const char* const kSpriteVs;
extern const char* const kSpriteFs;
/// The screen pass: the linear 3D view to the display (tone mapping, gamma, vignette, grain,
/// damage fringes), drawn as one triangle over the screen. The fringes are a variant of their own
/// (define DAMAGE), so that the plain pass samples the view once.
extern const char* const kScreenVs;
extern const char* const kScreenFs;

}  // namespace hg
