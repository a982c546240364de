#pragma once
// Reads a PNG a windowed test wrote back into pixels, for checks on what a player would see.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/desktop/screenshot.h"

namespace hg::test {

/// The PNG at `path` as top-row-first RGBA; empty (and a test failure) when it cannot be read.
inline FramePixels LoadPng(const std::string& path) {
  FramePixels p;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    ADD_FAILURE() << "cannot read " << path << ": " << IMG_GetError();
    return p;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    ADD_FAILURE() << "cannot convert " << path << ": " << SDL_GetError();
    return p;
  }
  p.width = rgba->w;
  p.height = rgba->h;
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < p.height; ++y) {
    std::copy_n(src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(p.width) * 4,
                p.rgba.data() + static_cast<size_t>(y) * p.width * 4);
  }
  SDL_FreeSurface(rgba);
  return p;
}

}  // namespace hg::test
