/*
 * Fills 2D textures on the active texture unit and leaves them bound there. Only level 0 is
 * uploaded, so both functions set a filter without mipmaps; with GL's default one the texture
 * would be incomplete.
 */
#include "app/desktop/gl_textures.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace hg {

GLuint MakeWhiteTexture() {
  const uint32_t white = 0xffffffffu;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

// Pixels must be 4 bytes wide, as pitch / 4 turns bytes into pixels: a pitch of 416 gives rows of
// 104, even for a picture 100 wide.
void UploadRgbaSurface(GLuint texture, const SDL_Surface& rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows may be padded: tell the driver the surface's real row length.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba.pitch / 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.w, rgba.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.pixels);
  // Unpack settings belong to the context, so a leftover row length would garble later uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace hg
