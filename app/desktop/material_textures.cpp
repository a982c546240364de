/*
 * Loads pictures on first use and keeps their OpenGL textures by file name, in separate maps for
 * colour and normal use because the two are stored in different formats. Get calls Load on a miss,
 * and Load ends with ApplyFilter, which SetSmooth runs again on what is already loaded. A stored 0
 * marks a file that could not be read.
 */
#include "app/desktop/material_textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "core/log/log.h"

namespace hg {

MaterialTextures::~MaterialTextures() {
  for (auto* map : {&color_, &normal_}) {
    for (auto& [file, t] : *map) {
      if (t != 0) glDeleteTextures(1, &t);
    }
  }
}

GLuint MaterialTextures::Get(std::string_view file, Use use) {
  if (file.empty()) return 0;
  auto& map = use == Use::Color ? color_ : normal_;
  if (auto it = map.find(file); it != map.end()) return it->second;
  const std::string key(file);
  const GLuint t = Load(key, use);
  // The key leaves out the asset folder, so entries already stored outlive a call to set_assetDir.
  map.emplace(key, t);
  return t;
}

void MaterialTextures::SetSmooth(bool smooth) {
  if (smooth == smooth_) return;
  smooth_ = smooth;
  for (auto* map : {&color_, &normal_}) {
    for (auto& [file, t] : *map) {
      if (t != 0) ApplyFilter(t);
    }
  }
}

void MaterialTextures::ApplyFilter(GLuint texture) const {
  // Leaves this texture bound on the active unit.
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  smooth_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

GLuint MaterialTextures::Load(const std::string& file, Use use) {
  const std::string path = asset_dir_.empty() ? file : asset_dir_ + "/" + file;
  SDL_Surface* raw = IMG_Load(path.c_str());
  // On a little-endian machine this format lies in memory as R, G, B, A bytes, as the upload below
  // expects.
  SDL_Surface* rgba =
      raw != nullptr ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  GLuint t = 0;
  if (rgba == nullptr) {
    Log::Warning("cannot read the texture " + path + ": " + IMG_GetError() +
                 "; the surface is drawn without it");
  } else {
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The pitch is in bytes and OpenGL counts pixels, 4 bytes each. It is set back to 0 after the
    // upload, as it would otherwise affect later uploads in this context.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, use == Use::Color ? GL_SRGB8_ALPHA8 : GL_RGBA8, rgba->w, rgba->h,
                 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    ApplyFilter(t);
  }
  if (rgba != nullptr) SDL_FreeSurface(rgba);
  if (raw != nullptr) SDL_FreeSurface(raw);
  return t;
}

}  // namespace hg
