#pragma once
// Texture helpers the scene and UI renderers share. A current OpenGL context is needed.

#include <epoxy/gl.h>

struct SDL_Surface;

namespace hg {

/// A 1 × 1 opaque white texture: untextured quads sample it so one shader serves both.
GLuint MakeWhiteTexture();
/// Uploads a 32-bit RGBA surface into `texture` (bound afterwards), linear filtering, clamped.
void UploadRgbaSurface(GLuint texture, const SDL_Surface& rgba);

}  // namespace hg
