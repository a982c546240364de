/*
 * Copies the default framebuffer's back buffer into memory as opaque, top-down RGBA and saves such
 * pixels as a PNG.
 */
#include "app/desktop/screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>

namespace hg {

FramePixels ReadBackBuffer(int width, int height) {
  FramePixels out;
  out.width = width;
  out.height = height;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(height));
  // The 3D view is drawn into a framebuffer of its own, so the window's has to be bound for
  // reading explicitly.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows must arrive without padding, whatever alignment was set before, because the copy below
  // steps by exactly `row` bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  out.rgba.resize(raw.size());
  // OpenGL's first row is the bottom of the screen.
  for (int y = 0; y < height; ++y) {
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * row,
                raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
  }
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the screen is opaque
  return out;
}

bool WritePng(const FramePixels& pixels, const std::string& path, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    error = "nothing to write";
    return false;
  }
  // The surface borrows the pixel memory without copying it, so `pixels` must outlive it, and
  // freeing the surface leaves the vector intact.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32, pixels.width * 4,
      SDL_PIXELFORMAT_ABGR8888);
  if (surface == nullptr) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace hg
