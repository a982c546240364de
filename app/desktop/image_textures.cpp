/*
 * Loads pictures on first request and keeps each result, failures included, until destruction. Get
 * hands out pointers into the map, which stay valid as it grows because unordered_map does not
 * move its elements. Entries are not refreshed when a file changes on disk.
 */
#include "app/desktop/image_textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "app/desktop/gl_textures.h"
#include "core/log/log.h"

namespace hg {

ImageTextures::~ImageTextures() {
  for (auto& [path, t] : loaded_) {
    if (t.texture != 0) glDeleteTextures(1, &t.texture);
  }
}

const ImageTexture* ImageTextures::Get(std::string_view path) {
  key_.assign(path);
  if (auto it = loaded_.find(key_); it != loaded_.end()) {
    return it->second.texture != 0 ? &it->second : nullptr;
  }
  ImageTexture t;  // stays empty on failure, so a bad file is tried once
  SDL_Surface* raw = IMG_Load(key_.c_str());
  // On little-endian machines ABGR8888 lies in memory as the bytes R, G, B, A, which is the order
  // the GL_RGBA upload reads.
  SDL_Surface* rgba =
      raw != nullptr ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (rgba == nullptr) {
    Log::Warning("cannot read picture " + key_ + ": " + IMG_GetError());
  } else {
    t.width = rgba->w;
    t.height = rgba->h;
    glGenTextures(1, &t.texture);
    UploadRgbaSurface(t.texture, *rgba);
  }
  if (rgba != nullptr) SDL_FreeSurface(rgba);
  if (raw != nullptr) SDL_FreeSurface(raw);
  auto [it, inserted] = loaded_.emplace(key_, t);
  return it->second.texture != 0 ? &it->second : nullptr;
}

}  // namespace hg
